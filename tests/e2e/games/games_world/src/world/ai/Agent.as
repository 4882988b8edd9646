package world.ai
{
	public class Agent
	{
		public static const IDLE:int = 0;
		public static const WALK:int = 1;
		public static const FLEE:int = 2;
		public static const DEAD:int = 3;
		private static const NAMES:Array = ["idle", "walk", "flee", "dead"];

		public var state:int = IDLE;
		public var energy:int;
		public var name:String;
		protected var history:Array = [];

		public function Agent(name:String, energy:int = 10) { this.name = name; this.energy = energy; }

		public static function stateName(s:int):String { return NAMES[s] || "?" + s; }

		public function think(threat:int):void
		{
			var next:int = state;
			switch (state)
			{
				case IDLE:
					if (threat > 5) { next = FLEE; break; }
				case WALK:
					next = energy > 3 ? WALK : IDLE;
					if (threat > 8) next = FLEE;
					break;
				default:
					if (energy <= 0) { next = DEAD; break; }
				case FLEE:
					next = threat > 2 ? FLEE : IDLE;
			}
			spend(next);
			if (next != state) history.push(stateName(state).charAt(0) + ">" + stateName(next).charAt(0));
			state = next;
		}

		protected function spend(s:int):void
		{
			switch (s)
			{
				case WALK: energy -= 1; break;
				case FLEE: energy -= 3; break;
				case IDLE: energy += 2; break;
			}
		}

		public function get trail():String { return history.join(" "); }
	}
}
