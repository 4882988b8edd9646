package
{
	import util.Tool;

	public class Main extends Animal
	{
		public static var kind:String = "main-static";
		public static var shared:int = 100;
		private var secret:String = "main-secret";
		public var level:int = 50;
		public var count:int = 10;
		public var total:Number = 1.5;
		public var label:String = "member-label";
		public var name:String = "m-name";
		public var length:int = 3;
		public var window:String = "m-window";
		public var document:String = "m-doc";
		public var top:int = 5;
		public var self:String = "m-self";
		public var event:String = "m-event";
		public var parent:String = "m-parent";
		public var constructor:String = "m-constructor";
		public var prototype:String = "m-prototype";

		public function Main()
		{
			sound = "woof";
			trace(secret, animalSecret(), level, Animal.level, kind, Animal.kind, create(), describe());
			trace(params(7, "p"), Main.statics("s"), useBefore());
			trace(blockVar(), localFn(), paramMethod(function():String { return "passed"; }));
			trace(nested(), deep(), laterInClosure(), counter()(), counter()());
			trace(loopClosures(10).join(","), forVar());
			trace(globals());
			trace(name, length, window, document, top, self, event, parent, constructor, prototype);
			name = "n2"; length += 1; window = "w2"; top++;
			trace(name, length, window, top, args(1, 2, 3), packageLocal());
		}

		public function helper():String { return "member-helper"; }

		private function params(count:int, kind:String):String
		{
			var f:Function = function():String { return sound + "," + secret + "," + level; };
			return count + "," + this.count + "," + kind + "," + Main.kind + "," + f();
		}

		public static function statics(shared:String):String
		{
			var kind:String = "local-kind";
			return shared + "," + Main.shared + "," + kind + "," + Main.kind;
		}

		// Before its declaration the name is the member's; the local holds
		// the name from its declaration on.
		private function useBefore():String
		{
			total = 2.5;
			var r:String = String(total);
			var total:Number = 7;
			return r + "," + total + "," + this.total;
		}

		private function blockVar():String
		{
			if (count > 0) {
				var label:String = "block-label";
			}
			return label + "," + this.label;
		}

		private function localFn():String
		{
			function helper():String { return "local-helper"; }
			return helper() + "," + this.helper();
		}

		private function paramMethod(helper:Function):String
		{
			return helper() + "," + this.helper();
		}

		private function nested():String
		{
			var count:int = 1;
			var f:Function = function():int { return count + 1; };
			var g:Function = function(count:int):int { var level:int = count * 3; return level; };
			return f() + "," + g(2) + "," + this.count + "," + level;
		}

		private function deep():int
		{
			var f:Function = function():Function {
				return function():int { return count + length; };
			};
			return f()();
		}

		private function laterInClosure():String
		{
			var f:Function = function():String { return label; };
			var label:String = "late-local";
			return f();
		}

		private function counter():Function
		{
			var n:int = 0;
			return function():int { n++; count++; return n * 100 + count; };
		}

		// One variable for the whole function: every closure sees its last value.
		private function loopClosures(base:int):Array
		{
			var fs:Array = [];
			for (var i:int = 0; i < 3; i++) {
				var k:int = i;
				fs.push(function():int { return base + k + i; });
			}
			var out:Array = [];
			for (var j:int = 0; j < fs.length; j++) out.push(fs[j]());
			return out;
		}

		private function forVar():String
		{
			for (var count:int = 0; count < 3; count++) {}
			return count + "," + this.count;
		}

		private function globals():String
		{
			var name:String = "local-name";
			var length:int = 4;
			var self:String = "s";
			var window:String = "w";
			var document:String = "d";
			var top:int = 8;
			var event:String = "ev";
			var parent:String = "p";
			return [name, length, self, window, document, top, event, parent, this.name, this.length].join(",");
		}

		private function args(a:int, b:int, c:int):String
		{
			var f:Function = function():int { return arguments.length; };
			return a + "," + arguments.length + "," + f(1, 2);
		}

		private function packageLocal():String
		{
			var util:String = "local-util";
			var Animal:int = 3;
			return util + "," + Animal + "," + Tool.level;
		}
	}
}
