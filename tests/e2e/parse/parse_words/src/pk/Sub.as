package pk {
  public final class Sub extends Base {
    override public function get override():int { return super.override + 1; }
    override public function static():String { return "sub " + super.static(); }
    public function Sub() { super(); }
  }
}
