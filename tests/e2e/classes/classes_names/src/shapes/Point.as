package shapes
{
	public class Point
	{
		public var x:Number;
		public var y:Number;
		public function Point(x:Number = 0, y:Number = 0) { this.x = x; this.y = y; }
		public function add(p:Point):Point { return new Point(x + p.x, y + p.y); }
		public function toString():String { return "(" + x + "," + y + ")"; }
	}
}
