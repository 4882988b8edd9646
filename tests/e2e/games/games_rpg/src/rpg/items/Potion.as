package rpg.items
{
	import rpg.units.Unit;

	public class Potion extends Item
	{
		private var _heal:int;
		public function Potion(heal:int, uses:int = 1)
		{
			super("potion" + heal, ItemType.POTION, heal * 2, uses);
			_heal = heal;
		}

		override protected function apply(target:Unit):String
		{
			var before:int = target.hp;
			target.hp += _heal;
			return target.name + " heals " + (target.hp - before);
		}
	}
}
