package oskel.events {
	public class Event {
		public static const COMPLETE:String = "complete";
		public static const ENTER_FRAME:String = "enterFrame";
		public static const ADDED:String = "added";
		public static const CHANGE:String = "change";

		private var _type:String;
		private var _bubbles:Boolean;
		public var target:Object;
		public var currentTarget:Object;
		internal var stopped:Boolean = false;

		public function Event(type:String, bubbles:Boolean = false) {
			_type = type;
			_bubbles = bubbles;
		}
		public function get type():String { return _type; }
		public function get bubbles():Boolean { return _bubbles; }
		public function stopPropagation():void { stopped = true; }
		public function clone():Event { return new Event(_type, _bubbles); }
		public function toString():String { return "[Event type=\"" + _type + "\"]"; }
	}
}
