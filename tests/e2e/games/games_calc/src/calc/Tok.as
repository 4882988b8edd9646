package calc
{
	public class Tok
	{
		public var kind:TokenKind;
		public var text:String;
		public var pos:int;

		public function Tok(kind:TokenKind, text:String, pos:int)
		{
			this.kind = kind;
			this.text = text;
			this.pos = pos;
		}

		public function get number():Number { return parseFloat(text); }

		public function toString():String
		{
			return kind == TokenKind.END ? "<end>" : kind + "(" + text + ")";
		}
	}
}
