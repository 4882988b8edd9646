package r
{
	public class IsOnly { Log.seen.push("IsOnly"); }
}
