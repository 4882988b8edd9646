package game {
	import flash.display.Sprite;
	import flash.events.Event;

	public class Actor extends Sprite implements IUpdatable {
		public static const DIED:String = "died";
		private static var _count:int = 0;
		protected var _hp:int;
		private var handlers:Object;

		public function Actor(hp:int = 3) {
			super();
			_hp = hp;
			_count++;
			handlers = {hit: onHit, heal: this.onHeal};
		}
		public static function get count():int { return _count; }
		public function get hp():int { return _hp; }
		public function set hp(v:int):void {
			_hp = v < 0 ? 0 : v;
			if (_hp == 0) dispatchEvent(new Event(DIED));
		}
		override public function addEventListener(type:String, listener:Function, useCapture:Boolean = false, priority:int = 0):void {
			super.addEventListener(type, listener, useCapture, priority);
		}
		public function act(what:String, n:int):void {
			var f:Function = handlers[what];
			f(n);
		}
		protected function onHit(n:int):void { hp -= n; }
		public function hitBy(n:int):void { onHit(n); }
		protected function onHeal(n:int):void { hp += n; }
		public function update(dt:Number):void { x += dt * 10; }
	}
}
