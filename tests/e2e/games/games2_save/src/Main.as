package
{
	import model.Item;
	import model.Player;
	import save.Migrations;
	import save.SaveError;
	import save.SaveSystem;
	import util.Checksum;

	public class Main
	{
		public function Main()
		{
			trace("fnv", Checksum.of(""), Checksum.of("a"), Checksum.of("foobar").toString(16));

			var p:Player = new Player("Mira");
			trace("ups", p.gainXp(35), p.level, p.gainXp(200), p.level, Player.xpFor(p.level + 1));
			p.gold = 12.345;
			p.position.x = 3;
			p.position.y = -7;
			p.addItem(new Item("potion", 2, 0.5));
			p.addItem(new Item("rope"));
			p.addItem(new Item("potion", 1, 0.9));
			var bad:Item = new Item("gem", 1, 0.25);
			bad.quality = 4;
			p.addItem(bad);
			p.flags.push("met_king", "door_open");
			trace(p.describe());

			trace("item json", JSON.stringify(new Item("axe", 1, 0.333)));
			trace("list json", JSON.stringify([new Item("a"), null, 3]));
			trace("keyed", JSON.stringify({ one: new Item("k", 7) }, null, 1));

			var sys:SaveSystem = new SaveSystem();
			var text:String = sys.save("auto", p);
			trace("saved", text);
			var back:Player = sys.load("auto");
			trace("loaded", back.describe());
			trace("same", JSON.stringify(back) == JSON.stringify(p), back != p, sys.log.length);

			// a version-1 save written by an old build
			sys.store("old", '{"version":1,"name":"Old","level":4,"xp":170,"copper":1250,"x":9,"y":2,"items":["sword:1:80","arrow:20"]}');
			var old:Player = sys.load("old");
			trace("migrated", old.describe(), sys.log.join(" "));

			sys.store("v2", '{"version":2,"name":"Two","level":2,"xp":45,"gold":0.5,"pos":[1,1],"items":["arrow:3","arrow:4:50"],"flags":["x"]}');
			trace("v2", sys.load("v2").describe(), sys.log.join(" "));

			sys.store("neg", '{"version":3,"player":{"name":"Neg","level":1,"xp":0,"gold":0,"pos":[0,0],"items":[{"id":"rock","n":1,"q":-40}],"flags":[]}}');
			trace("reviver", sys.load("neg").describe());

			var tampered:String = text.split("Mira").join("Mirb");
			sys.store("hacked", tampered);
			var tries:Array = ["hacked", "missing", "future", "ancient"];
			sys.store("future", '{"version":9,"name":"F","level":1,"xp":0,"gold":0,"pos":[0,0],"items":[],"flags":[]}');
			sys.store("ancient", '{"version":0}');
			for each (var slot:String in tries)
			{
				try
				{
					var got:Player = sys.load(slot);
					trace("ok", slot, got.describe());
				}
				catch (e:SaveError)
				{
					trace("save error", e.name, e.message, e.version, e is Error);
				}
				catch (e2:Error)
				{
					trace("other", e2.message);
				}
			}
			trace("slots", sys.slotNames(), sys.has("auto"), sys.has("nothing"));

			var nested:Object = JSON.parse('{"a":[1,{"b":null}],"c":"\\u00e9t\\u00e9","d":true}');
			trace("parse", nested.a.length, nested.a[1].b === null, nested.c, nested.c.length, nested.d is Boolean);
			trace("stringify", JSON.stringify(nested), JSON.stringify("tab\there"), JSON.stringify({ f: function():void {}, u: undefined, n: NaN }));
			trace("replacer", JSON.stringify({ a: 1, b: 2, c: { a: 3 } }, ["a", "c"]), JSON.stringify([1, 2, 3], function(k:String, v:*):* { return typeof v == "number" ? v * 2 : v; }));
			try
			{
				JSON.parse("{bad");
				trace("no throw");
			}
			catch (se:SyntaxError)
			{
				trace("syntax error caught", se is SyntaxError);
			}
		}
	}
}
