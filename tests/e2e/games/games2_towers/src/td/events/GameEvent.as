package td.events
{
	import flash.events.Event;

	public class GameEvent extends Event
	{
		public static const SPAWNED:String = "spawned";
		public static const KILLED:String = "killed";
		public static const LEAKED:String = "leaked";
		public static const WAVE_DONE:String = "waveDone";

		public var unitName:String;
		public var amount:int;

		public function GameEvent(type:String, unitName:String = null, amount:int = 0, bubbles:Boolean = true)
		{
			super(type, bubbles);
			this.unitName = unitName;
			this.amount = amount;
		}

		override public function clone():Event
		{
			return new GameEvent(type, unitName, amount, bubbles);
		}

		override public function toString():String
		{
			return "[GameEvent " + type + (unitName ? " " + unitName : "") + (amount ? " " + amount : "") + "]";
		}
	}
}
