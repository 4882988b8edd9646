package
{
	public class Main
	{
		private var a:int = 1;

		public function Main()
		{
			// with: names in the body, braced or not, are the object's.
			var o:Object = {a: 5, b: 6};
			with (o) trace("with " + a);
			with (o) {
				b = a * 10;
			}
			trace("with block " + o.b + " member " + a);

			// Labels on do-while, blocks and switch.
			var i:int = 0;
			var seen:Array = [];
			again: do {
				i++;
				if (i == 2) continue again;
				if (i > 4) break again;
				seen.push(i);
			} while (i < 10);
			block: {
				seen.push("in");
				if (i > 0) break block;
				seen.push("never");
			}
			trace("labels " + seen.join(","));

			trace("switch " + [pick(1), pick(2), pick(3), pick(9)].join(","));
			trace("strings " + [word("x"), word("y"), word("z")].join(","));

			// Without semicolons.
			var x:int = 3
			var y:int = x * 2
			if (y > 5) x++
			else x--
			trace("asi " + x + " " + y)
			var marks:Array = []
			rows: for (var r:int = 0; r < 3; r++) {
				for (var c:int = 0; c < 3; c++) {
					if (c == 1) continue rows
					if (r == 2) break rows
					marks.push(r + "" + c)
				}
			}
			trace("asi labels " + marks.join(","))

			// Comma expressions in a for header; var declared again.
			var pairs:Array = [];
			for (var p:int = 0, q:int = 9; p < q; p += 3, q -= 2) pairs.push(p + ":" + q);
			for (var p:int = 0; p < 1; p++) pairs.push("again" + p);
			trace("for " + pairs.join(" "));

			trace(hoisted(4), fin(), ret(true).v, ret(false).v);
		}

		private function pick(n:int):String
		{
			var r:String = "";
			switch (n) {
				case 1:
					r += "one";
				default:
					r += "+d";
				case 2:
					r += "+two";
					break;
				case 3:
					return "three";
			}
			return r;
		}

		private function word(s:String):String
		{
			switch (s + "") {
				case "x": return "X";
				case "y":
				case "z": return "YZ";
			}
			return "-";
		}

		private function hoisted(n:int):int
		{
			return twice(n) + 1;
			function twice(k:int):int { return k * 2; }
		}

		private function fin():String
		{
			var log:Array = [];
			for (var j:int = 0; j < 4; j++) {
				try {
					if (j == 1) continue;
					if (j == 3) return log.join(",");
					log.push("t" + j);
				} finally {
					log.push("f" + j);
				}
			}
			return "no";
		}

		private function ret(f:Boolean):Object
		{
			if (f)
				return f ? {v: "yes"} : null;
			return {
				v: "no"
			};
		}
	}
}
