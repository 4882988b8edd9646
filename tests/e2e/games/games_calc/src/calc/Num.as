package calc
{
	public class Num extends Node
	{
		private var _v:Number;
		public function Num(v:Number) { _v = v; }
		override public function eval(env:Env):Number { return _v; }
		override public function show():String { return String(_v); }
	}
}
