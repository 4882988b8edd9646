package calc
{
	public class TokenKind
	{
		public static const NUM:TokenKind = new TokenKind("NUM", 0);
		public static const IDENT:TokenKind = new TokenKind("IDENT", 0);
		public static const OP:TokenKind = new TokenKind("OP", 0);
		public static const LPAREN:TokenKind = new TokenKind("LPAREN", 0);
		public static const RPAREN:TokenKind = new TokenKind("RPAREN", 0);
		public static const COMMA:TokenKind = new TokenKind("COMMA", 0);
		public static const END:TokenKind = new TokenKind("END", 0);

		private static var _byChar:Object;

		public var label:String;
		public var prec:int;

		public function TokenKind(label:String, prec:int)
		{
			this.label = label;
			this.prec = prec;
		}

		public static function forChar(c:String):TokenKind
		{
			if (!_byChar)
			{
				_byChar = {};
				_byChar["("] = LPAREN;
				_byChar[")"] = RPAREN;
				_byChar[","] = COMMA;
				for each (var op:String in "+ - * / % ^ & |".split(" ")) _byChar[op] = OP;
			}
			return _byChar[c];
		}

		public function toString():String { return label; }
	}
}
