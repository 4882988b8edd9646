package
{
	import util.limit;

	public class Main extends Base
	{
		public static var S:int = 5;
		public var tag:String = "member";
		public var total:Number = 1.5;
		public var any:*;
		public var obj:Object;
		public static var anyStatic:*;
		public static var list:Array;

		public function Main()
		{
			trace(hash(), statics(), packaged());
			trace(ownLocal(), closureLater(), redeclared(), dotted());
			trace(fnValue(), sameStatement(), nestedOwn());
			trace(each(), forIn(), caught(), inLoop());
			trace(opt(), opt(7), opt(null, "s"), opt(undefined));
			locals();
			trace(any === undefined, obj === null, anyStatic === undefined, list === null);
		}

		// The SHA-256 form: the member array is read, then a local h declared.
		private function hash():String
		{
			var a:uint = h[0];
			var g:uint = h[6];
			var h:uint = h[7];
			h += 1;
			return a + "," + g + "," + h;
		}

		private function statics():String
		{
			var before:int = S;
			var S:int = S * 2;
			return before + "," + S + "," + Main.S;
		}

		private function packaged():String
		{
			var was:int = limit;
			var limit:int = limit + 2;
			return was + "," + limit;
		}

		// No outer name: the read is the local's own, not yet set.
		private function ownLocal():String
		{
			var unset:Boolean = q == null;
			var q:String = "q";
			return unset + "," + q;
		}

		// A function value reads its names when it runs: the later local.
		private function closureLater():String
		{
			var f:Function = function():String { return tag; };
			var tag:String = "local";
			return f() + "," + this.tag;
		}

		private function redeclared():String
		{
			var r:String = tag;
			var tag:String = "one";
			r += "," + tag;
			var tag:String = "two";
			return r + "," + tag;
		}

		private function dotted():String
		{
			var n:int = h.length;
			var h:String = "abc";
			return n + "," + h.length;
		}

		private function fnValue():String
		{
			var parts:Array = [1, 2];
			var out:Array = parts.map(tag2);
			var tag2:Function = function(v:*, i:int, a:Array):String { return "L" + v; };
			return out.join("") + "," + parts.map(tag2).join("");
		}

		public function tag2(v:*, i:int, a:Array):String { return "M" + v; }

		private function sameStatement():String
		{
			var total:Number = total + 1, copy:Number = total;
			return total + "," + copy + "," + this.total;
		}

		// Inside a nested function, before its own var: the outer local.
		private function nestedOwn():String
		{
			var tag:String = "outer";
			var f:Function = function():String {
				var r:String = tag;
				var tag:String = "inner";
				return r + "," + tag;
			};
			return f();
		}

		private function each():String
		{
			var first:int = h[0];
			var out:String = "";
			for each (var h:int in this.h.slice(0, 2)) out += h + ";";
			return first + ":" + out + h;
		}

		private function forIn():String
		{
			var was:String = tag;
			var keys:Array = [];
			for (var tag:String in {a: 1}) keys.push(tag);
			return was + ":" + keys + ":" + tag;
		}

		private function caught():String
		{
			var r:String = tag;
			try {
				throw new Error("thrown");
			} catch (tag:Error) {
				r += "," + tag.message;
			}
			var tag:String = "local";
			return r + "," + tag;
		}

		// Each pass reads the member: the read stands before the var.
		private function inLoop():String
		{
			var s:String = "";
			for (var i:int = 0; i < 2; i++) {
				s += tag + i;
				var tag:String = "L";
			}
			return s + "," + tag;
		}

		private function opt(x:Object = null, s:String = null, n:Number = 2):String
		{
			return (x === null) + " " + x + " " + (s === null) + " " + ("" + s) + " " + n;
		}

		private function locals():void
		{
			var s:String, o:Object, a:Array, m:Main, v:Vector.<int>, f:Function, d:Date;
			var n:Number, i:int, b:Boolean, u:*, w;
			trace(s, o, a, m, v, f, d, n, i, b, u, w);
			trace("" + s, s === null, u === undefined);
			for (var k:int = 0; k < 3; k++) {
				var kept:String;
				trace(k, kept);
				kept = "set" + k;
			}
		}
	}
}
