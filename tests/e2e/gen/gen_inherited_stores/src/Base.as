package
{
	public class Base
	{
		public var count:int;
		public var mask:uint;
		public var ratio:Number = 1;
		public var on:Boolean;
		public function Base() {}
		public function get level():int { return count; }
		public function set level(v:int):void { count = v; }
	}
}
