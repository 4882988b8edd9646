package blocks
{
	import core.IState;

	public class BaseState implements IState
	{
		protected var game:BlockGame;
		protected var ticksIn:int = 0;
		private var _id:String;

		public function BaseState(id:String, game:BlockGame)
		{
			_id = id;
			this.game = game;
		}

		public function get id():String { return _id; }

		public function enter(prev:IState):void
		{
			ticksIn = 0;
		}

		public function update(ticks:int):String
		{
			ticksIn += ticks;
			return id;
		}
	}
}
