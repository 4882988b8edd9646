package g
{
	public class Second
	{
		public static var table:Object = {name: "second", other: First.table};
		public static const LABEL:String = "S";
		public static var size:int = First.LABEL.length;
	}
}
