package cards {
    import util.Rng;
    public class Deck {
        private var _cards:Vector.<Card> = new Vector.<Card>();
        private var _rng:Rng;
        public function Deck(rng:Rng) {
            _rng = rng;
            for (var s:int = 0; s < 4; s++)
                for (var r:int = 2; r <= 14; r++)
                    _cards.push(new Card(r, s));
        }
        public function get length():int { return _cards.length; }
        public function shuffle():void {
            for (var i:int = _cards.length - 1; i > 0; i--) {
                var j:int = _rng.nextInt(i + 1);
                var t:Card = _cards[i];
                _cards[i] = _cards[j];
                _cards[j] = t;
            }
        }
        public function deal(n:int):Vector.<Card> {
            return _cards.splice(0, n);
        }
    }
}
