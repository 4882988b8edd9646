package vm
{
	public class VMError extends Error
	{
		public var pc:int;

		public function VMError(msg:String, pc:int)
		{
			super(msg + " at " + pc);
			this.pc = pc;
		}
	}
}
