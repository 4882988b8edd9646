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
			// Values of any type stored into primitive targets.
			var o:Object = {s: "3.5", n: 4, z: null, b: 0, t: "x"};
			var star:* = "2";
			var n:Number = o.s;
			var s:String = o.n;
			var on:Boolean = o.t;
			var k:int = o.s;
			trace("locals " + (n + 1) + " " + (s + 1) + " " + on + " " + k);
			n = star;
			s = o.z;
			trace("assigned " + (n + 1) + " " + (s === null) + " " + (s == null));
			s = star;
			n = 1;
			n += s;
			trace("joined " + (n + 1));
			fn = o.s;
			fs = o.n;
			fb = o.b;
			this.fn += 1;
			trace("members " + (fn + 1) + " " + (fs + 1) + " " + fb);
			trace("calls " + (half(o.s) + 1) + " " + (text(o.n) + 1) + " " + (text(o.z) === null) + " " + flag(o.t));
			trace("returns " + (number(o) + 1) + " " + (named(o) + 1));
			var thing:Object = new Unit();
			Unit(thing).speed = o.s;
			Unit(thing).name = o.n;
			Unit(thing).hp = o.s;
			var u:Unit = Unit(thing);
			trace("cast " + (u.speed + 1) + " " + (u.name + 1) + " " + u.hp);
			u.speed = o.n;
			u.name = o.z;
			trace("typed reference " + (u.speed + 1) + " " + (u.name === null));
			var units:Vector.<Unit> = new <Unit>[u];
			units[0].speed = o.s;
			units[0].name = o.n;
			units[0].on = o.t;
			trace("element " + (u.speed + 1) + " " + (u.name + 1) + " " + u.on);
			var numbers:Vector.<Number> = new <Number>[0];
			var texts:Vector.<String> = new <String>[""];
			numbers[0] = o.s;
			texts[0] = o.n;
			trace("vectors " + (numbers[0] + 1) + " " + (texts[0] + 1));
		}

		private function half(v:Number):Number { return v / 2 + 0.25; }
		private function text(v:String):String { return v; }
		private function flag(v:Boolean):Boolean { return v; }
		private function number(o:Object):Number { return o.s; }
		private function named(o:Object):String { return o.n; }
	}
}
