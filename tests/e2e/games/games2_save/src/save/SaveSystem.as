package save
{
	import model.Item;
	import model.Player;
	import util.Checksum;

	public class SaveSystem
	{
		private var slots:Object = {};
		public var log:Array = [];

		public function save(slot:String, p:Player):String
		{
			var body:String = JSON.stringify({ version: Migrations.CURRENT, player: p });
			var text:String = Checksum.of(body).toString(16) + "#" + body;
			slots[slot] = text;
			return text;
		}

		public function store(slot:String, raw:String):void
		{
			slots[slot] = raw;
		}

		public function has(slot:String):Boolean
		{
			return slot in slots;
		}

		public function load(slot:String):Player
		{
			if (!has(slot)) throw new SaveError("empty slot " + slot, -1);
			var text:String = slots[slot];
			var hash:int = text.indexOf("#");
			var body:String = text.substr(hash + 1);
			if (hash > 0)
			{
				var want:uint = parseInt(text.substring(0, hash), 16);
				if (want != Checksum.of(body)) throw new SaveError("bad checksum in " + slot, -1);
			}
			var root:Object = JSON.parse(body, function(k:String, v:*):* {
				if (k == "q" && typeof v == "number") return v < 0 ? 0 : v;
				return v;
			});
			var d:Object = root.player ? root.player : root;
			if (root.player) d.version = root.version;
			d = Migrations.run(d, log);
			return build(d);
		}

		private function build(d:Object):Player
		{
			var p:Player = new Player(d.name);
			p.level = d.level;
			p.xp = d.xp;
			p.gold = d.gold;
			p.position.x = d.pos[0];
			p.position.y = d.pos[1];
			for each (var o:Object in d.items) p.addItem(Item.fromData(o));
			p.flags = d.flags.concat();
			return p;
		}

		public function slotNames():String
		{
			var names:Array = [];
			for (var k:String in slots) names.push(k);
			names.sort();
			return names.join(",");
		}
	}
}
