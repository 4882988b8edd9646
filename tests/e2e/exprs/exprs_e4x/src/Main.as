package
{
	public class Main
	{
		public var tag:String = "b";
		public var count:int = 0;

		public function Main()
		{
			var x:XML = new XML('<r><i n="1"><n>1</n><t>a</t></i><i n="2"><n>2</n><t>b</t></i><j><n>3</n></j></r>');
			var kids:XMLList = x.children();
			// Names that nothing binds are the element's: name(), n, t, @n.
			trace(kids.(name() == "i" || name() == "j").length(), String(kids.(name() == "j").n));
			trace(String(x.i.(n == "1").t), x.i.(@n == "1" || @n == "2").length(), String(x.i.(@n == "2").t));
			// The host's hasOwnProperty is the element's too.
			trace(String(kids.(hasOwnProperty("t") && t == "a").n), kids.(hasOwnProperty("t")).length());
			// Members, locals and parameters of the enclosing code keep theirs.
			var want:String = "2";
			trace(String(x.i.(t == tag).n), String(x.i.(n == want).t), pick(x, "1"), String(x.i.(this.tag == t).n));
			// The predicate runs once per element.
			var y:Object = {t: 0};
			trace(x.i.(y.t++, 0).length(), y.t);
			x.i.(count++ >= 0);
			trace(count);
			// An XML is a list of itself; filters nest.
			trace(x.(name() == "r").length(), String(x.i.(t.(text() == "a").length() == 1).n));
			// After ( ) and [ ] groups.
			trace(x.children()[0].(n == "1").length(), String(x.i[1]..n), x.children()[0].*.length());
			trace(String(x.children()..n), x.(name() == "r").children().*.length());
			trace(later(x).length());
			// Anything but XML is a TypeError.
			var o:Object = {a: 1};
			try {
				o.(a == 1);
			} catch (e:TypeError) {
				trace("TypeError", e.errorID);
			}
			var none:XML = null;
			try {
				none.(n == 1);
			} catch (e:TypeError) {
				trace("TypeError", e.errorID);
			}
			try {
				[1, 2].(a == 1);
			} catch (e:TypeError) {
				trace("TypeError", e.errorID);
			}
		}

		private function pick(x:XML, key:String):String
		{
			return String(x.i.(n == key).t);
		}

		// A filter in code that never runs does not stop the module.
		private function later(x:XML):XMLList
		{
			if (x == null) return x.i.(name() == "never" && n > 2);
			return x.j.(n != "0");
		}
	}
}
