package shapes
{
	public class Config
	{
		public static const SIZE:int = 4;
		public static var scale:Number = Registry.BASE * 2;
		public static function label(n:int = SIZE, s:String = Event.CHANGE):String { return s + n; }
	}
}
