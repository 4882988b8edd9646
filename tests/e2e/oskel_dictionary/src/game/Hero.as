package game {
	public class Hero extends Unit {
		public function Hero(name:String) { super(name, 100, "blue"); }
	}
}
