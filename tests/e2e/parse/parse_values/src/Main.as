package {
  import pk.pf;
  public class Main {
    private var cf:Function = function():int { return 1; }, cg:int = 2;
    public static var sf:Function = function():int { return 1; }, sg:int = 2;
    public static var sn:int = 1 + function():int { return 6; }() * 2;
    private var cn:int = 1 + function():int { return 6; }();
    private var mf:Function = cn > 0 ? function():int { return 1; } : function():int { return 2; };
    private var ms:String = function():String { return "a"; }.call(this) + "b";
    public function Main() {
      var f:Function = function():int { return 10; }, g:int = 20;
      trace(f(), g);
      var n:int = 1 + function():int { return 6; }();
      trace(n);
      var m:int = function(a:int):int { return a * 2; }(4) * 3, k:int = 5;
      trace(m, k);
      trace(cf(), cg, cn, sf(), sg, sn);
      var lf:Function = cn < 0 ? function():int { return 1; } : function():int { return 2; };
      trace(mf(), ms, lf());
      var h:Function = function():Function {
        var inner:Function = function(a:int):int { return a + 1; }, base:int = 100;
        return function():int { return inner(base); };
      }
      var after:int = h()()
      trace(after);
      var p:int = 2 * function():int { return 3; }() + function():int { return 4; }(), q:Number = 0.5;
      trace(p, q, pf);
      var ff:Function = function():void {}
      ff();
      var c:Class = Vector.<int>;
      var v:* = new c();
      v.push(3);
      trace(v.length, c == Vector.<int>);
      var cs:Array = [Vector.<String>, Vector.<int>];
      trace(cs.length);
      var o:Object = v;
      var w:Vector.<int> = o as Vector.<int>;
      trace(w != null, o is Vector.<int>, Vector.<int>([4.5, 2]).join(), new Vector.<int>(2).length);
      var vv:Vector.<Vector.<int>> = new Vector.<Vector.<int>>();
      vv.push(new <int>[1]);
      trace(vv.length, vv[0] is Vector.<int>);
    }
  }
}
