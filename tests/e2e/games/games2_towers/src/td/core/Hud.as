package td.core
{
	import flash.events.EventDispatcher;
	import td.events.GameEvent;

	public class Hud
	{
		public var gold:int;
		public var lives:int;
		public var lines:Array = [];
		private var source:EventDispatcher;

		public function Hud(source:EventDispatcher, gold:int, lives:int)
		{
			this.source = source;
			this.gold = gold;
			this.lives = lives;
			source.addEventListener(GameEvent.KILLED, onKilled);
			source.addEventListener(GameEvent.LEAKED, onLeaked);
			source.addEventListener(GameEvent.SPAWNED, onSpawned);
		}

		private function onKilled(e:GameEvent):void
		{
			gold += e.amount;
		}

		private function onLeaked(e:GameEvent):void
		{
			lives -= e.amount > 20 ? 2 : 1;
			lines.push("leak " + e.unitName + " hp " + e.amount + " lives " + lives);
			if (lives <= 0) detach();
		}

		private function onSpawned(e:GameEvent):void
		{
			lines.push("spawn " + e.unitName + " " + String(e));
		}

		public function detach():void
		{
			source.removeEventListener(GameEvent.KILLED, onKilled);
			source.removeEventListener(GameEvent.LEAKED, onLeaked);
			source.removeEventListener(GameEvent.SPAWNED, onSpawned);
			lines.push("detached");
		}

		public function get listening():Boolean
		{
			return source.hasEventListener(GameEvent.SPAWNED);
		}
	}
}
