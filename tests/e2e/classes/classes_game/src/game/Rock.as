package game
{
	import engine.Entity;
	import engine.EventBus;

	public class Rock extends Entity
	{
		public static var rocks:int = 0;
		private var hp:int;

		public function Rock(hp:int = 2) { this.hp = hp; super(); }
		override protected function init():void { rocks++; EventBus.instance.on("hit", onHit); }
		private function onHit(target:Rock, dmg:int):void
		{
			if (target != this) return;
			hp -= dmg;
			if (hp <= 0) { EventBus.instance.off("hit", onHit); kill(); }
		}
		override public function tick(dt:Number):Boolean { return super.tick(dt * 2) && hp > 0; }
		override public function toString():String { return "Rock(" + super.toString() + ",hp=" + hp + ")"; }
	}
}
