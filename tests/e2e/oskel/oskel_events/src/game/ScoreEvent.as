package game {
	import flash.events.Event;

	public class ScoreEvent extends Event {
		public static const SCORED:String = "scored";
		public var points:int;

		public function ScoreEvent(type:String, points:int, bubbles:Boolean = false) {
			super(type, bubbles);
			this.points = points;
		}
		override public function clone():Event {
			return new ScoreEvent(type, points, bubbles);
		}
		override public function toString():String {
			return "[ScoreEvent points=" + points + "]";
		}
	}
}
