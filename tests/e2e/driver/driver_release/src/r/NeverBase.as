package r
{
	public class NeverBase { Log.seen.push("NeverBase"); }
}
