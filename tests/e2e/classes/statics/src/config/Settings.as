package config
{
	public class Settings
	{
		public static const VERSION:String = "1.2";
		public static var level:int = 3;
		public static var table:Array = Settings.makeTable();
		public static var name:String = Settings.label("named");
		public static var length:int = Settings.count("abcd");
		public static var caption:String = Settings.label("lazy");

		trace("static initialiser of Settings");

		public static function count(s:String):int
		{
			return s.length;
		}

		public static function label(s:String):String
		{
			return s + " caption";
		}

		public static function makeTable():Array
		{
			trace("table made");
			return [1, 2, 3];
		}
	}
}
