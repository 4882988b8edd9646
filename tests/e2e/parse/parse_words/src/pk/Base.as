package pk {
  public dynamic class Base {
    public static var final:int = 3;
    public var dynamic:Boolean = true;
    protected var native:String = "nat";
    public static const namespace:String = "ns";
    public function get override():int { return 11; }
    public function set override(v:int):void { trace("set override", v); }
    public function static():String { return "static()"; }
    public function include(x:int):int { return x + 1; }
    public function get(k:String):String { return "get " + k; }
    public function set(k:String, v:int):void { trace("set", k, v); }
    public function each(f:Function):void { f(1); f(2); }
    public function Base() {}
  }
}
