package game
{
	// Package functions and variables of the document class's own package,
	// each in a file named after nothing it declares.
	public class Main
	{
		public function Main()
		{
			trace(helper(4), SCALE);
		}
	}
}
