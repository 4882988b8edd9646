package r
{
	public class DefVal { Log.seen.push("DefVal"); public static var V:String = "defval"; }
}
