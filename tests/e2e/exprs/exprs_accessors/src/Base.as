package
{
	public class Base
	{
		public var raw:int = 0;
		public function get level():int { return raw; }
		public function set level(v:int):void { raw = v; }
	}
}
