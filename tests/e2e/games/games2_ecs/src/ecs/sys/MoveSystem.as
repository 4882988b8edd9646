package ecs.sys
{
	import ecs.comp.Position;
	import ecs.comp.Velocity;
	import ecs.core.Entity;
	import ecs.core.ISystem;
	import ecs.core.World;

	public class MoveSystem implements ISystem
	{
		public static const NAME:String = "move";
		public var bounds:Number;

		public function MoveSystem(bounds:Number)
		{
			this.bounds = bounds;
		}

		public function get priority():int { return 10; }

		public function update(world:World, dt:Number):void
		{
			for each (var e:Entity in world.query(Position, Velocity))
			{
				var p:Position = e.get(Position);
				var v:Velocity = e.get(Velocity);
				p.x += v.dx * dt;
				p.y += v.dy * dt;
				if (p.x < 0 || p.x > bounds)
				{
					v.dx = -v.dx;
					p.x = p.x < 0 ? -p.x : 2 * bounds - p.x;
					world.emit("bounce", e.name, p);
				}
			}
		}
	}
}
