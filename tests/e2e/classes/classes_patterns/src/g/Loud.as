package g
{
	public class Loud extends Game
	{
		public function Loud() { super(); level = 9; }
		override public function log(...args):String { return super.log.apply(this, args).toUpperCase() + "|" + super.log(args.length); }
	}
}
