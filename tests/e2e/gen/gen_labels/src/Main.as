package
{
	// Labelled loops and switches inside switch cases (shrunk from generated programs).
	public class Main
	{
		private var n:int = 0;

		public function Main()
		{
			var i:int = 0;
			var c:int = 0;
			switch (i)
			{
				case 0:
					c = 0;
					L1: do
					{
						c++;
						if (c == 1) continue L1;
						trace("do " + c);
					} while (c < 3);
					break;
			}
			switch (c)
			{
				default:
					L2: while (c < 5) { c++; if (c == 4) break L2; }
					L3: switch (c)
					{
						case 4: trace("switch " + c); break L3;
						default: trace("not reached");
					}
			}
			count(1);
		}

		private function count(k:int):void
		{
			switch (k)
			{
				case 1:
					L4: do
					{
						n++;
						for (var j:int = 0; j < 3; j++) { if (j == 1) continue L4; n += 10; }
					} while (n < 30);
			}
			trace("method " + n);
		}
	}
}
