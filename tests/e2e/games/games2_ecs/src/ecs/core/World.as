package ecs.core
{
	public class World
	{
		public var entities:Vector.<Entity> = new Vector.<Entity>();
		private var systems:Array = [];
		public var time:Number = 0;
		public var events:Array = [];

		public function spawn(name:String):Entity
		{
			var e:Entity = new Entity(name);
			entities.push(e);
			return e;
		}

		public function addSystem(s:ISystem):void
		{
			systems.push(s);
			systems.sortOn("priority", Array.NUMERIC | Array.DESCENDING);
		}

		public function query(...classes):Vector.<Entity>
		{
			return entities.filter(function(e:Entity, i:int, v:Vector.<Entity>):Boolean {
				return e.alive && e.has.apply(e, classes);
			});
		}

		public function step(dt:Number):void
		{
			time += dt;
			for each (var s:ISystem in systems) s.update(this, dt);
			for (var i:int = entities.length - 1; i >= 0; i--)
				if (!entities[i].alive) entities.splice(i, 1);
		}

		public function emit(type:String, ...args):void
		{
			events.push(type + "(" + args.join(",") + ")");
		}

		public function systemOrder():String
		{
			return systems.map(function(s:*, i:int, a:Array):String {
				return String(s.constructor.NAME) + ":" + s.priority;
			}).join(" ");
		}
	}
}
