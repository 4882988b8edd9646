package calc
{
	public class Node
	{
		public function eval(env:Env):Number { throw new EvalError("abstract"); }
		public function show():String { return "?"; }
		public function get depth():int { return 1; }
	}
}
