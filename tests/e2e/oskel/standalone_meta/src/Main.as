package {
  // [Bindable] and [Embed] in a build without the Oskel library.
  public class Main {
    [Bindable]
    public var score:int = 1;
    [Bindable]
    public static var level:int = 2;
    [Bindable] public var title:String;

    [Embed(source="img/logo.png")]
    public static var Logo:Class;
    [Embed(source="movie.swf", symbol="Hero")]
    public var Hero:Class;

    public function Main() {
      trace("start", score, level, title);
      score = 5;
      level = 3;
      title = "t";
      this.title += "x";
      score++;
      level *= 2;
      trace(score, level, title, Main.level);
      var other:Main = this;
      other.score = 9;
      trace(score, other.score);
      trace(Logo == null, Hero == null);
    }
  }
}
