package game {
	public class Boss extends Actor {
		public var rage:int = 0;
		public function Boss() { super(10); }
		override protected function onHit(n:int):void {
			rage++;
			super.onHit(Math.ceil(n / 2));
		}
		override public function set hp(v:int):void {
			super.hp = v;
		}
		override public function get hp():int { return super.hp; }
		override public function update(dt:Number):void {
			super.update(dt * 2);
		}
	}
}
