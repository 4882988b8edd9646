package
{
	// Built-in functions, methods and operators of AS3 in realistic use.
	public class Main
	{
		public static const MAX:int = 10;
		public static const NAME:String = "main";
		private var _v:int = 1;
		public function get v():int { return _v; }
		public function set v(x:int):void { _v = x; trace("set " + x); }
		public var arr:Array = [1, 2, 3];

		public function Main()
		{
			conversionsAndStrings();
			moreBuiltins();
		}

		private function conversionsAndStrings():void
		{
			v += 2;
			trace("v " + v);
			v++;
			trace("v2 " + v);
			this.v *= 2;
			trace("v3 " + v);
			arr[1] += 10;
			arr[0]++;
			trace(arr.join(","));
			var o:Object = {a: 1};
			o.a += 5; o["a"]++;
			trace(o.a);
			trace(Number("3.5") + 1, Number(""), Number(" 12 "), Number("abc"), Number(null), Number(undefined), Number(true));
			trace(String(null), String(undefined), String(12), String(true));
			trace(Boolean(""), Boolean("0"), Boolean(0), Boolean(NaN), Boolean("false"), Boolean(null), Boolean({}));
			var s:String = "Hello, World";
			trace(s.substr(7), s.substr(-5, 3), s.substr(0, -1), s.substring(5, 0), s.slice(-5), s.slice(2, -2));
			trace(s.replace("o", "0"), s.replace(/o/g, "0"), s.split(/,\s*/).join("|"), s.charCodeAt(0), "a".localeCompare("b"));
			trace(s.indexOf("o"), s.lastIndexOf("o"), s.toUpperCase(), s.charAt(4), s.search(/W/), s.match(/l+/g).join(","));
			var people:Array = [{n: "b", a: 30}, {n: "a", a: 5}, {n: "c", a: 100}];
			people.sortOn("a", Array.NUMERIC);
			trace(people.map(function(p:*, i:int, a:Array):String { return p.n; }).join(","));
			people.sortOn("n", Array.DESCENDING);
			trace(people.map(function(p:*, i:int, a:Array):String { return p.n; }).join(","));
			var nums:Array = [10, 9, 100, 1];
			nums.sort(Array.NUMERIC | Array.DESCENDING);
			trace(nums.join(","));
			nums.sort(Array.NUMERIC);
			trace(nums.join(","));
			nums.sort();
			trace(nums.join(","));
			trace(nums.indexOf(100), nums.splice(1, 2).join(","), nums.join(","), nums.concat([7, 8], 9).join(","));
			var vec:Vector.<int> = new <int>[1, 2, 3];
			trace(vec.length, vec.join(","));
			var fv:Vector.<Number> = new Vector.<Number>(3, true);
			trace(fv.length, fv.join(","));
			var sv:Vector.<String> = new Vector.<String>(2);
			trace(sv.join(","), sv[0] == null);
			var re:RegExp = /(\d+)-(\d+)/g;
			var m:Object = re.exec("10-20 30-40");
			trace(m[1], m[2], re.lastIndex, re.global, re.source);
			var re2:RegExp = new RegExp("ab+c", "i");
			trace(re2.test("xABBC"), "aXbX".replace(new RegExp("x", "gi"), "-"));
			var js:String = JSON.stringify({a: [1, 2], b: "x"});
			trace(js, JSON.parse(js).a[1], JSON.parse("[1,2]").length);
			var dt:Date = new Date(2020, 0, 15, 10, 30);
			trace(dt.getFullYear(), dt.month, dt.date, dt.fullYear, dt.hours, dt.day);
			dt.fullYear = 2021; dt.month += 1; trace(dt.fullYear, dt.month, dt.time == dt.getTime());
			trace(sum(1, 2, 3), sum.apply(null, [4, 5]), sum.call(null, 6, 7));
			var u:* = undefined;
			var def:String = u || "dflt";
			trace(def, (null ? 1 : 2), typeof 1, typeof "s", typeof null, typeof u, typeof {}, typeof sum, typeof true, typeof this);
			trace("a" in {a: 1}, o instanceof Object, arr instanceof Array);
			trace(0xFF, 1e3, 1.5e-2, 0x10 | 0x01, 5 & 3, 5 ^ 3, ~5, -8 >> 1, -8 >>> 28, 1 << 31);
			trace("tab\there", "q\"x\"", 'sq\'', "uni\u00e9", "nl\\n", "\x41");
			var ca:String = "é";
			trace(ca.length, ca.charCodeAt(0));
		}

		private function moreBuiltins():void
		{
			trace(int.MAX_VALUE, int.MIN_VALUE, uint.MAX_VALUE, Number.MAX_VALUE > 1e300, isNaN(Number.NaN));
			trace(String.fromCharCode(72, 105), (255).toString(16), (3.14159).toFixed(2), parseInt("ff", 16), parseFloat("2.5x"));
			trace("a,b,,c".split(",", 2).join("|"), "x-y-z".replace(/-/g, function():String { return "+"; }));
			trace("abc".replace("b", "$&$&"), "Hello".toLowerCase().indexOf("l", 3));
			var arr:Array = [5, 1, 4];
			arr.reverse();
			trace(arr.join(), arr.slice(-2).join("-"), arr.lastIndexOf(5), arr.filter(function(x:*, i:int, a:Array):Boolean { return x > 1; }).join());
			var total:int = 0;
			arr.forEach(function(x:*, i:int, a:Array):void { total += x; });
			trace("total " + total, arr.every(function(x:*, i:int, a:Array):Boolean { return x > 0; }), arr.some(function(x:*, i:int, a:Array):Boolean { return x > 4; }));
			var vec:Vector.<String> = new Vector.<String>();
			vec.push("b", "a");
			vec.sort(function(a:String, b:String):int { return a < b ? -1 : 1; });
			trace(vec.join(), vec.indexOf("b"), vec.concat(new <String>["c"]).length);
			var vi:Vector.<int> = Vector.<int>([3, 1, 2]);
			vi.sort(Array.NUMERIC);
			trace(vi.join());
			var o:Object = {x: 1, y: 2};
			var sum:int = 0;
			for each (var v:int in o) { sum += v; }
			var keys:Array = [];
			for (var k:String in o) { keys.push(k); }
			keys.sort();
			trace(sum, keys.join(), o.hasOwnProperty("x"), o.hasOwnProperty("z"));
			var n:int = 0;
			outer: for (var i:int = 0; i < 5; i++) {
				for (var j:int = 0; j < 5; j++) {
					if (j == 3) continue outer;
					if (i == 3) break outer;
					n++;
				}
			}
			trace("labels " + n);
			var c:int = 0;
			do { c++; } while (c < 3);
			switch (c) { case 3: trace("three"); case 4: trace("fall"); break; default: trace("no"); }
			trace(MAX * 2, NAME + "!", Main.MAX);
			var undef:*;
			trace(undef === undefined, void 0, null == undefined, null === undefined);
			trace(1 / 3 * 3 == 1, 0.1 + 0.2, 7 % -3, -7 % 3, Math.round(-2.5), Math.round(2.5));
			var str:String = "5";
			trace(str + 1, str - 1, str * "2", "10" > "9", 10 > 9, "b" > "a");
			var bits:uint = 0xFF00FF00;
			trace(bits >>> 24, (bits >> 24), bits & 0xFF00, ~bits >>> 0);
			var col:uint = 0xAABBCC;
			var r:uint = (col >> 16) & 0xFF, g:uint = (col >> 8) & 0xFF, b:uint = col & 0xFF;
			trace(r, g, b, (r << 16 | g << 8 | b) == col);
			trace(Math.max(1, 5, 3), Math.min(), Math.abs(-4), Math.sqrt(16), Math.pow(2, 10), Math.PI > 3);
			var s2:String = null;
			trace("null concat " + s2, s2 == null);
			var any:Object = 5, big:Number = 3000000000;
			trace(any as String, any as int, any as Number, NAME as String, big is int, big is uint, big as int, 2.5 as int);
			var e:Error = new Error("bad");
			trace(e.message, e.name);
			for (var t:int = 0; t < 3; t++)
			{
				try
				{
					if (t == 0) throw new ArgumentError("arg");
					if (t == 1) throw new RangeError("range");
					throw new Error("plain");
				}
				catch (err:ArgumentError) { trace("argument " + err.message + " " + (err is Error) + " " + err.name); }
				catch (other:RangeError) { trace("range " + other.message); }
				catch (last:Error) { trace("error " + last.message); }
				finally { trace("finally " + t); }
			}
		}

		private function sum(...args):int
		{
			var t:int = 0;
			for each (var a:int in args) { t += a; }
			trace("args " + arguments.length);
			return t;
		}
	}
}
