package calc
{
	public class Ref extends Node
	{
		public var name:String;
		public function Ref(name:String) { this.name = name; }
		override public function eval(env:Env):Number
		{
			if (!env.has(name)) throw new EvalError("unknown " + name);
			return env.lookup(name);
		}
		override public function show():String { return name; }
	}
}
