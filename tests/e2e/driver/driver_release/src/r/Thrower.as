package r
{
	public class Thrower { Log.seen.push("Thrower"); public static function go():void { throw new MyError("boom"); } }
}
