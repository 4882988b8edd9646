package ecs.sys
{
	import ecs.comp.Health;
	import ecs.comp.Position;
	import ecs.core.Entity;
	import ecs.core.ISystem;
	import ecs.core.World;

	public class DamageSystem implements ISystem
	{
		public static const NAME:String = "damage";
		private var hazardX:Number;
		private var amount:int;

		public function DamageSystem(hazardX:Number, amount:int)
		{
			this.hazardX = hazardX;
			this.amount = amount;
		}

		public function get priority():int { return 5; }

		public function update(world:World, dt:Number):void
		{
			var hurt:Vector.<Entity> = world.query(Health, Position);
			hurt.forEach(function(e:Entity, i:int, all:Vector.<Entity>):void {
				var p:Position = e.get(Position);
				if (Math.abs(p.x - hazardX) > 2) return;
				var h:Health = e.get(Health);
				h.hp -= amount;
				h.hits++;
				world.emit("hit", e.name, h.hp, h.hits);
				if (h.dead)
				{
					e.alive = false;
					world.emit("died", e.name, world.time.toFixed(2));
				}
			});
		}
	}
}
