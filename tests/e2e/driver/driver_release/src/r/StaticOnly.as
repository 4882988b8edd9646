package r
{
	public class StaticOnly { Log.seen.push("StaticOnly"); public static var VALUE:int = 7; }
}
