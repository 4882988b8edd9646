package blocks
{
	import core.IState;

	public class EndState extends BaseState
	{
		private var _label:String;
		public function EndState(id:String, game:BlockGame, label:String)
		{
			super(id, game);
			_label = label;
		}

		override public function enter(prev:IState):void
		{
			super.enter(prev);
			game.note(_label + " after " + (prev ? prev.id : "nothing"));
		}
	}
}
