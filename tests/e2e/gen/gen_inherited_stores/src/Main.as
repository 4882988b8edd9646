package
{
	// Stores into inherited members written this.member convert the value as
	// stores of the bare name do (shrunk from a generated program).
	public class Main extends Base
	{
		public function Main()
		{
			this.count = 0.5;
			trace("int " + count);
			this.count += 2.75;
			trace("compound " + this.count);
			this.mask = -2;
			trace("uint " + mask);
			this.mask--;
			trace("uint update " + this.mask);
			this.ratio = 7 / 2;
			this.on = 1;
			trace("other " + ratio + " " + on);
			this.level = 9.9;
			trace("accessor " + level);
			var f:Function = function():void { count = 4.5; };
			f();
			trace("closure " + count);
		}
	}
}
