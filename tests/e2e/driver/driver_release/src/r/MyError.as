package r
{
	public class MyError extends Error { Log.seen.push("MyError"); public function MyError(m:String) { super(m); } }
}
