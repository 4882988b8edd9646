package {
	import flash.display.Sprite;
	import flash.events.Event;
	import flash.utils.getTimer;
	import flash.utils.setTimeout;
	import game.Player;
	import game.ScoreEvent;

	public class Main extends Sprite {
		private var frames:int = 0;
		private var total:int = 0;
		private var handler:Function;

		public function Main() {
			var a:Player = new Player("ann");
			var b:Player = new Player("bob");
			addChild(a);
			addChild(b);
			addEventListener(ScoreEvent.SCORED, onAnyScore);
			a.hit(3);
			b.hit(4);
			a.mute();
			a.hit(10);
			trace(a.score, b.score, total);
			trace(a.log + " | " + b.log);
			var e:ScoreEvent = new ScoreEvent(ScoreEvent.SCORED, 7);
			var c:ScoreEvent = e.clone() as ScoreEvent;
			trace(c.points, c.type, c is ScoreEvent, c is Event, String(c));
			handler = onAnyScore;
			trace(handler == onAnyScore, hasEventListener(ScoreEvent.SCORED));
			removeEventListener(ScoreEvent.SCORED, handler);
			trace(hasEventListener(ScoreEvent.SCORED));
			addEventListener(Event.ENTER_FRAME, onFrame);
			var started:int = getTimer();
			trace(started >= 0 && started < 10000);
			setTimeout(later, 1, "late", 2);
		}
		private function onAnyScore(e:ScoreEvent):void {
			total += e.points;
			trace("main saw " + Player(e.target).name + " " + e.points + " at " + (e.currentTarget == this));
		}
		private function onFrame(e:Event):void {
			frames++;
			trace("frame " + frames);
			if (frames == 2) {
				removeEventListener(Event.ENTER_FRAME, onFrame);
				var self:Main = this;
				[1, 2].forEach(function(n:int, i:int, all:Array):void {
					self.total += n;
				});
				trace("total " + total);
			}
		}
		private function later(word:String, n:int):void {
			trace(word, n, frames, Quor.started);
		}
	}
}
