package r
{
	public class Log { public static var seen:Array = []; }
}
