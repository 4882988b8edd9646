package
{
	// Values stored in int and uint variables: AS3 truncates them.
	public class Main
	{
		private var half:int = 7 / 2;
		private var all:uint = -1;
		public static var quarter:int = 9 / 4;
		private var score:int;
		private var flags:uint = 0xFFFFFFFF;

		public function Main()
		{
			var i:int = 7 / 2, n:Number = 2.5;
			var u:uint = -1;
			trace("decl " + i + " " + u + " " + half + " " + all + " " + quarter);
			i /= 2;
			trace("div " + i);
			var j:int = 10;
			j *= 1.5;
			j -= 0.5;
			trace("mul " + j);
			j += 0.7;
			trace("add " + j);
			i = 17 / 3;
			switch (i)
			{
				case 5: trace("switch five"); break;
				default: trace("switch " + i);
			}
			var names:Array = ["a", "b", "c", "d"];
			var k:int = 5 / 2;
			trace("index " + names[k]);
			i = j = 9 / 2;
			trace("chain " + i + " " + j);
			if ((i = n * 3) > 5) trace("cond " + i);
			i = n > 2 ? n : 0;
			trace("ternary " + i);
			i = n
			trace("no semicolon " + i)
			i = Math.floor(-n);
			trace("floor " + i);
			i = n + j;
			trace("mixed " + i);
			score = 5 / 2;
			this.score += 0.5;
			trace("member " + score);
			var f:Function = function():void { i = 11 / 4; score = 7.7; };
			f();
			trace("closure " + i + " " + score);
			i %= 2.5;
			trace("mod " + i);
			var v:uint = 1;
			v <<= 31;
			v |= 1;
			trace("uint " + v);
			v = 3;
			v -= 5;
			trace("uint minus " + v);
			flags &= ~1;
			trace("flags " + flags);
			var big:int = 3000000000;
			trace("big " + big);
			var q:int = "42", r:int = null, t:int = true, w:int = undefined, x:int = NaN, y:int = Infinity;
			trace("converted " + q + " " + r + " " + t + " " + w + " " + x + " " + y);
			var idx:int;
			for (idx = names.length; idx > 0; idx -= 1.5) {}
			trace("loop " + idx);
			trace("scale " + scale(3, 2.5));
			trace("params " + params(7.9, -1) + " " + params(names.length / 3));
			trace("returns " + ratio(7) + " " + ratio(-1) + " " + mask(-1));
			var cells:Vector.<int> = new Vector.<int>(3);
			cells[0] = 7 / 2;
			cells[1] = n * 3;
			cells[2] = cells[0] + cells[1];
			trace("vector " + cells.join(","));
			var lit:Vector.<int> = new <int>[1.5, -2.5, 3];
			trace("literal " + lit.join(","));
			cells.push(n * 3, -0.5);
			cells.length = 5;
			cells[4]++;
			trace("grown " + cells.join(","));
			var each:String = "";
			for each (var e:int in [1.5, -2.5, "7"]) { each += e + ";"; }
			for each (score in [9.9]) { each += score; }
			trace("for each " + each);
			overflow();
		}

		private function overflow():void
		{
			var h:int = 0;
			var text:String = "hello world, this is a long string";
			for (var c:int = 0; c < text.length; c++) h = h * 31 + text.charCodeAt(c);
			var g:int = 7;
			for (c = 0; c < 20; c++) { g *= 31; g += 7; }
			var seed:uint = 4000000000;
			seed = seed * 3 + 1;
			var top:uint = 4294967295;
			top += 2;
			trace("overflow " + h + " " + g + " " + seed + " " + top);
		}

		private function ratio(n:int):int
		{
			return n / 2;
		}

		private function mask(n:int):uint
		{
			return n;
		}

		private function params(i:int, u:uint = 7.5):String
		{
			return names(i) + " " + u;
		}

		private function names(k:int):String
		{
			return ["a", "b", "c", "d", "e", "f", "g", "h"][k];
		}

		private function scale(a:int, b:Number):int
		{
			a *= b;
			return a;
		}
	}
}
