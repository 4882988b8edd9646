package r
{
	public class Never { Log.seen.push("Never"); }
}
