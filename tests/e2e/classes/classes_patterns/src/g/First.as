package g
{
	public class First
	{
		public static var table:Object = {name: "first", other: Second.table};
		public static const LABEL:String = "F" + Second.LABEL;
	}
}
