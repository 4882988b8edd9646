package fx
{
	public class Particles
	{
		public static const STRIDE:int = 4;
		private var data:Vector.<Number>;
		private var free:Vector.<int>;
		private var life:Vector.<int>;
		public var capacity:int;
		public var live:int;
		public var recycled:uint;
		private var seed:uint;

		public function Particles(capacity:int, seed:uint)
		{
			this.capacity = capacity;
			this.seed = seed;
			data = new Vector.<Number>(capacity * STRIDE, true);
			life = new Vector.<int>(capacity, true);
			free = new Vector.<int>();
			for (var i:int = capacity - 1; i >= 0; i--) free.push(i);
		}

		// Park-Miller minimal standard generator
		private function rand():Number
		{
			seed = (seed * 16807) % 2147483647;
			return seed / 2147483647;
		}

		public function emit(x:Number, y:Number, n:int):int
		{
			var made:int = 0;
			while (n-- > 0 && free.length > 0)
			{
				var slot:int = free.pop();
				var o:int = slot * STRIDE;
				data[o] = x;
				data[o + 1] = y;
				data[o + 2] = rand() * 4 - 2;
				data[o + 3] = -rand() * 3;
				life[slot] = 3 + int(rand() * 3);
				live++;
				made++;
			}
			return made;
		}

		public function step(gravity:Number):void
		{
			for (var s:int = 0; s < capacity; s++)
			{
				if (life[s] <= 0) continue;
				var o:int = s * STRIDE;
				data[o + 3] += gravity;
				data[o] += data[o + 2];
				data[o + 1] += data[o + 3];
				if (--life[s] == 0)
				{
					free.push(s);
					live--;
					recycled++;
				}
			}
		}

		public function centroid():String
		{
			var sx:Number = 0, sy:Number = 0;
			var n:int = 0;
			for (var s:int = 0; s < capacity; s++)
			{
				if (life[s] > 0)
				{
					sx += data[s * STRIDE];
					sy += data[s * STRIDE + 1];
					n++;
				}
			}
			return n == 0 ? "none" : (sx / n).toFixed(3) + "," + (sy / n).toFixed(3);
		}

		public function get lifeSum():int
		{
			var t:int = 0;
			for each (var l:int in life) t += l;
			return t;
		}
	}
}
