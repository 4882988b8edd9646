package oskel.display {
	import oskel.events.Event;
	public class DisplayObjectContainer extends DisplayObject {
		private var _children:Array = [];

		public function addChild(child:DisplayObject):DisplayObject {
			if (child._parent) child._parent.removeChild(child);
			_children.push(child);
			child._parent = this;
			child.dispatchEvent(new Event(Event.ADDED, true));
			return child;
		}
		public function removeChild(child:DisplayObject):DisplayObject {
			var i:int = _children.indexOf(child);
			if (i >= 0) _children.splice(i, 1);
			child._parent = null;
			return child;
		}
		public function get numChildren():int { return _children.length; }
		public function getChildAt(index:int):DisplayObject { return _children[index]; }
		public function contains(child:DisplayObject):Boolean {
			for (var c:DisplayObject = child; c; c = c.parent) if (c == this) return true;
			return false;
		}
	}
}
