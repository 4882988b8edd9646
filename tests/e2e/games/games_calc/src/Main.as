package
{
	import calc.*;
	import util.Fmt;

	public class Main
	{
		private var _env:Env;
		private var _results:Array = [];

		public function Main()
		{
			_env = new Env();
			_env.define("x", 3).define("y", 4.5);
			var local:Env = new Env(_env);
			local.define("x", 10);
			local.addFunc("hyp", function(a:Number, b:Number):Number { return Math.sqrt(a * a + b * b); });
			local.addFunc("clamp", clamp);

			var lex:Vector.<Tok> = new Lexer("max(1, x*2) - .5").tokens();
			trace("tokens", lex.length, lex.join(" "));

			var cases:Array = [
				"1 + 2 * 3",
				"(1 + 2) * 3",
				"2 ^ 3 ^ 2",
				"-x + y",
				"10 % 4 + 7 / 2",
				"hyp(3, 4) + clamp(x, 0, 5)",
				"avg(1, 2, 3, 4) * sum()",
				"max(x, y, 7) | 8 & 12",
				"pi * 2",
				"1 / (x - 10)",
				"2 * z",
				"3 + * 4",
				"4 $ 4",
				"1.2.3",
				"(1 + 2",
				"nope(1)",
				"--x"
			];
			for (var i:int = 0; i < cases.length; i++) run(cases[i], local);
			trace("ok", _results.length, _results.join(" "));
			trace("env", local.names());

			var byDepth:Array = [];
			for each (var src:String in ["1", "1+2", "1+2*3^4", "-(-(1))", "f(1)+2"])
			{
				var n:Node = Parser.parse(src);
				byDepth.push({src: src, depth: n.depth});
			}
			byDepth.sort(function(a:Object, b:Object):int { return b.depth - a.depth || (a.src < b.src ? -1 : 1); });
			var line:String = "";
			for each (var o:Object in byDepth) line += o.src + ":" + o.depth + " ";
			trace("depth", line);
			trace("fmt", Fmt.num(2 / 3), Fmt.num(10), Fmt.num(1.5, 1), Fmt.pad(7, 3, "0"), Fmt.hex(48879), Fmt.hex(0xDEADBEEF), Fmt.hex(uint(-1), 4));
		}

		private function clamp(v:Number, lo:Number, hi:Number):Number
		{
			return v < lo ? lo : (v > hi ? hi : v);
		}

		private function run(src:String, env:Env):void
		{
			var outcome:String;
			try
			{
				var tree:Node = Parser.parse(src);
				var v:Number = tree.eval(env);
				outcome = tree.show() + " = " + Fmt.num(v);
				_results.push(Fmt.num(v, 1));
			}
			catch (e:EvalError)
			{
				outcome = "EvalError: " + e.message;
			}
			catch (e:ParseError)
			{
				outcome = "ParseError(" + e.pos + "): " + e.message;
			}
			catch (e:Error)
			{
				outcome = "Error: " + e.message;
			}
			finally
			{
				trace(Fmt.pad(src, 26) + " -> " + outcome);
			}
		}
	}
}
