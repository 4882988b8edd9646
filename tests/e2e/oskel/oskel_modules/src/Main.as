/**[COMPILER OPTIONS:release]*/
package {
	import flash.display.Sprite;
	import flash.events.Event;
	import plugins.Plugin;
	import shared.Log;
	import tools.Tool;

	public class Main extends Sprite {
		private var plugin:Plugin;
		private var frames:int = 0;

		public function Main() {
			trace(Log.add("main starts"));
			plugin = new Plugin();
			addChild(plugin);
			addEventListener(Event.ENTER_FRAME, Tool.attach(plugin));
			addEventListener(Event.ENTER_FRAME, onFrame);
		}
		private function onFrame(e:Event):void {
			frames++;
			if (frames == 3) trace(plugin.ticks, numChildren, Tool.report());
		}
	}
}
