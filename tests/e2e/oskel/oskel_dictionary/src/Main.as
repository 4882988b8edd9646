/**[COMPILER OPTIONS:debug]*/
package {
	import flash.display.Sprite;
	import flash.utils.Dictionary;
	import game.Hero;
	import game.Unit;

	public class Main extends Sprite {
		private var owners:Dictionary = new Dictionary();
		private static var tags:Dictionary = new Dictionary();

		public function Main() {
			var a:Unit = new Unit("orc", 10);
			var b:Unit = new Unit("elf", 20);
			var h:Hero = new Hero("zed");
			var d:Dictionary = new Dictionary();
			d[a] = 1; d[b] = 2; d[h] = 3;
			trace(d[a], d[b], d[h], a in d, h in d, d is Dictionary);
			// Keys by identity; the texts stay Flash's.
			trace(String(a), "" + h, String(Unit), a.toString() == String(b), d[a] + d[b]);
			trace(h.mark(a, b));
			var other:Unit = h;
			other.seen[a] = "x"; other.seen[b] = "y";
			trace(h.seen[a], h.seen[b], a in other.seen, h in h.seen);
			var made:Object = h.constructor;
			var kind:Class = made as Class;
			var again:Unit = new kind("kid") as Unit;
			trace(kind == Hero, again.hp, again.team);
			var s1:Sprite = new Sprite(), s2:Sprite = new Sprite();
			d[s1] = 4; d[s2] = 5;
			trace(d[s1], d[s2]);
			delete d[b];
			trace(d[b], b in d);

			// The keys of a for-in loop over a Dictionary are the objects.
			var seen:Array = [];
			for (var k:Object in d) seen.push(k is Unit ? Unit(k).name : k is Sprite ? "sprite" : typeof k);
			seen.sort();
			trace(seen.join(","));
			var hp:int = 0;
			for (var u:* in d) if (u is Unit) hp += u.hp;
			var x:Object;
			var total:int = 0;
			for (x in d) total += d[x];
			var sum:int = 0;
			for each (var v:int in d) sum += v;
			trace(hp, total, sum);
			owners[h] = "p1"; owners[a] = "p2";
			tags["boss"] = h;
			var pairs:Array = [];
			for (var key:Unit in owners) pairs.push(key.name + "=" + owners[key]);
			for (var name:String in tags) pairs.push(name + ":" + tags[name].name);
			pairs.sort();
			trace(pairs.join(" "));
			var known:Array = [];
			for (var r:Object in Unit.registry) known.push(Unit(r).name + Unit.registry[r]);
			for (var mine:Object in Main.tags) known.push(mine);
			known.sort();
			trace(known.join(","));
			var byObject:Dictionary = new Dictionary();
			var p1:Object = {id: "p1"}, p2:Object = {id: "p2"};
			byObject[p1] = 1; byObject[p2] = 2; byObject[byText] = 3;
			var ids:Array = [];
			for (var po:* in byObject) ids.push(po is Function ? "fn" + po("a", "b") : po.id + byObject[po]);
			ids.sort();
			trace(ids.join(","));
			var plain:Object = {};
			plain["a"] = 1;
			for (var p:Object in plain) trace(p, typeof p);

			var units:Array = [new Unit("b", 5), new Unit("a", 30), new Unit("C", 7, "blue"), new Unit("d", 12, "blue")];
			units.sortOn("hp", Array.NUMERIC);
			trace(list(units));
			units.sortOn("hp", Array.NUMERIC | Array.DESCENDING);
			trace(list(units));
			units.sortOn("name");
			trace(list(units));
			units.sortOn("name", Array.CASEINSENSITIVE);
			trace(list(units));
			units.sortOn(["team", "hp"], [0, Array.NUMERIC]);
			trace(list(units));
			units.sortOn(["team", "name"], Array.DESCENDING);
			trace(list(units));
			var idx:Array = units.sortOn("name", Array.RETURNINDEXEDARRAY);
			trace(idx.join(","), list(units));
			trace(units.sortOn("team", Array.UNIQUESORT), units.sortOn("name", Array.UNIQUESORT) == units);
			var nums:Array = [10, 9, 100, 1];
			nums.sort();
			trace(nums.join(","));
			nums.sort(Array.NUMERIC);
			trace(nums.join(","));
			nums.sort(Array.NUMERIC | Array.DESCENDING);
			trace(nums.join(","));
			trace([3, 1, 3].sort(Array.UNIQUESORT), [3, 1, 2].sort(Array.UNIQUESORT).join(","));
			trace(Array.CASEINSENSITIVE, Array.DESCENDING, Array.UNIQUESORT, Array.RETURNINDEXEDARRAY, Array.NUMERIC);
			var words:Array = ["b", "A", "c"];
			words.sort(Array.CASEINSENSITIVE | Array.DESCENDING);
			trace(words.join(","));
			words.sort(byText);
			trace(words.join(","));
			words.sort(byText, Array.DESCENDING);
			trace(words.join(","));
		}
		private function byText(x:String, y:String):int {
			return x < y ? -1 : x > y ? 1 : 0;
		}
		private function list(a:Array):String {
			return a.map(function(u:Unit, i:int, all:Array):String { return u.name + u.hp; }).join(" ");
		}
	}
}
