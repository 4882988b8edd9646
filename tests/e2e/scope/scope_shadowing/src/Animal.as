package
{
	public class Animal
	{
		private var secret:String = "animal-secret";
		public static var kind:String = "animal-static";
		public static var level:int = 1;
		protected var sound:String = "...";
		public static function create():String { return "Animal.create"; }
		public function animalSecret():String { return secret; }
		public function describe():String { return "animal " + kind; }
	}
}
