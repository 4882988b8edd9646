package r
{
	public class Base { Log.seen.push("Base"); public function base():String { return "base"; } }
}
