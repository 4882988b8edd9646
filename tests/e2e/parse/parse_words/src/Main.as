package {
  import pk.Base;
  import pk.Sub;

  // Words that AS3 reserves only in declarations, used as names.
  public class Main {
    private var include:Object = {final: 1, dynamic: 2, native: 3, override: 4, static: 5,
                                  namespace: 6, get: 7, set: 8, each: 9, include: 10};

    public function Main() {
      var b:Base = new Sub();
      trace(Base.final, b.dynamic, b.override, b.static(), b.include(1), Base.namespace);
      b.override = 4;
      trace(b.get("k"));
      b.set("k", 2);
      b.each(function(v:int):void { trace("each", v); });

      var dynamic:Boolean = true;
      var final:int = 1;
      var native:String = "n";
      var override:int = 2;
      var static:int = 3;
      var namespace:int = 4;
      var get:int = 5;
      var set:int = 6;
      var each:int = 7;
      trace(dynamic, final, native, override, static, namespace, get, set, each);
      set = 30;
      final++;
      static += override
      trace(set, final, static, dynamic ? namespace : each);
      var o:Object = include;
      trace(o.final, o.dynamic, o.native, o.override, o.static, o.namespace, o.get, o.set, o.each, o.include);
      o.native = "x";
      trace(o.native, "final" in o, o.static is int, o.dynamic as String);
      trace(sum(1, 2));
      set: for (var i:int = 0; i < 3; i++) {
        if (i == 1) break set;
        trace("i", i);
      }
      var list:Array = [1, 2];
      for each (var v:int in list) trace(v * static);

      // a number, blanks, then a method of the number
      trace(5 .toString(2), 255  .toString(16), (7).toString(2), 1.5 .toFixed(2), 0xff .toString(2));
      var s:String = 10
        .toString();
      trace(s + 1);

      // use: a directive only before namespace
      var u:Object = {use: 11};
      trace(u.use, use(2));
    }

    private function use(n:int):int { return n * 21; }

    private function sum(final:int, static:int):int { return final + static; }
  }
}
