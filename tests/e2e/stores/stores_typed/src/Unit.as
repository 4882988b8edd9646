package
{
	public class Unit
	{
		public var hp:int;
		public var name:String;
		public var speed:Number = 0;
		public var on:Boolean;
	}
}
