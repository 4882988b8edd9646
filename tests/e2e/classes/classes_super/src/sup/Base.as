package sup {
	public class Base {
		public static function make():String { return "Base.make"; }
		public function who():String { return "Base.who"; }
		public function name(a:String, b:String):String { return "Base.name(" + a + b + ")"; }
		public function get tag():String { return "Base.tag"; }
	}
}
