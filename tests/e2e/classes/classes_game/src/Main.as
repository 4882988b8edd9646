package
{
	import engine.EventBus;
	import engine.Entity;
	import game.Rock;
	import game.World;

	public class Main
	{
		public function Main()
		{
			var w:World = new World();
			var r1:Rock = new Rock();
			var r2:Rock = new Rock(5);
			w.add(r1).add(r2).add(new Entity());
			trace(w.step(1), w.describe());
			trace(EventBus.instance.emit("hit", r1, 1), EventBus.instance.emit("hit", r1, 1));
			trace(w.step(0.5), w.describe(), w.deaths.join(","), Rock.rocks);
			var e:Entity = r2;
			trace((e as Rock) != null, e is Rock, String(e));
		}
	}
}
