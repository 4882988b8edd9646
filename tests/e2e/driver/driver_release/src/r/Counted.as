package r
{
	public class Counted { Log.seen.push("Counted"); public static var N:int = 3; }
}
