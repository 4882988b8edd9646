package cards.eval {
    import cards.Card;
    public class Evaluator {
        public static const NAMES:Array = ["High card", "Pair", "Two pair", "Three of a kind",
            "Straight", "Flush", "Full house", "Four of a kind", "Straight flush"];
        private static const WHEEL:uint = 0x403C;

        /** Category in bits 20..23, then up to five rank nibbles. */
        public static function score(hand:Vector.<Card>):uint {
            var counts:Vector.<int> = new Vector.<int>(15);
            var rankMask:uint = 0;
            var suitMask:int = 0;
            for each (var c:Card in hand) {
                counts[c.rank]++;
                rankMask |= 1 << c.rank;
                suitMask |= 1 << c.suit;
            }
            var flush:Boolean = (suitMask & (suitMask - 1)) == 0;
            var top:int = straightTop(rankMask);
            // ranks ordered by count, then by rank
            var groups:Array = [];
            for (var r:int = 14; r >= 2; r--)
                if (counts[r]) groups.push({rank: r, n: counts[r]});
            groups.sortOn(["n", "rank"], [Array.NUMERIC | Array.DESCENDING, Array.NUMERIC | Array.DESCENDING]);
            var cat:int;
            if (top && flush) cat = 8;
            else if (groups[0].n == 4) cat = 7;
            else if (groups[0].n == 3 && groups[1].n == 2) cat = 6;
            else if (flush) cat = 5;
            else if (top) cat = 4;
            else if (groups[0].n == 3) cat = 3;
            else if (groups[0].n == 2 && groups[1].n == 2) cat = 2;
            else if (groups[0].n == 2) cat = 1;
            else cat = 0;
            var s:uint = cat << 20;
            if (top) return s | top << 16;
            var shift:int = 16;
            for (var i:int = 0; i < groups.length; i++, shift -= 4)
                s |= groups[i].rank << shift;
            return s;
        }
        private static function straightTop(mask:uint):int {
            for (var hi:int = 14; hi >= 6; hi--) {
                var run:uint = 0x1F << (hi - 4);
                if ((mask & run) == run) return hi;
            }
            return (mask & WHEEL) == WHEEL ? 5 : 0;
        }
        public static function category(s:uint):String {
            return NAMES[s >>> 20];
        }
        public static function bitCount(v:uint):int {
            var n:int = 0;
            while (v) { v &= v - 1; n++; }
            return n;
        }
    }
}
