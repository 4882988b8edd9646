package vm
{
	public class Assembler
	{
		private var labels:Object = {};
		private var fixups:Array = [];

		public function assemble(src:String):Vector.<int>
		{
			var code:Vector.<int> = new Vector.<int>();
			labels = {};
			fixups.length = 0;
			var lines:Array = src.split("\n");
			for (var n:int = 0; n < lines.length; n++)
			{
				var line:String = lines[n];
				var cut:int = line.indexOf(";");
				if (cut >= 0) line = line.substr(0, cut);
				line = line.replace(/^\s+|\s+$/g, "");
				if (line.length == 0) continue;
				if (line.charAt(line.length - 1) == ":")
				{
					labels[line.slice(0, -1)] = code.length;
					continue;
				}
				var words:Array = line.split(/\s+/);
				var op:int = Op.NAMES.indexOf(words[0].toLowerCase());
				if (op <= 0) throw new VMError("unknown word " + words[0], n + 1);
				code.push(op);
				if (Op.hasOperand(op))
				{
					var arg:String = words[1];
					if (/^-?\d+$/.test(arg)) code.push(parseInt(arg));
					else if (arg.indexOf("0x") == 0) code.push(int(arg));
					else
					{
						fixups.push({ at: code.length, name: arg });
						code.push(-1);
					}
				}
			}
			for each (var fx:Object in fixups)
			{
				if (!(fx.name in labels)) throw new VMError("no label " + fx.name, fx.at);
				code[fx.at] = labels[fx.name];
			}
			return code;
		}

		public static function disassemble(code:Vector.<int>, from:int, count:int):String
		{
			var parts:Vector.<String> = new <String>[];
			var pc:int = from;
			while (count-- > 0 && pc < code.length)
			{
				var op:int = code[pc++];
				var s:String = Op.NAMES[op];
				if (Op.hasOperand(op)) s += " " + code[pc++];
				parts.push(s);
			}
			return parts.join("; ");
		}
	}
}
