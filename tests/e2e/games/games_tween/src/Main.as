package
{
	import tween.*;
	import ui.*;

	public class Main
	{
		// A precomputed curve, built when the class is initialised.
		private static const CURVE:Array = [];
		{
			var quad:Function = Ease.get("quad");
			for (var i:int = 0; i <= 4; i++) CURVE.push(quad(i / 4));
		}

		private var _frames:int = 0;
		private var _trail:Array = [];

		public function Main()
		{
			trace("eases", Ease.names().join(","), CURVE.join(","));
			var samples:Array = [];
			for each (var n:String in Ease.names())
			{
				var f:Function = Ease.get(n);
				samples.push(n + "=" + [f(0), f(0.25), f(0.5), f(1)].join("/"));
			}
			trace("samples", samples.join(" "));
			try { Ease.get("bounce"); } catch (e:ArgumentError) { trace("ease error", e.message); }

			var panel:Widget = new Widget("panel");
			var ok:Button = new Button("ok");
			var cancel:Button = new Button("cancel", "Cancel");
			var tw:Tweener = new Tweener();
			var self:Main = this;
			tw.to(panel, {x: 100, alpha: 0}, 4, Ease.OUT, function(t:Tween, k:Number):void { self._trail.push(t.prop.charAt(0) + int(k * 100)); })
			  .to(ok, {x: 33}, 3, Ease.IN)
			  .to(cancel, {x: -12, alpha: 2}, 2);
			trace("active", Tween.active, tw.count);
			var left:int;
			do
			{
				left = tw.update();
				_frames++;
				trace("frame", _frames, left, panel.describe(), ok.describe(), cancel.describe());
			}
			while (left > 0 && _frames < 10);
			trace("trail", _trail.join(" "));
			trace("finished", tw.finished.join(","), Tween.active, tw.count);
			trace("changes", panel.changes, ok.changes, cancel.changes, ok.x, cancel.x);

			var counters:Array = [];
			for (var i:int = 0; i < 3; i++)
			{
				var j:int = i * 10;
				counters.push(function():int { return i + j; });
			}
			trace("closures", counters[0](), counters[2]());
			trace("limits", int.MAX_VALUE, int.MIN_VALUE, uint.MAX_VALUE, int.MAX_VALUE + 1, 7 / 2, -7 % 3, 5.5 % 2);
			trace("parse", parseInt("ff", 16), parseInt("12px"), parseFloat("3.5e2"), Number("0x10"), isNaN(Number("abc")), int("42") + 1);
			trace("math", Math.floor(-2.5), Math.round(-2.5), Math.round(2.5), Math.ceil(1.1), Math.abs(-3), Math.min(), Math.max());
			var obj:Object = {a: 1, b: 2, c: 3};
			delete obj.b;
			var ks:Array = [];
			for (var k:String in obj) ks.push(k);
			trace("delete", ks.sort().join(","), "b" in obj, obj.hasOwnProperty("c"));
			var grid:Object = {};
			grid[3] = "three";
			grid["3"] += "!";
			trace("numkey", grid[3], grid["3"]);
			trace("str", "a,b,,c".split(",").length, "Hello".toUpperCase().charCodeAt(1), "x".concat(1, 2), "abcabc".lastIndexOf("b"), "  pad ".length, "tEST".charAt(0).toUpperCase() + "tEST".substr(1).toLowerCase());
			trace("types", typeof 1, typeof "s", typeof null, typeof undefined, typeof {}, typeof panel, panel is Widget, ok is Widget, panel is Button, (ok as Widget).id);
		}
	}
}
