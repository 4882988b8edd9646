package
{
	// Stores convert as the target's type says.
	public class Main extends Base
	{
		private static var W:int = 3;
		// Fields made of literals alone go first; the others in declaration
		// order, truncated for int and uint.
		private var a:int = W;
		private var b:int = 2 + a * 1.5;
		private var c:Array = [a, 1];
		private var d:Number = -a;
		private var e:Object = {k: a};
		private var f:int = (a + 0.5);
		private var g:int = -2.5;
		private var h:Array = [1, -2, [3, "x"], {q: null, r: true}];

		public function Main()
		{
			trace("fields " + [a, b, c, d, e.k, f, g, h[0], h[1], h[2][1], h[3].r].join(" "));
			// ||= and &&= evaluate their target once.
			var arr:Array = [0, 0, 5];
			var i:int = 0;
			arr[i++] ||= 7;
			trace("or " + i + " " + arr);
			i = 2;
			arr[i--] &&= 9;
			trace("and " + i + " " + arr);
			var calls:int = 0;
			var box:Object = {n: 0};
			var get:Function = function():Object { calls++; return box; };
			get().n ||= 4;
			get().n &&= 6;
			trace("call " + calls + " " + box.n);
			var x:int = 0;
			x ||= 3.5;
			trace("plain " + x);
			// Inherited members through this.
			this.fu = -197;
			this.fi = 7.5;
			trace("inherited " + fu + " " + fi);
			this.fi += 0.5;
			this.fu--;
			++this.fi;
			trace("inherited updates " + fi + " " + fu);
		}
	}
}
