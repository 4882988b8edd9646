package gfx
{
	public class Node
	{
		public static const KIND:String = "gfx";
		public var children:Vector.<Node> = new Vector.<Node>();
		public var name:String;
		public function Node(name:String) { this.name = name; }
		public function add(n:Node):Node { children.push(n); return this; }
		public function count():int
		{
			var c:int = 1;
			for each (var n:Node in children) c += n.count();
			return c;
		}
		public function path(sep:String = "/"):String
		{
			var parts:Array = [name];
			for each (var n:Node in children) parts.push(n.path(sep));
			return parts.join(sep);
		}
	}
}
