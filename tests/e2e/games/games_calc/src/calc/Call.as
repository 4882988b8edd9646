package calc
{
	public class Call extends Node
	{
		private var _name:String;
		private var _args:Array;
		public function Call(name:String, args:Array)
		{
			_name = name;
			_args = args;
		}
		override public function eval(env:Env):Number
		{
			var f:Function = env.func(_name);
			if (f == null) throw new EvalError("no function " + _name);
			var values:Array = _args.map(function(n:Node, i:int, a:Array):Number { return n.eval(env); });
			return f.apply(null, values);
		}
		override public function show():String
		{
			var parts:Array = [];
			for each (var n:Node in _args) parts.push(n.show());
			return _name + "(" + parts.join(", ") + ")";
		}
	}
}
