package
{
	public class Base
	{
		public var fu:uint;
		public var fi:int;
		protected var fn:Number = 0;
		protected var fs:String;
		protected var fb:Boolean;
	}
}
