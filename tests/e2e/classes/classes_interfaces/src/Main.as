package
{
	import core.IRenderable;
	import core.IUpdatable;
	import core.Space;
	import impl.Layer;
	import impl.Sprite;

	public class Main
	{
		public function Main()
		{
			var s:Sprite = new Sprite();
			var l:Layer = new Layer().add(s).add(new Ticker());
			l.update(0.5);
			l.update(1);
			trace(s.render(), s is IRenderable, s is IUpdatable, l is IRenderable, l is IUpdatable);
			var r:IRenderable = s as IRenderable;
			var u:IUpdatable = l as IUpdatable;
			trace(r != null, u != null, (l as IRenderable) == null);
			trace(s.reveal());
			trace(s.Space::secret());
			trace(Ticker.ticks);
			var arr:Array = [s, l, 5, "x", null];
			var n:int = 0;
			for each (var o:Object in arr) { if (o is IUpdatable) n++; }
			trace("updatables " + n);
		}
	}
}
import core.IUpdatable;

class Ticker implements IUpdatable
{
	public static var ticks:int = 0;
	public function update(dt:Number):void { ticks++; }
}
