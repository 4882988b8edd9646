package ns
{
	public class Derived extends Base
	{
		private function hidden():String { return "derived-hidden"; }
		private var _v:int = 100;

		override public function get v():int { return super.v * 10; }

		override public function get label():String { return "D" + super.label; }

		public function bump():void
		{
			level++;
			level += 5;
			v = 4;
			v += 1;
			super.v = super.v + 1;
			name += "!";
		}

		public function info():String
		{
			return hidden() + " " + callHidden() + " " + _v + " " + name + " lvl=" + level + " Base.level=" + Base.level;
		}

		public static function staticInfo():String
		{
			return "level " + level;
		}
	}
}
