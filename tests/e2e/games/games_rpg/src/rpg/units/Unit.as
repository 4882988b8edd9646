package rpg.units
{
	import rpg.Dice;

	public class Unit
	{
		public static const MAX_LEVEL:int = 5;
		protected static const XP_TABLE:Vector.<int> = new <int>[0, 10, 25, 45, 70];

		public var name:String;
		public var speed:int;
		protected var _hp:int;
		protected var _maxHp:int;
		private var _xp:int = 0;
		private var _level:int = 1;

		public function Unit(name:String, maxHp:int, speed:int)
		{
			this.name = name;
			_maxHp = _hp = maxHp;
			this.speed = speed;
		}

		public function get hp():int { return _hp; }
		public function set hp(v:int):void
		{
			_hp = v < 0 ? 0 : (v > _maxHp ? _maxHp : v);
		}

		public function get alive():Boolean { return _hp > 0; }
		public function get level():int { return _level; }
		public function get maxHp():int { return _maxHp; }

		public function gainXp(n:int):int
		{
			_xp += n;
			var ups:int = 0;
			while (_level < MAX_LEVEL && _xp >= XP_TABLE[_level])
			{
				_level++;
				ups++;
				_maxHp += levelBonus();
				_hp = _maxHp;
			}
			return ups;
		}

		protected function levelBonus():int { return 2; }

		public function attackRoll(d:Dice):int { return d.roll(4); }

		public function takeHit(dmg:int):int
		{
			var real:int = Math.max(0, dmg - armor);
			hp -= real;
			return real;
		}

		public function get armor():int { return 0; }

		public function toString():String
		{
			return name + "[" + _hp + "/" + _maxHp + " L" + _level + "]";
		}
	}
}
