package plugins {
	import flash.display.Sprite;
	import flash.events.Event;
	import shared.Log;

	public class Plugin extends Sprite {
		public var ticks:int = 0;
		public function Plugin() {
			name = "plugin";
			addEventListener(Event.ENTER_FRAME, tick);
		}
		private function tick(e:Event):void {
			ticks++;
			if (ticks == 2) removeEventListener(Event.ENTER_FRAME, tick);
			trace(Log.add(name + " tick " + ticks));
		}
	}
}
