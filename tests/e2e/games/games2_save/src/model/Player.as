package model
{
	public class Player
	{
		public static const MAX_LEVEL:int = 50;

		public var name:String;
		public var level:int = 1;
		public var xp:uint = 0;
		public var gold:Number = 0;
		public var position:Object = { x: 0, y: 0 };
		public var items:Vector.<Item> = new Vector.<Item>();
		public var flags:Array = [];
		private var _tag:String = "hidden";

		public function Player(name:String = "nobody")
		{
			this.name = name;
		}

		public function gainXp(amount:int):int
		{
			var ups:int = 0;
			xp += amount;
			while (level < MAX_LEVEL && xp >= xpFor(level + 1))
			{
				level++;
				ups++;
			}
			return ups;
		}

		public static function xpFor(lv:int):uint
		{
			return uint(lv * lv * 10);
		}

		public function addItem(it:Item):void
		{
			for each (var own:Item in items)
			{
				if (own.id == it.id)
				{
					own.count += it.count;
					own.quality = (own.quality + it.quality) / 2;
					return;
				}
			}
			items.push(it);
		}

		public function toJSON(k:String):*
		{
			var list:Array = [];
			for (var i:int = 0; i < items.length; i++) list.push(items[i]);
			return { name: name, level: level, xp: xp, gold: gold, pos: [position.x, position.y], items: list, flags: flags };
		}

		public function describe():String
		{
			return name + " L" + level + " xp=" + xp + " gold=" + gold.toFixed(1) + " at " + position.x + "," + position.y + " [" + items.join(" ") + "] flags=" + flags.join("|");
		}
	}
}
