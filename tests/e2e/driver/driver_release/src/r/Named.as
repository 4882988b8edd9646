package r
{
	public class Named { Log.seen.push("Named"); public var name:String = "named"; }
}
