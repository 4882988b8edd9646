package
{
	import game.Board;
	import tools.Counter;

	public class App
	{
		public function App()
		{
			CONFIG::debug {
				trace("debug build");
			}
			trace("level " + CONFIG::level);
			var board:Board = new Board(CONFIG::level);
			trace(board.describe());
			var counter:Counter = new Counter();
			counter.add(board.size);
			counter.add(2);
			trace("count " + counter.total);
		}
	}
}
