package game
{
	import engine.IEntity;
	import engine.Entity;
	import engine.EventBus;

	public class World
	{
		private var list:Vector.<IEntity> = new Vector.<IEntity>();
		public var deaths:Array = [];

		public function World() { EventBus.instance.on("dead", onDead); }
		public function add(e:IEntity):World { list.push(e); return this; }
		private function onDead(e:Entity):void { deaths.push(e.id); }
		public function step(dt:Number):int
		{
			list = list.filter(function(e:IEntity, i:int, v:Vector.<IEntity>):Boolean { return e.tick(dt); });
			return list.length;
		}
		public function describe():String { return list.map(function(e:IEntity, i:int, v:*):String { return String(e); }).join(" "); }
	}
}
