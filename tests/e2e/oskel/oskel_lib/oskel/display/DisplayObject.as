package oskel.display {
	import oskel.events.EventDispatcher;
	public class DisplayObject extends EventDispatcher {
		public var x:Number = 0;
		public var y:Number = 0;
		public var visible:Boolean = true;
		public var name:String;
		internal var _parent:DisplayObjectContainer;

		public function get parent():DisplayObjectContainer { return _parent; }
		override protected function bubbleParent():EventDispatcher { return _parent; }
	}
}
