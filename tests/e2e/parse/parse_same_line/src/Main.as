package {
	public class Main {
		myns var nv:int = 3;
		myns function nf():int { return 4; }
		public function Main() {
			var s:Object = this;
			var l:Class = Main;
			// type tests and casts chained on one line
			trace(s is l is Boolean, s is Main is Boolean, (s as Main) as Main != null);
			trace(s is Main == true, 1 is int, "a" in {a: 1}, "b" in {a: 1});
			// ?: with literals, groups and object literals
			var c:Boolean = true;
			var v:int = c ? 1 : 2, w:Object = c ? {a: 1} : null;
			trace(v, w.a, c ? (c ? "x" : "y") : "z", (!c ? [1] : [2, 3]).length);
			// a statement and else on one line
			if (c) trace("if") else trace("else");
			if (!c) v = 10 else v = 20;
			var arr:Array = [0];
			if (c) arr[0] = 7 else arr[0] = 8;
			trace(v, arr[0], pick(true), pick(false));
			do v++; while (v < 25)
			trace(v, typeof v, void 0, myns::nv, myns::nf());
			use namespace myns;
			trace(nv, nf());
		}
		private function pick(b:Boolean):String {
			if (b) return "yes" else return "no";
		}
	}
}
