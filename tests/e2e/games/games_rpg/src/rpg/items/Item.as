package rpg.items
{
	import rpg.units.Unit;

	public class Item
	{
		private static var _nextId:int = 1;
		public var id:int;
		public var name:String;
		public var type:ItemType;
		public var value:int;
		protected var _uses:int;

		public function Item(name:String, type:ItemType, value:int = 10, uses:int = -1)
		{
			id = _nextId++;
			this.name = name;
			this.type = type;
			this.value = value;
			_uses = uses;
		}

		public function get uses():int { return _uses; }
		public function get consumable():Boolean { return _uses > 0; }

		public function useOn(target:Unit):String
		{
			if (_uses == 0) return name + " is spent";
			if (_uses > 0) _uses--;
			return apply(target);
		}

		protected function apply(target:Unit):String { return target.name + " waves " + name; }

		public function toString():String { return name + "#" + id; }
	}
}
