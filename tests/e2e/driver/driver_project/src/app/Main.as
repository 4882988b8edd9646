package app {
    import game.Entity; import game.Hero;
    import game.ui.Panel;
    import util.MathUtil;
    public class Main {
        private static function greet(who:String, times:int = 1):String { var r:String = ""; for (var i:int = 0; i < times; i++) r += who; return r; }
        public function Main() {
            var h:Hero = new Hero("hero"); h.boost = 1; var e:Entity = h;
            trace(e.describe());
            var p:Panel = new Panel();
            p.add(e);
            trace(p.count);
            trace(MathUtil.clamp(15, 0, 10));
            CONFIG::debug {
                trace("debug on");
            }
            CONFIG::release {
                trace("release on");
            }
            var o:Object = p;
            if (o is Panel) trace("is panel");
            var q:Panel = o as Panel;
            trace(q != null);
            var list:Vector.<Entity> = new Vector.<Entity>();
            list.push(e);
            for each (var it:Entity in list) { trace(it.name); }
            var sum:Function = function(...nums):Number { var t:Number = 0; for (var i:int = 0; i < nums.length; i++) t += nums[i]; return t; };
            trace(sum(1, 2, 3), Hero.total, Hero.nameCount, greet("x"), greet("y", 2));
            var map:Object = {a: 1, b: "two"};
            for (var k:String in map) trace(k);
        }
    }
}
