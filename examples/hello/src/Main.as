package
{
	import game.Greeter;

	/**
	 * The document class of the sample project.
	 */
	public class Main
	{
		public function Main()
		{
			trace(new Greeter("Vellox").greet());
		}
	}
}
