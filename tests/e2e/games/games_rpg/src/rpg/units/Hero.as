package rpg.units
{
	import rpg.Dice;
	import rpg.items.*;

	public class Hero extends Unit
	{
		public var bag:Inventory = new Inventory(5);
		private var _weapon:Weapon;

		public function Hero(name:String)
		{
			super(name, 20, 6);
		}

		public function get weapon():Weapon { return _weapon; }
		public function set weapon(w:Weapon):void
		{
			if (w && bag.remove(w)) _weapon = w;
		}

		override protected function levelBonus():int { return super.levelBonus() * 3; }

		override public function attackRoll(d:Dice):int
		{
			if (!_weapon) return super.attackRoll(d);
			return d.roll(_weapon.dice) + _weapon.bonus + (level - 1);
		}

		override public function get armor():int
		{
			var a:Item = bag.best(ItemType.ARMOR);
			return a ? a.value / 10 : 0;
		}

		public function maybeHeal():String
		{
			if (hp * 2 >= maxHp) return null;
			var p:Item = bag.find(function(it:Item):Boolean { return it is Potion && it.uses > 0; });
			if (p == null) return null;
			var msg:String = p.useOn(this);
			if (p.uses == 0) bag.remove(p);
			return msg;
		}
	}
}
