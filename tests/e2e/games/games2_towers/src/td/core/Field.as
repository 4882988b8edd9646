package td.core
{
	import flash.display.Sprite;
	import flash.events.Event;
	import td.events.GameEvent;
	import td.units.Creep;
	import td.units.Tower;

	public class Field extends Sprite
	{
		public var length:Number;
		public var creeps:Array = [];
		public var towers:Vector.<Tower> = new Vector.<Tower>();
		public var log:Vector.<String> = new Vector.<String>();
		public var turn:int = 0;
		private var pending:Array;

		public function Field(length:Number)
		{
			this.length = length;
			addEventListener(GameEvent.KILLED, onKilled);
		}

		public function build(t:Tower, label:String):Tower
		{
			t.name = label;
			towers.push(t);
			addChild(t);
			return t;
		}

		public function queue(...list):void
		{
			pending = list;
		}

		private function onKilled(e:GameEvent):void
		{
			log.push("killed " + e.unitName + " +" + e.amount + " @" + turn);
			var c:Creep = e.target as Creep;
			removeChild(c);
		}

		public function step():void
		{
			turn++;
			if (pending && pending.length)
			{
				var next:Creep = pending.shift();
				addChild(next);
				creeps.push(next);
				dispatchEvent(new GameEvent(GameEvent.SPAWNED, next.name));
			}
			for each (var t:Tower in towers)
			{
				var shot:String = t.tick(creeps);
				if (shot) log.push(shot);
			}
			for (var i:int = creeps.length - 1; i >= 0; i--)
			{
				var c:Creep = creeps[i];
				if (!c.alive)
				{
					creeps.splice(i, 1);
					continue;
				}
				c.advance();
				if (c.x >= length)
				{
					removeChild(c);
					creeps.splice(i, 1);
					dispatchEvent(new GameEvent(GameEvent.LEAKED, c.name, Math.ceil(c.hp)));
				}
			}
			if (!creeps.length && (!pending || !pending.length))
				dispatchEvent(new GameEvent(GameEvent.WAVE_DONE, null, turn));
		}
	}
}
