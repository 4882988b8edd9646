package calc
{
	public class BinOp extends Node
	{
		public static const PREC:Object = {"|": 1, "&": 2, "+": 3, "-": 3, "*": 4, "/": 4, "%": 4, "^": 5};
		public var op:String;
		public var left:Node;
		public var right:Node;

		public function BinOp(op:String, left:Node, right:Node)
		{
			this.op = op;
			this.left = left;
			this.right = right;
		}

		override public function eval(env:Env):Number
		{
			var a:Number = left.eval(env), b:Number = right.eval(env);
			switch (op)
			{
				case "+": return a + b;
				case "-": return a - b;
				case "*": return a * b;
				case "/":
					if (b == 0) throw new EvalError("division by zero");
					return a / b;
				case "%": return a % b;
				case "^": return Math.pow(a, b);
				case "&": return int(a) & int(b);
				case "|": return int(a) | int(b);
				default:
					throw new EvalError("op " + op);
			}
		}

		override public function show():String { return "(" + left.show() + " " + op + " " + right.show() + ")"; }
		override public function get depth():int { return 1 + Math.max(left.depth, right.depth); }
	}
}
