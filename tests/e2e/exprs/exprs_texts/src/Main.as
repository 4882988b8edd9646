package {
	import t.Plain;
	import t.Named;
	import t.SubNamed;
	import t.SubPlain;

	public class Main {
		public function Main() {
			// Instances of classes without a toString of their own, their
			// subclasses, a class with one and its subclass.
			var p:Plain = new Plain();
			var sp:SubPlain = new SubPlain();
			var o:Object = sp;
			trace(String(p), "" + p, p.toString(), String(sp), o.toString(), [p, sp].join(","));
			trace(String(new Named()), "" + new SubNamed(), String(new Local()), "" + new Local());
			// Classes, interfaces and the host's classes.
			trace(String(Plain), "" + SubPlain, Named.toString(), String(Local));
			trace("" + String, String(Number), "" + int, "" + uint, "" + Array, "" + Object, "" + Boolean);
			trace("" + Date, "" + RegExp, "" + Error, "" + TypeError, "" + ArgumentError, "" + Function);
			var k:Class = SubPlain;
			trace(String(k), String(new k()));

			// RegExp flags that are null or undefined are none.
			var none:String = null;
			var ic:Boolean = false;
			var rows:Array = [new RegExp("ab", null), new RegExp("ab", undefined), new RegExp("ab", none),
				new RegExp("ab", ic ? "i" : null), new RegExp("ab", !ic ? "i" : null), new RegExp("ab", "g"),
				new RegExp("ab")];
			var out:Array = [];
			for each (var r:RegExp in rows) out.push(r.test("xABy") + "/" + r.test("xaby") + "/" + r.global);
			trace(out.join(" "));
			trace(new RegExp("a.c", null).exec("zabc")[0], "A-b".replace(new RegExp("[a-z]", none), "*"));

			// A function's length leaves out its rest parameter.
			var fe:Function = function(a:int, ...rest):int { return rest.length; };
			function named(a:int, b:int, ...more):String { return a + b + ":" + more.join(""); }
			trace(twoAndRest.length, onlyRest.length, fe.length, named.length);
			trace(twoAndRest(1, "2", 3, 4), onlyRest(), onlyRest(7, 8), fe(1, 2, 3), named(1, 2, "x", "y"));
		}
		private function twoAndRest(a:int, b:String, ...rest):String { return a + b + "|" + rest.join(","); }
		private function onlyRest(...values):int { return values.length; }
	}
}

class Local {}
