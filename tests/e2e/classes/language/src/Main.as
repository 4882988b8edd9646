package
{
	import lang.Animal;
	import lang.Bird;
	import lang.IFlyer;

	public class Main
	{
		private var total:int = 0;

		public function Main()
		{
			var a:Animal = new Animal();
			var b:Bird = new Bird();
			trace(a.speak());
			trace(b.speak());
			trace(b.kind);
			trace(b is IFlyer, a is IFlyer, b is Animal);
			var f:IFlyer = b as IFlyer;
			trace(f.fly(10.5));

			var list:Array = [3, 1, 2];
			list.sort();
			trace(list.join(","));
			var sum:int = 0;
			for (var i:int = 0; i < list.length; i++)
			{
				sum += list[i];
			}
			trace("sum " + sum);

			var names:Object = {one: 1, two: 2};
			var keys:Array = [];
			for (var k:String in names)
			{
				keys.push(k);
			}
			keys.sort();
			trace(keys.join("+"));

			var adder:Function = function(n:int):int { total += n; return total; };
			adder(5);
			adder(7);
			trace("total " + total);

			trace(classify(0), classify(1), classify(7));

			try
			{
				throw new Error("boom");
			}
			catch (e:Error)
			{
				trace("caught " + e.message);
			}

			var v:Vector.<int> = new Vector.<int>();
			v.push(4);
			v.push(5);
			trace("vector " + v.length + " " + v[1]);

			var x:int = int("42") + int(3.9);
			trace("int " + x);
			var s:String = "a-b-c";
			trace(s.split("-").length);
			trace(max3(1, 9, 4));
			trace(ternary(true), ternary(false));
		}

		private function classify(n:int):String
		{
			switch (n)
			{
				case 0:
					return "zero";
				case 1:
					return "one";
				default:
					return "many";
			}
		}

		private static function max3(a:int, b:int, c:int):int
		{
			return Math.max(a, Math.max(b, c));
		}

		private function ternary(flag:Boolean):String
		{
			return flag ? "yes" : "no";
		}
	}
}
