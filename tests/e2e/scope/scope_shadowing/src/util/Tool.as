package util
{
	public class Tool
	{
		public static var level:int = 1;
	}
}
