package game
{
	public class Board
	{
		public var size:int;

		public function Board(size:int)
		{
			this.size = size;
		}

		public function describe():String
		{
			return "board " + size + "x" + size;
		}
	}
}
