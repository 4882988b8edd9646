package vm
{
	internal class Frame
	{
		public var ret:int;
		public var base:int;
		public var locals:Vector.<int>;

		public function Frame(ret:int, base:int)
		{
			this.ret = ret;
			this.base = base;
			locals = new Vector.<int>(4, true);
		}
	}
}
