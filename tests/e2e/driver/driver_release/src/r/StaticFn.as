package r
{
	public class StaticFn { Log.seen.push("StaticFn"); public static function fn():String { return "fn"; } }
}
