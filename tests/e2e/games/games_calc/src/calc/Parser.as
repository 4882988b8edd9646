package calc
{
	/** Precedence climbing over the lexer's tokens. */
	public class Parser
	{
		private var _toks:Vector.<Tok>;
		private var _p:int;

		public static function parse(src:String):Node
		{
			var p:Parser = new Parser(new Lexer(src).tokens());
			var n:Node = p.expr(0);
			if (p.peek.kind != TokenKind.END) throw new ParseError("trailing " + p.peek, p.peek.pos);
			return n;
		}

		public function Parser(toks:Vector.<Tok>)
		{
			_toks = toks;
			_p = 0;
		}

		public function get peek():Tok { return _toks[_p]; }

		private function take(kind:TokenKind = null):Tok
		{
			var t:Tok = _toks[_p];
			if (kind && t.kind !== kind) throw new ParseError("expected " + kind.label + " got " + t, t.pos);
			if (t.kind != TokenKind.END) _p++;
			return t;
		}

		public function expr(minPrec:int):Node
		{
			var left:Node = unary();
			while (true)
			{
				var t:Tok = peek;
				if (t.kind != TokenKind.OP) break;
				var prec:int = BinOp.PREC[t.text];
				if (prec < minPrec) break;
				take();
				// ^ is right-associative
				var right:Node = expr(t.text == "^" ? prec : prec + 1);
				left = new BinOp(t.text, left, right);
			}
			return left;
		}

		private function unary():Node
		{
			var t:Tok = peek;
			if (t.kind == TokenKind.OP && t.text == "-")
			{
				take();
				return new Neg(unary());
			}
			return primary();
		}

		private function primary():Node
		{
			var t:Tok = take();
			switch (t.kind)
			{
				case TokenKind.NUM:
					return new Num(t.number);
				case TokenKind.IDENT:
					if (peek.kind == TokenKind.LPAREN)
					{
						take();
						var args:Array = [];
						if (peek.kind != TokenKind.RPAREN)
						{
							do { args.push(expr(0)); } while (peek.kind == TokenKind.COMMA && take());
						}
						take(TokenKind.RPAREN);
						return new Call(t.text, args);
					}
					return new Ref(t.text);
				case TokenKind.LPAREN:
					var inner:Node = expr(0);
					take(TokenKind.RPAREN);
					return inner;
			}
			throw new ParseError("unexpected " + t, t.pos);
		}
	}
}
