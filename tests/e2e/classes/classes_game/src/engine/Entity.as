package engine
{
	public class Entity implements IEntity
	{
		private static var nextId:int = 1;
		protected static const SPEED:Number = 2;
		private var _id:int;
		protected var x:Number = 0;
		protected var alive:Boolean = true;

		public function Entity() { _id = nextId++; init(); }
		protected function init():void {}
		public function get id():int { return _id; }
		public function tick(dt:Number):Boolean { x += SPEED * dt; return alive; }
		public function kill():void { alive = false; EventBus.instance.emit("dead", this); }
		public function toString():String { return "E" + _id + "@" + x; }
	}
}
