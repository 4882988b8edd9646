package calc
{
	public class Neg extends Node
	{
		private var _inner:Node;
		public function Neg(inner:Node) { _inner = inner; }
		override public function eval(env:Env):Number { return -_inner.eval(env); }
		override public function show():String { return "-" + _inner.show(); }
		override public function get depth():int { return super.depth + _inner.depth; }
	}
}
