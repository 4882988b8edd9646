package blocks
{
	public class Piece
	{
		public var shape:Shape;
		public var x:int;
		public var y:int;
		public var turns:int;

		public function Piece(shape:Shape, x:int = 0, y:int = -2, turns:int = 0)
		{
			this.shape = shape;
			this.x = x;
			this.y = y;
			this.turns = turns;
		}

		public function get cells():Vector.<int> { return shape.rotated(turns); }

		public function width():int
		{
			var c:Vector.<int> = cells, m:int = 0;
			for (var i:int = 0; i < c.length; i += 2) if (c[i] > m) m = c[i];
			return m + 1;
		}

		public function clone():Piece { return new Piece(shape, x, y, turns); }

		public function toString():String { return shape.name + "@" + x + "," + y + "r" + turns; }
	}
}
