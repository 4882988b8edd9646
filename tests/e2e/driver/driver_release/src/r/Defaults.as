package r
{
	public class Defaults { Log.seen.push("Defaults"); public static function f(x:String = null):String { return x || DefVal.V; } }
}
