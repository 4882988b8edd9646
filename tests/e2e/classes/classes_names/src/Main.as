package
{
	import com.a.util;
	import com.a.LIMIT;
	import com.b.Item;
	import shapes.Point;
	import shapes.Event;
	import shapes.IShape;
	import shapes.Config;
	import shapes.Registry;

	public class Main
	{
		public function Main()
		{
			var a:com.a.Item = new com.a.Item(5);
			var b:Item = new Item();
			trace(a.toString(), b.toString(), String(b));
			trace(com.a.Item.PREFIX, Item.PREFIX);
			trace(util(4), LIMIT);
			var p:Point = new Point(1, 2).add(new Point(3, 4));
			trace(p.toString());
			var ev:Event = new Event(Event.CHANGE);
			trace(ev.type);
			var sq:IShape = new Square(3);
			trace(sq.area(), sq is IShape, (sq as IShape) != null, (p as IShape) == null);
			trace(Config.label(), Config.label(2), Config.scale, Registry.doubled);
			trace(Helper.twice(7));

			var things:Array = [new Point(1, 1), new Item(3), null];
			trace((things[0] as Point) != null, (things[1] as Point) == null, things[2] as Point);
			trace((pick(things, 1) as com.a.Item).id, (pick(things, 0) as Point).x, String(things[1] as com.a.Item));
			var base:com.a.Item = things[1] as com.a.Item;
			trace(base is Item, (base as Item).id, (new com.a.Item(4) as Item) == null);
		}

		private function pick(list:Array, i:int):Object { return list[i]; }
	}
}
import shapes.IShape;

class Square implements IShape
{
	private var side:Number;
	public function Square(s:Number) { side = s; }
	public function area():Number { return side * side; }
}

class Helper
{
	public static function twice(n:int):int { return n * 2; }
}

