package rpg
{
	/** xorshift32 */
	public class Dice
	{
		private var _s:uint;
		public function Dice(seed:uint) { _s = seed || 1; }

		public function next():uint
		{
			var x:uint = _s;
			x ^= x << 13;
			x ^= x >>> 17;
			x ^= x << 5;
			_s = x;
			return x;
		}

		public function roll(sides:int, count:int = 1):int
		{
			var total:int = 0;
			for (var i:int = 0; i < count; i++) total += 1 + next() % sides;
			return total;
		}

		public function chance(percent:Number):Boolean { return (next() % 100) < percent; }
	}
}
