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

		public static function joinKeys(o:Object, sep:String = ","):String
		{
			var out:Array = [];
			for (var k:String in o) out.push(k);
			out.sort();
			return out.join(sep);
		}

		public static function sameClass(a:Object, b:Object):Boolean { return a.constructor == b.constructor; }
	}
}
