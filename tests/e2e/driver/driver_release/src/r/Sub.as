package r
{
	public class Sub extends Base { Log.seen.push("Sub"); }
}
