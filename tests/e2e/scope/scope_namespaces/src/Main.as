package
{
	import game.BigBox;
	import game.Box;
	import game.debug_ns;
	import game.internal_ns;

	public class Main
	{
		public function Main()
		{
			var b:Box = new Box();
			trace(b.x, b.internal_ns::x, b.size, b.internal_ns::size);
			trace(b.describe());
			trace(b.debug_ns::describe());
			b.internal_ns::x = 5;
			trace(b.x, b.internal_ns::x);
			b.internal_ns::reset();
			trace(b.x, b.internal_ns::x, b.size, b.internal_ns::size);
			trace(Box.count(), Box.internal_ns::count());
			var big:BigBox = new BigBox();
			trace(big.x, big.internal_ns::x);
			trace(big.describe());
			trace(new Opened().run());
		}
	}
}

import game.Box;
import game.internal_ns;

// Only the namespace holds reset: use namespace reaches it unqualified.
class Opened
{
	use namespace internal_ns;

	public function run():String
	{
		var b:Box = new Box();
		b.reset();
		return "opened " + b.x;
	}
}
