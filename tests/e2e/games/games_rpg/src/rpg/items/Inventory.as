package rpg.items
{
	public class Inventory
	{
		private var _items:Vector.<Item> = new Vector.<Item>();
		private var _capacity:int;

		public function Inventory(capacity:int = 4) { _capacity = capacity; }

		public function get count():int { return _items.length; }
		public function get full():Boolean { return _items.length >= _capacity; }

		public function add(...items):int
		{
			var added:int = 0;
			for each (var it:Item in items)
			{
				if (full) break;
				_items.push(it);
				added++;
			}
			return added;
		}

		public function remove(item:Item):Boolean
		{
			var i:int = _items.indexOf(item);
			if (i < 0) return false;
			_items.splice(i, 1);
			return true;
		}

		public function find(pred:Function):Item
		{
			for (var i:int = 0; i < _items.length; i++) if (pred(_items[i])) return _items[i];
			return null;
		}

		public function ofType(t:ItemType):Vector.<Item>
		{
			return _items.filter(function(it:Item, i:int, v:Vector.<Item>):Boolean { return it.type == t; });
		}

		public function best(t:ItemType):Item
		{
			var list:Vector.<Item> = ofType(t);
			if (list.length == 0) return null;
			list.sort(function(a:Item, b:Item):Number { return b.value - a.value; });
			return list[0];
		}

		public function get mask():int
		{
			var m:int = 0;
			for each (var it:Item in _items) m |= it.type.bit;
			return m;
		}

		public function get totalValue():int
		{
			var sum:int = 0;
			_items.forEach(function(it:Item, ...rest):void { sum += it.value; });
			return sum;
		}

		public function listing():String
		{
			return _items.map(function(it:Item, i:int, v:Vector.<Item>):String { return String(it); }).join(", ");
		}
	}
}
