package
{
	import rpg.Dice;
	import rpg.Battle;
	import rpg.items.*;
	import rpg.units.*;
	import match.Grid;
	import match.ScoreKeeper;
	import match.IMatchListener;

	public class Main
	{
		public function Main()
		{
			var d:Dice = new Dice(2463534242);
			trace("xorshift", d.next(), d.next(), d.next());
			var d2:Dice = new Dice(0);
			trace("zero seed", d2.next(), d2.roll(6, 3));

			var hero:Hero = new Hero("Ayla");
			var sword:Weapon = new Weapon("sword", 6, 1);
			var dagger:Weapon = new Weapon("dagger", 4);
			var mail:Item = new Item("mail", ItemType.ARMOR, 20);
			var added:int = hero.bag.add(sword, dagger, mail, new Potion(8), new Potion(5, 2), new Potion(3));
			trace("bag", added, hero.bag.count, hero.bag.full, hero.bag.listing());
			trace("mask", hero.bag.mask, ItemType.fromMask(hero.bag.mask), ItemType.fromMask(0), hero.bag.totalValue);
			trace("best", String(hero.bag.best(ItemType.WEAPON)), String(hero.bag.best(ItemType.POTION)), hero.armor);
			hero.weapon = sword;
			hero.weapon = new Weapon("ghost", 99);
			trace("wield", String(hero.weapon), hero.bag.count, hero.bag.ofType(ItemType.WEAPON).length);

			var rook:Hero = new Hero("Rook");
			rook.speed = 4;
			rook.bag.add(new Potion(6));
			var foes:Array = [];
			for each (var kind:String in ["rat", "goblin", "rat", "ogre"]) foes.push(new Monster(kind));
			try
			{
				new Monster("dragon");
			}
			catch (e:ArgumentError)
			{
				trace("spawn", e.message, e is ArgumentError, e is Error);
			}
			trace("spawned", Monster.spawnedText(), foes.join(" "));

			var b:Battle = new Battle(new Dice(99), [hero, rook], foes);
			var result:String = b.run();
			trace("battle", result, "rounds", b.rounds);
			for (var i:int = 0; i < b.log.length; i += 6) trace("log", b.log.slice(i, i + 6).join(" | "));
			trace("after", String(hero), String(rook), hero.bag.listing());
			trace("xp table", Unit.MAX_LEVEL, hero.level > rook.level ? "ayla ahead" : "tied or behind");

			var g:Grid = new Grid(6, new Dice(7));
			var keeper:ScoreKeeper = new ScoreKeeper();
			var listener:IMatchListener = keeper;
			var seen:Array = [];
			g.listen(keeper);
			g.listen(new Recorder(seen));
			trace("grid", String(g));
			var c:int = g.resolve();
			trace("resolved", c, String(g), listener.total, keeper.events, keeper.perGem());
			var swaps:int = 0, gained:int = 0;
			for (var y:int = 0; y < 6 && swaps < 5; y++)
			{
				for (var x:int = 0; x < 5 && swaps < 5; x++)
				{
					var before:int = keeper.total;
					g.swap(x, y, x + 1, y);
					if (g.resolve() == 0) g.swap(x, y, x + 1, y);
					else
					{
						swaps++;
						gained += keeper.total - before;
					}
				}
			}
			trace("swaps", swaps, gained, keeper.total, String(g));
			trace("seen", seen.length, seen.slice(0, 8).join(" "));
		}
	}
}

import match.IMatchListener;

class Recorder implements IMatchListener
{
	private static var LETTERS:Object = {};
	{
		var gems:String = "RGBYP";
		for (var i:int = 0; i < gems.length; i++) LETTERS[i] = gems.charAt(i);
	}

	private var _out:Array;
	public function Recorder(out:Array) { _out = out; }
	public function onMatch(gem:int, length:int, cascade:int):void
	{
		_out.push(LETTERS[gem] + length + (cascade > 1 ? "x" + cascade : ""));
	}
	public function get total():int { return _out.length; }
}
