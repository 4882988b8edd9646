package game {
	import flash.display.Sprite;
	import flash.events.Event;

	public class Player extends Sprite {
		public var score:int = 0;
		private var hits:Array = [];

		public function Player(name:String) {
			this.name = name;
			addEventListener(ScoreEvent.SCORED, onScored);
			addEventListener(Event.ADDED, function(e:Event):void {
				hits.push("added:" + name + ":" + (e.target == e.currentTarget));
			});
		}
		private function onScored(e:ScoreEvent):void {
			score += e.points;
			hits.push(name + "+" + e.points);
		}
		public function hit(points:int):void {
			dispatchEvent(new ScoreEvent(ScoreEvent.SCORED, points, true));
		}
		public function mute():void {
			removeEventListener(ScoreEvent.SCORED, onScored);
		}
		public function get log():String { return hits.join(" "); }
	}
}
