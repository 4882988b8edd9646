package
{
	public class Main
	{
		private var e:String = "member-e";
		public var count:int = 5;
		private var err:String = "member-err";

		public function Main()
		{
			trace(around());
			trace(counted());
			trace(chained());
			trace(closure()());
			trace(nestedSame());
			trace(inNested());
			trace(shadowedLocal());
			trace(chainedLocal());
			trace(e, count, err);
		}

		// The member before, the caught value inside, the member after.
		private function around():String
		{
			var s:String = e;
			try {
				throw new Error("boom");
			} catch (e:Error) {
				s += "|" + e.message;
			} finally {
				s += "|" + e;
			}
			return s + "|" + e + "|" + this.e;
		}

		private function counted():int
		{
			try {
				throw new Error("c");
			} catch (count:Error) {
				trace(count.message);
			}
			count++;
			return count;
		}

		// Every clause of a chain has its own name.
		private function chained():String
		{
			var out:Array = [];
			for (var i:int = 0; i < 2; i++) {
				try {
					if (i == 0) throw new RangeError("r");
					throw new TypeError("t");
				} catch (err:RangeError) {
					out.push("range " + err.message);
				} catch (e:TypeError) {
					out.push("type " + e.message);
				}
				out.push(e, err);
			}
			return out.join(",");
		}

		// A function made in the catch body keeps the caught value.
		private function closure():Function
		{
			var f:Function;
			try {
				throw new Error("kept");
			} catch (e:Error) {
				f = function():String { return e.message + "/" + count; };
			}
			trace(e);
			return f;
		}

		private function nestedSame():String
		{
			var s:String = "";
			try {
				throw new Error("outer");
			} catch (e:Error) {
				try {
					throw new Error("inner");
				} catch (e:Error) {
					s += e.message;
				}
				s += "," + e.message;
			}
			return s + "," + e;
		}

		private function inNested():String
		{
			var g:Function = function():String {
				try {
					throw new Error("in");
				} catch (e:Error) {
					return e.message + "," + err;
				}
				return "none";
			};
			return g() + "," + e;
		}

		// A later clause named like a local of the function, in a loop whose
		// closures keep each caught value.
		private function chainedLocal():String
		{
			var b:String = "local-b";
			var fs:Array = [];
			for (var i:int = 0; i < 2; i++) {
				try {
					throw new TypeError("t" + i);
				} catch (a:RangeError) {
					return "range";
				} catch (b:TypeError) {
					var m:String = b.message;
					fs.push(function():String { return b.message; });
					if (i == 0) continue;
				}
			}
			return b + "," + m + "," + fs[0]() + "," + fs[1]();
		}

		// A local of the function is itself again after the catch.
		private function shadowedLocal():String
		{
			var err:int = 7;
			try {
				throw new Error("x");
			} catch (err:Error) {
				trace(err.message);
			}
			return "local " + err;
		}
	}
}
