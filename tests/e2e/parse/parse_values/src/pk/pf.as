package pk {
  public const pf:int = 1 + function():int { return 41; }();
}
