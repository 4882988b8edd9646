package
{
	public class Main
	{
		CONFIG::debug
		public function dbg():String { return "debug member"; }

		CONFIG::release
		public function rel():String { return "release member"; }

		CONFIG::debug {
			private var flag:String = "debug var";
		}

		public function Main()
		{
			var out:Array = [];
			CONFIG::debug {
				out.push("debug block");
			}
			CONFIG::release {
				out.push("release block");
			}
			trace(out.join(","));
			trace(dbg(), flag, this["rel"] == undefined);
			var version:String = CONFIG::version;
			trace("level " + (CONFIG::level + 1), CONFIG::debug && !CONFIG::release, "version " + version);

			// As the body of if, else or a loop the block stays one statement.
			out = [];
			var no:Boolean = false;
			if (no) CONFIG::debug {
				out.push("a");
				out.push("b");
			}
			if (no) CONFIG::release {
				out.push("c");
			}
			out.push("always");
			if (no) out.push("x"); else CONFIG::debug { out.push("e1"); out.push("e2"); }
			for (var i:int = 0; i < 2; i++) CONFIG::debug { out.push("l" + i); out.push("m"); }
			trace(out.join(","));
		}
	}
}
