package
{
	import world.Node;
	import world.PathFinder;
	import world.ai.*;
	import data.Registry;
	import data.joinKeys;
	

	public class Main
	{
		public function Main()
		{
			var map:Vector.<String> = Vector.<String>([
				"......",
				".####.",
				"...#..",
				"##.#.#",
				"......"
			]);
			var pf:PathFinder = new PathFinder(map);
			var path:Array = pf.find(0, 0, 5, 4);
			trace("path", path ? path.length : -1, path.join(" "));
			trace("blocked", pf.find(0, 0, 3, 3), pf.walkable(3, 3), pf.walkable(-1, 0));
			trace("nodes", Node.made > 10, gfx.Node.KIND);
			var root:gfx.Node = new gfx.Node("root");
			root.add(new gfx.Node("a").add(new gfx.Node("a1"))).add(new gfx.Node("b"));
			trace("tree", root.count(), root.path(), root.path("."));

			var agents:Array = [Registry.create("agent", "ann"), Registry.create("coward", "cid"), Registry.create("nope")];
			trace("made", agents.length, agents[2], agents[1] is Coward, agents[1] is Agent, agents[0] is Coward);
			trace("same", Registry.sameClass(agents[0], new Agent("z")), Registry.sameClass(agents[0], agents[1]));
			var threats:Array = [0, 3, 6, 9, 1, 0, 4, 0, 0, 10, 10];
			for each (var t:int in threats)
			{
				for (var i:int = 0; i < 2; i++)
				{
					var a:Agent = agents[i];
					a.think(t);
				}
			}
			for (i = 0; i < 2; i++)
			{
				a = agents[i];
				trace("agent", a.name, Agent.stateName(a.state), a.energy, a.trail);
			}
			trace("names", Agent.stateName(7), joinKeys(Registry.TYPES), joinKeys({z: 1, y: 2}, "|"));
			var counts:Object = {};
			var words:Array = "the cat and the hat and the bat".split(" ");
			for each (var w:String in words)
			{
				if (counts[w] == undefined) counts[w] = 0;
				counts[w]++;
			}
			var pairs:Array = [];
			for (var k:String in counts) pairs.push({w: k, n: counts[k]});
			pairs.sort(function(p:Object, q:Object):int { return q.n - p.n || (p.w < q.w ? -1 : 1); });
			var s:String = "";
			for each (var p:Object in pairs) s += p.w + p.n;
			trace("counts", s);
			var src:Array = [3, 1, 2];
			var copy:Vector.<int> = Vector.<int>(src);
			src.push(9);
			copy[0] = 7;
			trace("vector copy", copy.length, copy.join(","), src.join(","));
			var nested:Vector.<Vector.<int>> = new Vector.<Vector.<int>>();
			for (i = 0; i < 3; i++)
			{
				nested.push(new Vector.<int>());
				for (var j:int = 0; j <= i; j++) nested[i].push(i * j);
			}
			trace("nested", nested.length, nested[2].join(","), nested.map(function(v:Vector.<int>, ...r):int { return v.length; }).join(""));
			scan: for (i = 0; i < 4; i++)
			{
				for (j = 0; j < 4; j++)
				{
					if (j > i) continue scan;
					if (i * j == 4) break scan;
				}
			}
			trace("labels", i, j);
			try
			{
				throw "plain";
			}
			catch (e:ArgumentError) { trace("wrong", e); }
			catch (x:*) { trace("caught any", x, typeof x); }
		}
	}
}
