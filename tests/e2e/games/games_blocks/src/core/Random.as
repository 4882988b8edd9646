package core
{
	/** Seeded LCG (Numerical Recipes constants), uint arithmetic. */
	public class Random
	{
		private var _seed:uint;
		private static var _count:int = 0;

		public function Random(seed:uint = 12345)
		{
			_seed = seed;
			_count++;
		}

		public static function get created():int { return _count; }

		public function get seed():uint { return _seed; }
		public function set seed(v:uint):void { _seed = v == 0 ? 1 : v; }

		public function nextUint():uint
		{
			_seed = uint(_seed * 1664525 + 1013904223);
			return _seed;
		}

		public function nextInt(max:int):int
		{
			return int((nextUint() >>> 8) % uint(max));
		}

		public function nextNumber():Number
		{
			return nextUint() / 4294967296;
		}

		public function pick(...items):*
		{
			return items[nextInt(items.length)];
		}

		public function shuffle(a:Array):Array
		{
			for (var i:int = a.length - 1; i > 0; i--)
			{
				var j:int = nextInt(i + 1);
				var t:* = a[i];
				a[i] = a[j];
				a[j] = t;
			}
			return a;
		}
	}
}
