package r
{
	public class ConstHolder { Log.seen.push("ConstHolder"); public static const C:String = "c" + Counted.N; }
}
