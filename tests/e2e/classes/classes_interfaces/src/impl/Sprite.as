package impl
{
	import core.IRenderable;
	import core.Space;

	use namespace Space;

	public class Sprite implements IRenderable
	{
		public var t:Number = 0;
		Space var hidden:String = "ns-var";

		public function update(dt:Number):void { t += dt; }
		public function render():String { return "sprite@" + t; }

		Space function secret():String { return "ns-fn " + hidden; }
		public function reveal():String { return secret(); }
	}
}
