package data
{
	import world.ai.Agent;
	import world.ai.Coward;

	public class Registry
	{
		public static const TYPES:Object = {agent: Agent, coward: Coward};

		public static function create(type:String, ...args):Agent
		{
			var cls:Class = TYPES[type];
			if (cls == null) return null;
			var a:Agent = new cls(args[0]);
			return a;
		}

		public static function sameClass(a:Object, b:Object):Boolean { return a.constructor == b.constructor; }
	}
}
