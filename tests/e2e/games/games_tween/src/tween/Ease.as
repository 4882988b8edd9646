package tween
{
	public class Ease
	{
		public static const LINEAR:String = "linear";
		public static const IN:String = "in";
		public static const OUT:String = "out";
		public static const IN_OUT:String = "inOut";

		private static const _table:Object = {
			linear: function(t:Number):Number { return t; },
			"in": function(t:Number):Number { return t * t; },
			out: function(t:Number):Number { return t * (2 - t); }
		};

		// Aliases of the built-in curves.
		{
			var aliases:Object = {quad: "in", easeOut: "out"};
			for (var alias:String in aliases) _table[alias] = _table[aliases[alias]];
		}

		public static function get(name:String):Function
		{
			if (name == IN_OUT) return inOut;
			var f:Function = _table[name];
			if (f == null) throw new ArgumentError("no ease " + name);
			return f;
		}

		private static function inOut(t:Number):Number
		{
			return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
		}

		public static function names():Array
		{
			var n:Array = [IN_OUT];
			for (var k:String in _table) n.push(k);
			return n.sort();
		}
	}
}
