package game {
	public class Hero extends Unit {
		public function Hero(name:String) { super(name, 100, "blue"); }
		// An inherited Dictionary member, with and without this.
		public function mark(a:Object, b:Object):String {
			this.marks[a] = 1; marks[b] = 10;
			marks[a] += 2; this.marks[b]++;
			return marks[a] + "," + this.marks[b] + "," + (a in this.marks) + "," + (this in marks);
		}
	}
}
