package
{
	import game.Greeter;
	import game.LoudGreeter;

	/**
	 * The document class of the sample project.
	 */
	public class Main
	{
		public function Main()
		{
			var greeters:Array = [new Greeter("Vellox"), new LoudGreeter("ActionScript")];
			for each (var g:Greeter in greeters)
			{
				trace(g.greet());
			}
			trace("Greeters created: " + Greeter.created);
		}
	}
}
