package world
{
	public class Node
	{
		public static var made:int = 0;
		public var x:int, y:int;
		public var parent:Node;
		public var g:Number = 0;
		public var h:Number = 0;
		public function Node(x:int, y:int) { this.x = x; this.y = y; made++; }
		public function get f():Number { return g + h; }
		public function get key():String { return x + "," + y; }
	}
}
