package
{
	import ns.Base;
	import ns.Derived;

	public class Main
	{
		public static var counter:int = 0;
		public static const START:int = init();

		private static function init():int { return 7; }

		public function Main()
		{
			var d:Derived = new Derived();
			d.bump();
			trace(d.v, d.label, d.info());
			trace(Derived.staticInfo(), Base.level);
			trace(String(d));
			var b:Base = d;
			b.v = 2;
			trace(b.v, b.label);
			trace(START, counter);
			counter += 2;
			Main.counter++;
			trace(counter, Main.counter);
			tick(); tick();
			trace(counter);
			trace(sum(), sum(5), sum(5, 6));
		}

		private static function tick():void { counter++; }

		private function sum(a:int = START, b:int = Base.level):int { return a + b; }
	}
}
