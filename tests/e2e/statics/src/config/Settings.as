package config
{
	public class Settings
	{
		public static const VERSION:String = "1.2";
		public static var level:int = 3;
		public static var table:Array = Settings.makeTable();
		public static var name:String = "settings";

		trace("static initialiser of Settings");

		public static function makeTable():Array
		{
			trace("table made");
			return [1, 2, 3];
		}
	}
}
