package
{
	import text.Format;
	import vm.Assembler;
	import vm.Machine;
	import vm.Op;
	import vm.VMError;

	public class Main
	{
		private static const FACT:String =
			"  push 10\n" +
			"  call fact\n" +
			"  print\n" +
			"  push 13\n" +
			"  call fact   ; overflows int\n" +
			"  print\n" +
			"  halt\n" +
			"fact:\n" +
			"  arg 1\n" +
			"  load 0\n" +
			"  push 2\n" +
			"  lt\n" +
			"  jz recurse\n" +
			"  push 1\n" +
			"  ret\n" +
			"recurse:\n" +
			"  load 0\n" +
			"  load 0\n" +
			"  push 1\n" +
			"  sub\n" +
			"  call fact\n" +
			"  mul\n" +
			"  ret\n";

		public function Main()
		{
			var asm:Assembler = new Assembler();
			var code:Vector.<int> = asm.assemble(FACT);
			trace("code", code.length, Assembler.disassemble(code, 0, 7));
			var m:Machine = new Machine(code);
			m.run();
			trace("fact", m.out.join(","), "depth", m.maxDepth, "steps", m.steps, "left", m.depth);

			var arith:Vector.<int> = new <int>[
				Op.PUSH, 7, Op.PUSH, 2, Op.DIV, Op.PRINT,
				Op.PUSH, -7, Op.PUSH, 2, Op.DIV, Op.PRINT,
				Op.PUSH, -7, Op.PUSH, 3, Op.MOD, Op.PRINT,
				Op.PUSH, 100000, Op.DUP, Op.MUL, Op.PRINT,
				Op.PUSH, 0x7fffffff, Op.PUSH, 1, Op.ADD, Op.PRINT,
				Op.PUSH, -2147483648, Op.NEG, Op.PRINT,
				Op.PUSH, -1, Op.PUSH, 28, Op.USHR, Op.PRINT,
				Op.PUSH, -1, Op.PUSH, 0, Op.USHR, Op.PRINT,
				Op.PUSH, -256, Op.PUSH, 4, Op.SHR, Op.PRINT,
				Op.PUSH, 1, Op.PUSH, 31, Op.SHL, Op.PRINT,
				Op.PUSH, 0xff00, Op.PUSH, 0x0ff0, Op.AND, Op.PRINT,
				Op.PUSH, 5, Op.PUSH, 9, Op.SWAP, Op.SUB,
				Op.HALT];
			var m2:Machine = new Machine(arith);
			trace("arith", m2.out.length, m2.run(), m2.out.join(" "));

			// sum 1..n with a loop in locals
			var loopSrc:String = [
				"push 0", "store 1",        // total
				"push 100", "store 0",      // n
				"top:", "load 0", "jz end",
				"load 1", "load 0", "add", "store 1",
				"load 0", "push 1", "sub", "store 0",
				"jmp top",
				"end:", "load 1", "print", "halt"].join("\n");
			var m3:Machine = new Machine(asm.assemble(loopSrc));
			m3.run();
			trace("sum", m3.out[0], m3.steps);

			var bad:Array = [
				"push 1\npush 0\ndiv",
				"add",
				"loop:\njmp loop",
				"push 1\nfrob",
				"jz nowhere",
				"push 0x10\nprint\nhalt"];
			for (var i:int = 0; i < bad.length; i++)
			{
				try
				{
					var mm:Machine = new Machine(new Assembler().assemble(bad[i]), 50);
					mm.run();
					trace("ran", i, mm.out.join(","));
				}
				catch (e:VMError)
				{
					trace("vm error", i, e.message, e.pc);
				}
			}
			var raw:Machine = new Machine(new <int>[99]);
			try { raw.run(); } catch (e2:Error) { trace("raw", e2.message, e2 is VMError); }

			trace(Format.box(Format.wrap("The quick brown fox jumps over the extraordinarily lazy dog", 12), 12));
			var rows:Array = [["Sword", 1500, 0.25], ["Shield of the Ancients", 1234567.891, 1], ["Rope", -42.5, 0.125]];
			for each (var r:Array in rows)
			{
				var label:String = r[0].length > 10 ? r[0].substr(0, 9) + "~" : r[0];
				trace("[" + Format.padRight(label, 10) + "|" + Format.padLeft(Format.thousands(r[1], 2), 14) + "|" + Format.padLeft((r[2] * 100).toFixed(1) + "%", 7, ".") + "]");
			}
			trace("precision", (123.456).toPrecision(4), (0.000123).toPrecision(2), (98765).toPrecision(3), (2.5).toFixed(0), (1234.5678).toFixed(3));
			trace("exp", (12345).toExponential(2), (255).toString(2), (255).toString(36), (-255).toString(16), parseInt("z", 36), parseFloat("3.5e2xyz"));
			trace("chars", String.fromCharCode(72, 105, 0x263A), "\u00e9\u00e8".length, "caf\u00e9".toUpperCase(), "ÄÖÜ".toLowerCase(), "x".charCodeAt(5), "abc".charAt(-1) == "");
			trace("rot13", Format.rot13("Hello, World!"), Format.rot13(Format.rot13("Vellox 2026")));
			trace("thousands", Format.thousands(0), Format.thousands(999), Format.thousands(1000), Format.thousands(-1234567), Format.thousands(999999.999, 2));
			var s:String = "a,b,,c";
			trace("split", s.split(",").length, s.split(",", 2).join("/"), "".split(",").length, "abc".split("").join("-"), s.lastIndexOf(","), s.search(/,,/), s.replace(",", ";"));
			var counts:Object = {};
			var words:Array = "the cat and the hat and the bat".split(" ");
			for each (var w:String in words) counts[w] = (counts[w] || 0) + 1;
			var keys:Array = [];
			for (var k:String in counts) keys.push(k + "=" + counts[k]);
			keys.sort();
			trace("counts", keys.join(" "));
			trace("sorts", [10, 9, 1, 100].sort().join(","), [10, 9, 1, 100].sort(Array.NUMERIC).join(","), ["b", "a", "C"].sort(Array.CASEINSENSITIVE).join(","), [3, 1, 2].sort(Array.DESCENDING | Array.NUMERIC).join(","));
		}
	}
}
