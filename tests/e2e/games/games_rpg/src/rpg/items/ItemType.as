package rpg.items
{
	public class ItemType
	{
		public static const WEAPON:ItemType = new ItemType(1, "weapon");
		public static const ARMOR:ItemType = new ItemType(2, "armor");
		public static const POTION:ItemType = new ItemType(4, "potion");

		private static var _all:Array;

		public function ItemType(bit:int, name:String)
		{
			this.bit = bit;
			this.name = name;
		}

		public var bit:int;
		public var name:String;

		public static function get all():Array
		{
			if (_all == null) _all = [WEAPON, ARMOR, POTION];
			return _all;
		}

		public static function fromMask(mask:int):String
		{
			var names:Array = [];
			for each (var t:ItemType in all) if ((mask & t.bit) != 0) names.push(t.name);
			return names.length ? names.join("+") : "none";
		}
	}
}
