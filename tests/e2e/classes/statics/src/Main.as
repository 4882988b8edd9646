package
{
	import config.Settings;

	public class Main
	{
		private static var greeting:String = "hi";

		public function Main()
		{
			trace("main starts");
			trace(Settings.VERSION);
			trace(Settings.level);
			Settings.level = Settings.level + 1;
			trace(Settings.level);
			trace(Settings.table.length);
			trace(Settings.name);
			trace(Settings.length);
			trace(Settings.caption);
			Settings.length = 9;
			trace(Settings.length);
			trace(greeting);
		}
	}
}
