package
{
	import a.Alpha;
	import a.Beta;

	public class Main
	{
		private static var instance:Main;
		private static const TAG:String = "main";
		private var items:Array = [];

		public function Main()
		{
			instance = this;
			trace(Alpha.names.join(","), Alpha.greet(), Beta.fromAlpha, Alpha.beta.made, Beta.count);
			var p:Part = new Part("wheel");
			trace(p.describe());
			trace(Part.total, Part.owner == this);
			var q:Part = Part.make("door");
			trace(q.describe(), Part.total, items.length);
			trace(new Sub("x").describe());
			trace(String(new Fault("oops")));
		}

		public static function get current():Main { return instance; }
		public function register(p:Part):void { items.push(p); }
		internal static function tagged(s:String):String { return TAG + ":" + s; }
	}
}

class Part
{
	public static var total:int = 0;
	public static var owner:Main;
	protected var name:String;

	public function Part(name:String)
	{
		this.name = name;
		total++;
		owner = Main.current;
		owner.register(this);
	}

	public function describe():String { return Main.tagged(name) + " #" + total; }
	public static function make(n:String):Part { return new Part(n); }
}

class Sub extends Part
{
	public function Sub(n:String) { super(n + "-sub"); }
	override public function describe():String { return "sub " + super.describe() + " " + name + " " + total; }
}

class Fault extends Error
{
	public function Fault(m:String) { super(m); }
	override public function toString():String { return "Fault<" + super.toString() + ">"; }
}
