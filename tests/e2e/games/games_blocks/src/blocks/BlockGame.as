package blocks
{
	import core.Random;
	import core.GameError;
	import core.StateMachine;

	public class BlockGame
	{
		public var board:Board;
		public var rng:Random;
		public var lines:int = 0;
		public var score:int = 0;
		public var goal:int;
		public var placed:int = 0;
		public var fsm:StateMachine = new StateMachine();
		private var _notes:Array = [];
		private var _piece:Piece;
		private var _bag:Array = [];
		private var _counts:Object = {};

		public function BlockGame(seed:uint, goal:int = 4, w:int = 6, h:int = 8)
		{
			board = new Board(w, h);
			rng = new Random(seed);
			this.goal = goal;
			fsm.add(new PlayState(this)).add(new EndState("over", this, "game over")).add(new EndState("won", this, "goal reached"));
			fsm.onChange = function(a:*, b:*):void { note("state " + (a ? a.id : "none") + " -> " + b.id); };
		}

		public function note(s:String):void { _notes.push(s); }
		public function get notes():Array { return _notes; }

		private function nextShape():Shape
		{
			if (_bag.length == 0)
			{
				for each (var s:Shape in Shape.ALL) _bag.push(s);
				rng.shuffle(_bag);
			}
			var sh:Shape = _bag.pop();
			_counts[sh.name] = (_counts[sh.name] || 0) + 1;
			return sh;
		}

		public function countsText():String
		{
			var keys:Array = [];
			for (var k:String in _counts) keys.push(k);
			keys.sort();
			var out:String = "";
			for each (var key:String in keys) out += key + "=" + _counts[key] + " ";
			return out.substr(0, out.length - 1);
		}

		/** Lower is better: aggregate height, holes, bumpiness. */
		private function evaluate(p:Piece):Number
		{
			var agg:int = 0, bump:int = 0, prev:int = -1, holes:int = 0;
			var cells:Vector.<int> = p.cells;
			var occupied:Object = {};
			for (var i:int = 0; i < cells.length; i += 2) occupied[(p.x + cells[i]) + ":" + (p.y + cells[i + 1])] = true;
			for (var x:int = 0; x < board.width; x++)
			{
				var top:int = -1;
				for (var y:int = 0; y < board.height; y++)
				{
					var filled:Boolean = board.get(x, y) != Board.EMPTY || occupied[x + ":" + y] === true;
					if (filled && top < 0) top = y;
					else if (!filled && top >= 0) holes++;
				}
				var h:int = top < 0 ? 0 : board.height - top;
				agg += h;
				if (prev >= 0) bump += Math.abs(h - prev);
				prev = h;
			}
			return agg * 0.5 + holes * 3.5 + bump * 0.25 - p.y * 0.01;
		}

		private function drop(p:Piece):Piece
		{
			var c:Vector.<int> = p.cells;
			if (!board.fits(c, p.x, p.y)) return null;
			while (board.fits(c, p.x, p.y + 1)) p.y++;
			return p;
		}

		public function step():void
		{
			var shape:Shape = nextShape();
			var options:Array = [];
			for (var r:int = 0; r < 4; r++)
			{
				var probe:Piece = new Piece(shape, 0, -2, r);
				for (var x:int = 0; x + probe.width() <= board.width; x++)
				{
					var p:Piece = drop(new Piece(shape, x, -2, r));
					if (p) options.push({piece: p, cost: evaluate(p), order: options.length});
				}
			}
			if (options.length == 0) throw new GameError("no room for " + shape.name, GameError.GAME_OVER);
			options.sort(function(a:Object, b:Object):int
			{
				if (a.cost != b.cost) return a.cost < b.cost ? -1 : 1;
				return a.order - b.order;
			});
			_piece = options[0].piece;
			board.place(_piece.cells, _piece.x, _piece.y, Shape.ALL.indexOf(shape) + 1);
			placed++;
			var n:int = board.clearRows();
			if (n > 0)
			{
				lines += n;
				score += Board.SCORES[n] * (1 + (lines / 4 | 0));
				note("clear " + n + " at piece " + placed + " -> " + score);
			}
		}

		public function get lastPiece():Piece { return _piece; }
	}
}
