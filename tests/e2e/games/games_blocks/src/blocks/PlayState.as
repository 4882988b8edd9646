package blocks
{
	import core.IState;
	import core.GameError;

	public class PlayState extends BaseState
	{
		public function PlayState(game:BlockGame) { super("play", game); }

		override public function update(ticks:int):String
		{
			super.update(ticks);
			try
			{
				for (var i:int = 0; i < ticks; i++) game.step();
			}
			catch (e:GameError)
			{
				game.note(e.describe());
				return e.code == GameError.GAME_OVER ? "over" : "pause";
			}
			return game.lines >= game.goal ? "won" : id;
		}
	}
}
