package vm
{
	public final class Op
	{
		public static const PUSH:int = 1;
		public static const ADD:int = 2;
		public static const SUB:int = 3;
		public static const MUL:int = 4;
		public static const DIV:int = 5;
		public static const MOD:int = 6;
		public static const DUP:int = 7;
		public static const SWAP:int = 8;
		public static const JMP:int = 9;
		public static const JZ:int = 10;
		public static const CALL:int = 11;
		public static const RET:int = 12;
		public static const LOAD:int = 13;
		public static const STORE:int = 14;
		public static const PRINT:int = 15;
		public static const HALT:int = 16;
		public static const LT:int = 17;
		public static const NEG:int = 18;
		public static const SHL:int = 19;
		public static const SHR:int = 20;
		public static const USHR:int = 21;
		public static const AND:int = 22;
		public static const ARG:int = 23;

		public static const NAMES:Array = ["?", "push", "add", "sub", "mul", "div", "mod", "dup", "swap", "jmp", "jz",
			"call", "ret", "load", "store", "print", "halt", "lt", "neg", "shl", "shr", "ushr", "and", "arg"];

		public static function hasOperand(op:int):Boolean
		{
			switch (op)
			{
				case PUSH:
				case JMP:
				case JZ:
				case LOAD:
				case STORE:
				case ARG:
					return true;
				case CALL:
					return true;
				default:
					return false;
			}
		}
	}
}
