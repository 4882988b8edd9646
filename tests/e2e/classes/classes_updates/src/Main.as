package
{
	import game.*;

	public class Main
	{
		public function Main()
		{
			var s:Score = new Score();
			s.points = 5;
			s.points += 10;
			s.points++;
			trace(s.points, Score.best, Score.instances);
			Score.best += 100;
			Score.best = 3;
			trace(Score.best);
			var b:Bonus = new Bonus();
			trace(b.points, Score.best);
			b.addTwice(5);
			trace(b.points, Score.best);
			trace(b is IA, b is IB, b is IC, s is IC, (b as IB).b(), IC(b).c());
			trace(Score.runLater().join(","));
			var x:Object = new Plain();
			trace(x is IA, x is IB, Plain.NAMES[Plain.SECOND]);
			switch (Plain.SECOND) { case Plain.FIRST: trace("first"); break; case Plain.SECOND: trace("second"); break; }
		}
	}
}
import game.IA;

class Plain implements IA
{
	public static const FIRST:int = 0;
	public static const SECOND:int = 1;
	public static const NAMES:Array = ["one", "two"];
	public function a():String { return "plain"; }
}
