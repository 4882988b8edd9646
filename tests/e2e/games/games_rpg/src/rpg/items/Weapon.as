package rpg.items
{
	import rpg.units.Unit;

	public class Weapon extends Item
	{
		public var dice:int;
		public var bonus:int;

		public function Weapon(name:String, dice:int, bonus:int = 0)
		{
			super(name, ItemType.WEAPON, dice * 5 + bonus * 10);
			this.dice = dice;
			this.bonus = bonus;
		}

		override public function toString():String
		{
			return super.toString() + "(d" + dice + (bonus ? "+" + bonus : "") + ")";
		}
	}
}
