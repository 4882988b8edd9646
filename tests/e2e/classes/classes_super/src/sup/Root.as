package sup {
	public class Root {
		public var own:int = 1;
		public function text():String { return super.toString(); }
		public function has(name:String):Boolean { return super.hasOwnProperty(name); }
		public function value():Object { return super.valueOf(); }
	}
}
