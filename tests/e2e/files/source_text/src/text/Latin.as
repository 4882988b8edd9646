package text {
	// Latin-1 bytes, not UTF-8.
	public class Latin {
		public function describe():String {
			var s:String = "café";
			var list:Array = ["é", ('é')];
			return s.length + "," + list.length + "," + list[1].length;
		}
	}
}
