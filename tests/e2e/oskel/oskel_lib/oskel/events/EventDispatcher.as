package oskel.events {
	public class EventDispatcher {
		private var _listeners:Object;

		public function EventDispatcher() {
			_listeners = {};
		}
		public function addEventListener(type:String, listener:Function, useCapture:Boolean = false, priority:int = 0):void {
			var list:Array = _listeners[type];
			if (!list) _listeners[type] = list = [];
			if (list.indexOf(listener) < 0) list.push(listener);
		}
		public function removeEventListener(type:String, listener:Function, useCapture:Boolean = false):void {
			var list:Array = _listeners[type];
			if (!list) return;
			var i:int = list.indexOf(listener);
			if (i >= 0) list.splice(i, 1);
		}
		public function hasEventListener(type:String):Boolean {
			var list:Array = _listeners[type];
			return list != null && list.length > 0;
		}
		public function dispatchEvent(event:Event):Boolean {
			if (event.target == null) event.target = this;
			event.currentTarget = this;
			var list:Array = _listeners[event.type];
			if (list) {
				list = list.concat();
				for (var i:int = 0; i < list.length; i++) {
					list[i](event);
					if (event.stopped) break;
				}
			}
			if (event.bubbles && !event.stopped) {
				var up:EventDispatcher = bubbleParent();
				if (up) up.dispatchEvent(event);
			}
			return list != null;
		}
		protected function bubbleParent():EventDispatcher { return null; }
	}
}
