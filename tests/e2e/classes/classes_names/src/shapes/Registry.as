package shapes
{
	public class Registry
	{
		public static var BASE:Number = 1.5;
		public static var doubled:Number = Config.SIZE * 2;
	}
}
