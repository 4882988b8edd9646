package td.units
{
	import flash.display.Sprite;

	public class Tower extends Sprite
	{
		public var range:Number;
		public var power:Number;
		public var cooldown:int;
		private var _wait:int = 0;
		public var shots:int = 0;

		public function Tower(x:Number, range:Number, power:Number, cooldown:int)
		{
			this.x = x;
			this.range = range;
			this.power = power;
			this.cooldown = cooldown;
		}

		public function pick(creeps:Array):Creep
		{
			var best:Creep = null;
			for each (var c:Creep in creeps)
			{
				if (!c.alive || Math.abs(c.x - x) > range) continue;
				if (!best || c.x > best.x) best = c;
			}
			return best;
		}

		public function tick(creeps:Array):String
		{
			if (_wait > 0)
			{
				_wait--;
				return null;
			}
			var target:Creep = pick(creeps);
			if (!target) return null;
			_wait = cooldown;
			shots++;
			var killed:Boolean = target.damage(power);
			return name + ">" + target.name + (killed ? "!" : ":" + target.hp.toFixed(2));
		}
	}
}
