package
{
	// ++ and -- on int and uint values wrap at the type's limits wherever
	// the value is used.
	public class Main
	{
		private var mu:uint = 0;
		private static var su:uint = 0;
		private var mi:int = int.MAX_VALUE;

		public function Main()
		{
			// The condition of a for loop tests the old value (a key schedule's
			// rounds counted down).
			var round:uint, rounds:uint = 3, passes:int = 0;
			for (round = rounds; round--; ) passes++;
			trace("for " + passes + " " + round);
			passes = 0;
			for (var r:uint = 2; r--; ) passes++;
			trace("for var " + passes + " " + r);
			var w:uint = 2;
			passes = 0;
			while (w--) passes++;
			trace("while " + passes + " " + w);
			var u:uint = 0;
			if (u--) trace("if wrong"); else trace("if " + u);
			var k:uint = 0;
			var a:Number = k--;
			trace("assigned " + a + " " + k);
			k = 0;
			trace("compared " + (k-- > 0) + " " + k);
			k = 0;
			trace("argument " + String(k--) + " " + k);
			var arr:Array = [10, 20, 30];
			k = 1;
			trace("index " + arr[k--] + " " + k);
			k = 0;
			trace("prefix " + (--k) + " " + (++k));
			var i:int = int.MAX_VALUE;
			i++;
			trace("int max " + i);
			i = int.MAX_VALUE;
			trace("int post " + (i++) + " " + i);
			i = int.MIN_VALUE;
			trace("int pre " + (--i) + " " + i);
			var j:int = 3;
			while (j--) {}
			trace("int while " + j);
			i = 3;
			arr[--i] = 99;
			trace("int index " + arr);
			// Statements, for clauses, members, statics and vector elements.
			for (u = 0, i = 0; i < 3; i++, u--) {}
			trace("clauses " + u + " " + i);
			mu--;
			this.mu--;
			su--;
			Main.su--;
			mi++;
			trace("members " + mu + " " + su + " " + mi);
			var vu:Vector.<uint> = new <uint>[0, 0];
			vu[0]--;
			k = 1;
			trace("uint elements " + vu[0] + " " + (vu[k]--) + " " + vu[1] + " " + (++vu[k]));
			var thing:Object = new Cell();
			Cell(thing).count = int.MAX_VALUE;
			Cell(thing).count++;
			Cell(thing).count -= 0.5;
			var cells:Vector.<Cell> = new <Cell>[new Cell()];
			cells[0].mask--;
			trace("cast and element " + Cell(thing).count + " " + (cells[0].mask--) + " " + cells[0].mask);
			var vi:Vector.<int> = new <int>[int.MAX_VALUE];
			vi[0]++;
			trace("int elements " + vi[0] + " " + (vi[0]--) + " " + vi[0] + " " + (++vi[0]));
		}
	}
}
