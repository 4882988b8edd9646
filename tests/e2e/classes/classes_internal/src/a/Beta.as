package a
{
	public class Beta
	{
		public static const NAME:String = "B";
		public static var fromAlpha:String = Alpha.NAME + "!";
		public static function alphaName():String { return Alpha.NAME; }
		public var made:int = ++count;
		public static var count:int = 0;
	}
}
