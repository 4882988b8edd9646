package
{
	import core.Random;
	import core.GameError;
	import blocks.*;

	public class Main
	{
		public function Main()
		{
			var r:Random = new Random(1);
			var seq:Array = [];
			for (var i:int = 0; i < 4; i++) seq.push(r.nextUint());
			trace("lcg", seq.join(","));
			r.seed = 0;
			trace("seed", r.seed, r.nextInt(10), r.nextInt(10), r.nextInt(10));
			trace("pick", r.pick("a", "b", "c"), r.pick(1, 2, 3, 4), Random.created);
			trace("shapes", Shape.ALL.length, String(Shape.T), String(Shape.I), Shape.L.rotated(1).join(","), Shape.L.rotated(-3).join(","));
			trace("fromcolor", (Shape.S.color >> 8) & 0xFF, Shape.T.color & 0xFF, uint(~Shape.O.color) >>> 24);

			var g:BlockGame = new BlockGame(2024, 3);
			g.fsm.go("play");
			var t:int = 0;
			while (g.fsm.current.id == "play" && t < 40)
			{
				g.fsm.tick();
				t++;
			}
			trace("ticks", t, "placed", g.placed, "lines", g.lines, "score", g.score);
			trace("board", g.board.render());
			trace("masks", g.board.maskHex(), g.board.filledCount());
			trace("counts", g.countsText());
			trace("last", String(g.lastPiece));
			trace("states", g.fsm.stateIds().join(","), g.fsm.log.join(" "));
			for each (var n:String in g.notes) trace("note", n);

			try
			{
				g.fsm.go("paused");
			}
			catch (e:GameError)
			{
				trace("caught", e.describe(), e is Error, e.message);
			}
			var g2:BlockGame = new BlockGame(7, 100, 4, 5);
			g2.fsm.go("play");
			g2.fsm.tick(50);
			trace("small", g2.fsm.current.id, g2.placed, g2.lines, g2.board.render(), g2.board.filledCount());
			trace("notes2", g2.notes.join("; "));
		}
	}
}
