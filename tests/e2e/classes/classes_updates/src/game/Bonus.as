package game
{
	public class Bonus extends Score
	{
		public function Bonus() { super(); points = 3; }
		override public function set points(v:int):void { super.points = v * 2; }
		override public function get points():int { return super.points + 1; }
		public function addTwice(n:int):void { points += n; super.points += n; }
	}
}
