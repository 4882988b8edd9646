package
{
	import errs.GameError;

	public class Main
	{
		private var log:Array = [];

		public function Main()
		{
			trace(kind(new GameError("g", 7)));
			trace(kind(new TypeError("t")));
			trace(kind(new RangeError("r")));
			trace(kind(new Error("e")));
			trace(kind("text"));
			trace(rethrown(new RangeError("deep")));
			trace(rethrown(new GameError("mine", 3)));
			trace(chain(), log.join(","));
			trace(inLoop());
			trace(nested());
		}

		private function kind(thing:*):String
		{
			try {
				throw thing;
			} catch (ge:GameError) {
				return "game " + ge.code;
			} catch (te:TypeError) {
				return "type " + te.message;
			} catch (e:RangeError) {
				return "range " + e.message;
			} catch (other:*) {
				return "other " + other;
			}
			return "none";
		}

		// No clause takes a RangeError: it goes on to the caller.
		private function rethrown(err:Error):String
		{
			try {
				try {
					throw err;
				} catch (e:GameError) {
					return "inner game " + e.code;
				} catch (e:TypeError) {
					return "inner type";
				}
			} catch (outer:Error) {
				return "outer " + outer.message;
			}
			return "none";
		}

		private function chain():String
		{
			try {
				log.push("try");
				throw new TypeError("x");
			} catch (e:GameError) {
				log.push("game");
			} catch (e:Error) {
				log.push("error " + (e is TypeError));
			} finally {
				log.push("finally");
			}
			return "chain";
		}

		private function inLoop():String
		{
			var out:Array = [];
			for (var i:int = 0; i < 4; i++) {
				try {
					if (i % 2 == 0) throw new GameError("even", i);
					out.push("ok" + i);
				} catch (g:GameError) {
					out.push("g" + g.code);
					continue;
				} catch (e:Error) {
					out.push("never");
				} finally {
					out.push("f" + i);
				}
			}
			return out.join(" ");
		}

		private function nested():String
		{
			var steps:Array = [];
			try {
				try {
					return "inner";
				} finally {
					steps.push("f1");
				}
			} finally {
				steps.push("f2");
				trace(steps.join(","));
			}
			return "never";
		}
	}
}
