package r
{
	public class NewOnly implements IFace { Log.seen.push("NewOnly"); }
}
