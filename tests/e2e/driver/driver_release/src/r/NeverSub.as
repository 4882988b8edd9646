package r
{
	public class NeverSub extends NeverBase { Log.seen.push("NeverSub"); }
}
