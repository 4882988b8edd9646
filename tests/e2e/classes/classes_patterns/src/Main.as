package
{
	import g.Color;
	import g.Game;
	import g.Loud;
	import g.First;
	import g.Second;

	public class Main
	{
		public function Main()
		{
			Game.instance.level = 3;
			trace(Game.instance.level, Game.created, Game.instance == Game.instance);
			trace(Color.RED.label, Color.byName("blue") == Color.BLUE, Color.ALL.length, Color.BLUE.rgb);
			var cls:Class = Loud;
			var l:Game = new cls();
			trace(l.level, l is Loud, l.log(1, "a"));
			var kinds:Array = [Game, Loud];
			var made:Game = new kinds[1]();
			trace(made.level, Game.created);

			// Static initialisers that refer to each other: the one still
			// being set up reads as not set.
			trace(First.table.name, First.table.other.name, First.table.other.other == null);
			trace(First.LABEL, Second.size);
		}
	}
}
