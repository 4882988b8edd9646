package
{
	import a.Thing;
	import a.Other;

	public class Main
	{
		public function Main()
		{
			trace(new Thing().value(), new Other().value());
			trace(helper(2), Tool.run(3), LIMIT);
			trace(valueOf(), toString());
			var m:Monster = new Monster();
			trace(m.name, m.length, m.constructorArg, Monster.prototypeCount);
		}

		public function toString():String { return "Main!"; }
		public function valueOf():Object { return 42; }
	}
}

const LIMIT:int = 5;

function helper(n:int):int { return n * LIMIT; }

class Tool
{
	public static function run(n:int):int { return helper(n) + 1; }
}

class Monster
{
	public var name:String = "orc";
	public var length:int = 3;
	public var constructorArg:String;
	public static var prototypeCount:int = 9;
	public function Monster(a:String = "dflt") { constructorArg = a; }
}
