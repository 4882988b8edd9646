package save
{
	public class Migrations
	{
		public static const CURRENT:int = 3;

		private static var steps:Object = {
			"1": function(d:Object):Object {
				// v1 kept gold in copper pieces and a flat x/y
				d.gold = d.copper / 100;
				delete d.copper;
				d.pos = [d.x, d.y];
				delete d.x;
				delete d.y;
				return d;
			},
			"2": upgradeItems
		};

		private static function upgradeItems(d:Object):Object
		{
			var out:Array = [];
			for each (var s:String in d.items)
			{
				var parts:Array = s.split(":");
				out.push({ id: parts[0], n: int(parts[1]), q: parts.length > 2 ? Number(parts[2]) : 100 });
			}
			d.items = out;
			if (!d.hasOwnProperty("flags")) d.flags = [];
			return d;
		}

		public static function run(d:Object, log:Array):Object
		{
			var v:int = d.version;
			while (v < CURRENT)
			{
				var step:Function = steps[String(v)];
				if (step == null) throw new SaveError("no migration from v" + v, v);
				d = step(d);
				log.push(v + "->" + (v + 1));
				v++;
			}
			d.version = v;
			return d;
		}
	}
}
