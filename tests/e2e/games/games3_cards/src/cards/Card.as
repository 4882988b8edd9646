package cards {
    public class Card {
        public static const RANKS:String = "23456789TJQKA";
        public static const SUITS:String = "cdhs";
        private var _rank:int;
        private var _suit:int;
        public function Card(rank:int, suit:int) {
            _rank = rank;
            _suit = suit;
        }
        public function get rank():int { return _rank; }
        public function get suit():int { return _suit; }
        /** One bit per card of a 52-card deck. */
        public function get bit():Number { return Math.pow(2, (_rank - 2) * 4 + _suit); }
        public function toString():String {
            return RANKS.charAt(_rank - 2) + SUITS.charAt(_suit);
        }
        public static function byRankDesc(a:Card, b:Card):int {
            if (a.rank != b.rank) return b.rank - a.rank;
            return a.suit - b.suit;
        }
    }
}
