package
{
	import shared.Log;

	public class Main
	{
		public function Main()
		{
			trace(Log.line("main module loaded"));
		}
	}
}
