package td.units
{
	import flash.display.Sprite;
	import td.events.GameEvent;

	public class Creep extends Sprite
	{
		private static var serial:int = 0;
		protected var _hp:Number;
		public var speed:Number;
		public var bounty:int;

		public function Creep(hp:Number, speed:Number, bounty:int = 5)
		{
			super();
			_hp = hp;
			this.speed = speed;
			this.bounty = bounty;
			name = kind + (++serial);
		}

		public function get kind():String { return "creep"; }
		public function get hp():Number { return _hp; }
		public function get alive():Boolean { return _hp > 0 && parent != null; }

		public function damage(n:Number):Boolean
		{
			if (_hp <= 0) return false;
			_hp -= n * armorFactor();
			if (_hp <= 0)
			{
				_hp = 0;
				dispatchEvent(new GameEvent(GameEvent.KILLED, name, bounty));
				return true;
			}
			return false;
		}

		protected function armorFactor():Number { return 1; }

		public function advance():void
		{
			x += speed;
		}
	}
}
