package
{
	import err.GameError;
	import err.LoadError;

	public class Main
	{
		public function Main()
		{
			try {
				throw new GameError("bad move", 7);
			} catch (e:GameError) {
				trace(e.message, e.code, e is Error, e is GameError);
				trace(e.toString());
			}
			try {
				throw new LoadError("level.json");
			} catch (e:Error) {
				trace(e.message, e is GameError, e is LoadError);
			}
			var quiet:GameError = new GameError("");
			trace(quiet.message == "", quiet.code);
			var plain:Error = new Error("plain");
			trace(plain.message);
		}
	}
}
