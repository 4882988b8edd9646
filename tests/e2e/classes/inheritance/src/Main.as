package
{
	import shapes.Square;

	public class Main extends Square
	{
		public function Main()
		{
			trace("Main constructed");
			trace(this.describe());
		}
	}
}
