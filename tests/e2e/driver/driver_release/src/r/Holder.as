package r
{
	public class Holder { Log.seen.push("Holder"); public static var inst:Named = new Named(); }
}
