package
{
	// Compound assignments and ++/-- on accessors: own, static, super and
	// through other references.
	public class Main extends Base
	{
		private static var _count:int = 0;
		public static function get count():int { return _count; }
		public static function set count(v:int):void { _count = v; }
		override public function get level():int { return super.level + 100; }
		override public function set level(v:int):void { super.level = v * 2; }
		public function Main()
		{
			count += 2;
			count++;
			Main.count *= 3;
			trace("static " + count + " " + _count);
			level += 1;
			trace("level " + level + " " + raw);
			super.level += 1;
			trace("super " + raw);
			++super.level;
			--super.level;
			++super.level;
			trace("prefix " + raw);
			var o:Base = new Base();
			o.level += 5;
			o.level++;
			trace("other " + o.level);
			var list:Array = [o];
			list[0].level -= 2;
			trace("indexed " + o.level);
			var m:Object = {};
			m["k"] ||= 4;
			m["k"] += 1;
			trace("obj " + m.k);
			_count = 10 / 4;
			trace("static var " + _count);
			Main._count = 10 / 4;
			trace("static qualified " + _count);
		}
	}
}
