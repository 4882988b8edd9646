package calc
{
	public class Lexer
	{
		private var _src:String;
		private var _i:int = 0;

		public function Lexer(src:String)
		{
			_src = src;
		}

		private static function isDigit(c:int):Boolean { return c >= 48 && c <= 57; }
		private static function isAlpha(c:int):Boolean
		{
			return (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c == 95;
		}

		public function tokens():Vector.<Tok>
		{
			var out:Vector.<Tok> = new Vector.<Tok>();
			while (true)
			{
				var t:Tok = next();
				out.push(t);
				if (t.kind == TokenKind.END) break;
			}
			return out;
		}

		public function next():Tok
		{
			while (_i < _src.length && _src.charAt(_i) == " ") _i++;
			if (_i >= _src.length) return new Tok(TokenKind.END, "", _i);
			var start:int = _i;
			var c:int = _src.charCodeAt(_i);
			if (isDigit(c) || c == 46)
			{
				var dot:Boolean = false;
				do
				{
					if (c == 46)
					{
						if (dot) throw new ParseError("second dot", _i);
						dot = true;
					}
					_i++;
					c = _i < _src.length ? _src.charCodeAt(_i) : 0;
				}
				while (isDigit(c) || c == 46);
				return new Tok(TokenKind.NUM, _src.substring(start, _i), start);
			}
			if (isAlpha(c))
			{
				while (_i < _src.length && (isAlpha(_src.charCodeAt(_i)) || isDigit(_src.charCodeAt(_i)))) _i++;
				return new Tok(TokenKind.IDENT, _src.slice(start, _i), start);
			}
			var ch:String = _src.charAt(_i++);
			var kind:TokenKind = TokenKind.forChar(ch);
			if (kind == null) throw new ParseError("bad char '" + ch + "'", start);
			return new Tok(kind, ch, start);
		}
	}
}
