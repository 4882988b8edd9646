package calc
{
	public class Env
	{
		private var _vars:Object = {};
		private var _funcs:Object = {};
		private var _parent:Env;

		public function Env(parent:Env = null)
		{
			_parent = parent;
			if (!parent)
			{
				define("pi", Math.PI);
				_funcs["max"] = Math.max;
				_funcs["min"] = Math.min;
				_funcs["sum"] = sum;
				_funcs["avg"] = function(...xs):Number { return xs.length ? sum.apply(null, xs) / xs.length : 0; };
			}
		}

		private static function sum(...xs):Number
		{
			var t:Number = 0;
			for each (var x:Number in xs) t += x;
			return t;
		}

		public function define(name:String, v:Number):Env
		{
			_vars[name] = v;
			return this;
		}

		public function has(name:String):Boolean
		{
			return name in _vars || (_parent != null && _parent.has(name));
		}

		public function lookup(name:String):Number
		{
			return _vars.hasOwnProperty(name) ? _vars[name] : _parent.lookup(name);
		}

		public function func(name:String):Function
		{
			var f:Function = _funcs[name];
			return f != null ? f : (_parent ? _parent.func(name) : null);
		}

		public function addFunc(name:String, f:Function):void { _funcs[name] = f; }

		public function names():String
		{
			var list:Array = [];
			for (var k:String in _vars) list.push(k + "=" + _vars[k]);
			list.sort();
			return (_parent ? _parent.names() + ";" : "") + list.join(",");
		}
	}
}
