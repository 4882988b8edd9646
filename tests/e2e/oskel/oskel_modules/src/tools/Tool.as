package tools {
	import flash.events.Event;
	import plugins.Plugin;
	import shared.Log;

	public class Tool {
		public static function attach(p:Plugin):Function {
			var relay:Function = function(e:Event):void {
				p.dispatchEvent(new Event(Event.ENTER_FRAME));
			};
			return relay;
		}
		public static function report():String {
			return Log.lines.join("; ");
		}
	}
}
