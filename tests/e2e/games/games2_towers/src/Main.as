package
{
	import flash.display.Sprite;
	import flash.events.Event;
	import td.core.Field;
	import td.core.Hud;
	import td.events.GameEvent;
	import td.units.ArmoredCreep;
	import td.units.Creep;
	import td.units.Tower;

	public class Main extends Sprite
	{
		private var field:Field;
		private var hud:Hud;
		private var frames:int = 0;
		private var stepsPerFrame:int = 5;
		private var waveTurn:int = -1;

		public function Main()
		{
			field = new Field(12);
			addChild(field);
			field.build(new Tower(4, 3, 2, 1), "A");
			field.build(new Tower(9, 2, 1.5, 0), "B");
			field.queue(new Creep(5, 1.5), new ArmoredCreep(6, 2), new Creep(3, 3, 1), new Creep(40, 4));
			hud = new Hud(field, 10, 4);
			var bubbled:Array = [];
			addEventListener(GameEvent.KILLED, function(e:GameEvent):void {
				bubbled.push(e.unitName + "/" + Sprite(e.currentTarget == this ? e.currentTarget : e.currentTarget).numChildren);
			});
			field.addEventListener(GameEvent.WAVE_DONE, function(e:GameEvent):void {
				if (waveTurn < 0) waveTurn = e.amount;
				e.stopPropagation();
			});
			addEventListener(GameEvent.WAVE_DONE, onWaveBubbled);
			addEventListener(Event.ENTER_FRAME, onFrame);

			var probe:GameEvent = new GameEvent(GameEvent.LEAKED, "probe", 3, false);
			var copy:GameEvent = probe.clone() as GameEvent;
			trace("clone", String(copy), copy.bubbles, copy != probe, copy.unitName, copy is Event);
			trace("names", field.numChildren, field.getChildAt(0).name, field.contains(field.towers[1]), contains(field.towers[0]));
			this.bubbledLog = bubbled;
		}

		private var bubbledLog:Array;

		private function onWaveBubbled(e:Event):void
		{
			trace("wave bubbled (should not happen)");
		}

		private function onFrame(e:Event):void
		{
			frames++;
			for (var i:int = 0; i < stepsPerFrame; i++) field.step();
			trace("frame", frames, "turn", field.turn, "creeps", field.creeps.length, "children", field.numChildren, "gold", hud.gold, "lives", hud.lives);
			if (frames == 3)
			{
				removeEventListener(Event.ENTER_FRAME, onFrame);
				trace(field.log.join("\n"));
				hud.detach();
				trace(hud.lines.join("\n"));
				trace("bubbled", bubbledLog.join(" "), "wave", waveTurn, "listening", hud.listening);
				var shots:Array = [];
				for each (var t:Tower in field.towers) shots.push(t.name + "=" + t.shots);
				trace("shots", shots.join(","), hasEventListener(Event.ENTER_FRAME));
			}
		}
	}
}
