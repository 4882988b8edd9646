package
{
	// Error classes of the project and of AS3, thrown and caught by type.
	public class Main
	{
		public function Main()
		{
			for (var k:int = 0; k < 4; k++)
			{
				try
				{
					check(k);
					trace("passed " + k);
				}
				catch (bad:BadInput)
				{
					trace("input: " + bad.message + " " + bad.errorID + " " + (bad is ArgumentError) + " " + (bad is Error));
				}
				catch (mine:MyError)
				{
					trace("mine: " + mine.message + " " + mine.code + " " + mine.errorID + " " + mine);
				}
				catch (range:RangeError)
				{
					trace("range: " + range.message);
				}
			}
			try
			{
				try { throw new Error("inner"); }
				catch (first:RangeError) { trace("not here"); }
			}
			catch (outer:Error)
			{
				trace("rethrown " + outer.message + " " + outer.errorID);
			}
		}

		private function check(k:int):void
		{
			if (k == 0) throw new BadInput("name");
			if (k == 1) throw new MyError("custom", 42);
			if (k == 2) throw new RangeError("too far");
		}
	}
}
