package r
{
	public class AsValue { Log.seen.push("AsValue"); public var v:String = "asvalue"; }
}
