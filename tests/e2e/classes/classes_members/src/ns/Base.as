package ns
{
	public class Base
	{
		private var _v:int = 1;
		private static var _level:int = 3;
		protected var name:String = "base";
		private function hidden():String { return "base-hidden"; }

		public static function get level():int { return _level; }
		public static function set level(v:int):void { _level = v; }

		public function get v():int { return _v; }
		public function set v(x:int):void { _v = x; }

		public function get label():String { return "L" + _v; }

		public function callHidden():String { return hidden(); }
		public function toString():String { return "Base(" + v + ")"; }
	}
}
