package rpg.units
{
	import rpg.Dice;

	public class Monster extends Unit
	{
		public static const KINDS:Object = {
			rat: {hp: 6, speed: 8, dmg: 3, xp: 4},
			goblin: {hp: 11, speed: 5, dmg: 5, xp: 9},
			ogre: {hp: 24, speed: 2, dmg: 8, xp: 30}
		};
		private static var _spawned:Object = {};

		public var kind:String;
		private var _dmg:int;
		public var xp:int;

		public function Monster(kind:String)
		{
			var k:Object = KINDS[kind];
			if (!k) throw new ArgumentError("unknown monster " + kind);
			_spawned[kind] = int(_spawned[kind]) + 1;
			super(kind + _spawned[kind], k.hp, k.speed);
			this.kind = kind;
			_dmg = k.dmg;
			xp = k.xp;
		}

		override public function attackRoll(d:Dice):int { return d.roll(_dmg); }

		public static function spawnedText():String
		{
			var out:Array = [];
			for (var k:String in _spawned) out.push(k + ":" + _spawned[k]);
			return out.sort().join(" ");
		}
	}
}
