package
{
	public class Main
	{
		private var current:Object;
		private var level:int;
		private var at:Number;

		public function Main()
		{
			var items:Array = [{name: "a"}, {name: "b"}, {name: "c"}];
			var s:String = "";
			for each (var it:Object in items) s += it.name;
			trace("names " + s);

			var list:Array = [1, 2, 3, 4];
			var t:int = 0;
			for each (var n:int in list) if (n % 2 == 0) t += n; else t -= 1;
			trace("if else " + t);

			var grid:Array = [[1, 2], [3, 4]];
			var sum:int = 0;
			for each (var row:Array in grid) for each (var c:int in row) sum += c;
			trace("nested " + sum);

			var cnt:int = 0;
			for each (var r2:Array in grid) for (var z:int = 0; z < r2.length; z++) cnt++;
			for each (var r3:Array in grid) while (r3.length > 1) { r3.pop(); cnt += 10; }
			for each (var r4:int in list) do cnt += 100; while (false);
			trace("loops " + cnt);

			var odd:Array = [];
			if (sum > 0) for each (var q:int in list) odd.push(q * 2);
			else trace("never");
			trace("if body " + odd.join(","));

			var seen:Array = [];
			outer: for each (var w:int in list) {
				for each (var w2:int in [1, 2]) {
					if (w2 > w) continue outer;
					if (w == 4) break outer;
				}
				seen.push(w);
			}
			trace("labels " + seen.join(","));

			var picked:Array = [];
			for each (current in list) if (current > 2) picked.push(current);
			trace("member " + picked.join(",") + " last " + current);

			var v:Vector.<String> = new Vector.<String>();
			v.push("x");
			v.push("y");
			var joined:String = "";
			for each (var vs:String in v) joined += vs;
			trace("vector " + joined);

			var o:Object = {a: 5, b: 7};
			var total:int = 0;
			for each (var val:int in o) total += val;
			trace("object values " + total);

			var lines:int = 0;
			for each (var e:int in list)
				lines += e
			trace("no semicolons " + lines)

			// The collection is computed once.
			var queue:Array = [1, 2, 3];
			var drained:Array = [];
			for each (var p:int in queue.splice(0)) drained.push(p);
			queue = [4, 5];
			if (queue.length) for each (var p2:int in queue.splice(0)) drained.push(p2);
			trace("drained " + drained.join(",") + " left " + queue.length + " calls " + countCalls());

			// Numeric loop variables hold numbers.
			var keySum:int = 0;
			for (var ki:int in ["a", "b", "c"]) keySum += ki;
			var lastKey:Number;
			for (lastKey in items) {}
			var texts:Array = [];
			for each (var num:int in ["1", "2.7"]) texts.push(num + 1);
			for each (level in [2.5, 7.9]) {}
			for (at in list) {}
			trace("numeric " + keySum + " " + (lastKey + 1) + " " + texts.join(",") + " members " + level + " " + (at + 1));

			// A getter and a member are read once, whatever the body changes.
			var killed:Array = [];
			for each (var al:int in alive) { killed.push(al); pool[pool.indexOf(al)] = -al; }
			var got:Array = [];
			for each (var pv:int in pool) { pool = []; got.push(pv); }
			trace("getter " + killed.join(",") + " member " + got.join(","));

			var fns:Array = [];
			for each (var m:int in list) fns.push(function():int { return m * 10; });
			trace("closure " + fns[0]());
		}

		private var calls:int = 0;
		private var pool:Array = [1, 2, 3, 4];

		public function get alive():Array
		{
			return pool.filter(function(v:int, ...rest):Boolean { return v > 0; });
		}

		private function parts():Array
		{
			calls++;
			return ["a", "b", "c"];
		}

		private function countCalls():int
		{
			var seen:String = "";
			for each (var part:String in parts()) seen += part;
			return calls;
		}
	}
}
