package a
{
	public class Alpha
	{
		public static var names:Array = ["alpha", Beta.NAME];
		public static const NAME:String = "A";
		public static var beta:Beta = new Beta();
		public static function greet():String { return "hi from " + NAME + " and " + Beta.NAME + " " + Beta.alphaName(); }
	}
}
