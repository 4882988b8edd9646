package vm
{
	public class Machine
	{
		private var code:Vector.<int>;
		private var stack:Vector.<int> = new Vector.<int>();
		private var frames:Vector.<Frame> = new Vector.<Frame>();
		public var out:Array = [];
		public var steps:uint;
		public var maxDepth:int;
		private var limit:int;

		public function Machine(code:Vector.<int>, limit:int = 10000)
		{
			this.code = code;
			this.limit = limit;
		}

		private function pop():int
		{
			if (stack.length == 0) throw new VMError("stack underflow", -1);
			return stack.pop();
		}

		public function run(entry:int = 0):int
		{
			var pc:int = entry;
			var a:int, b:int;
			var f:Frame = new Frame(-1, 0);
			frames.push(f);
			steps = 0;
			loop: while (true)
			{
				if (++steps > limit) throw new VMError("step limit", pc);
				var op:int = code[pc++];
				switch (op)
				{
					case Op.PUSH:
						stack.push(code[pc++]);
						break;
					case Op.ADD:
						b = pop(); a = pop();
						stack.push(a + b);
						break;
					case Op.SUB:
						b = pop(); a = pop();
						stack.push(a - b);
						break;
					case Op.MUL:
						b = pop(); a = pop();
						stack.push(a * b);
						break;
					case Op.DIV:
						b = pop(); a = pop();
						if (b == 0) throw new VMError("divide by zero", pc - 1);
						stack.push(a / b);
						break;
					case Op.MOD:
						b = pop(); a = pop();
						stack.push(a % b);
						break;
					case Op.DUP:
						a = pop();
						stack.push(a, a);
						break;
					case Op.SWAP:
						b = pop(); a = pop();
						stack.push(b);
						stack.push(a);
						break;
					case Op.JMP:
						pc = code[pc];
						continue loop;
					case Op.JZ:
						a = pop();
						if (a == 0) { pc = code[pc]; continue loop; }
						pc++;
						break;
					case Op.LT:
						b = pop(); a = pop();
						stack.push(a < b ? 1 : 0);
						break;
					case Op.NEG:
						stack.push(-pop());
						break;
					case Op.SHL:
						b = pop(); a = pop();
						stack.push(a << b);
						break;
					case Op.SHR:
						b = pop(); a = pop();
						stack.push(a >> b);
						break;
					case Op.USHR:
						b = pop(); a = pop();
						stack.push(a >>> b);
						break;
					case Op.AND:
						b = pop(); a = pop();
						stack.push(a & b);
						break;
					case Op.LOAD:
						stack.push(f.locals[code[pc++]]);
						break;
					case Op.STORE:
						f.locals[code[pc++]] = pop();
						break;
					case Op.ARG:
						// copy n values from the stack into the new frame's locals
						a = code[pc++];
						for (var i:int = a - 1; i >= 0; i--) f.locals[i] = pop();
						break;
					case Op.CALL:
						f = new Frame(pc + 1, stack.length);
						frames.push(f);
						if (frames.length > maxDepth) maxDepth = frames.length;
						pc = code[pc];
						continue loop;
					case Op.RET:
						var done:Frame = frames.pop();
						if (done.ret < 0) break loop;
						f = frames[frames.length - 1];
						pc = done.ret;
						break;
					case Op.PRINT:
						out.push(pop());
						break;
					case Op.HALT:
						break loop;
					default:
						throw new VMError("bad opcode " + op, pc - 1);
				}
			}
			return stack.length ? stack[stack.length - 1] : 0;
		}

		public function get depth():int { return stack.length; }
	}
}
