package game
{
	// The namespaced accessor comes first, the public one after it.
	public class Box
	{
		private var _x:int = 3;
		internal_ns var size:int = 40;
		public var size:int = 4;

		internal_ns function get x():int
		{
			return _x;
		}

		internal_ns function set x(v:int):void
		{
			_x = v;
		}

		public function get x():int
		{
			return internal_ns::x * 2;
		}

		debug_ns function describe():String
		{
			return "debug " + this.internal_ns::x;
		}

		public function describe():String
		{
			return "box " + x + " " + debug_ns::describe();
		}

		internal_ns function reset():void
		{
			internal_ns::x = 0;
			internal_ns::size = 0;
		}

		internal_ns static function count():int
		{
			return 2;
		}

		public static function count():int
		{
			return internal_ns::count() + 1;
		}
	}
}
