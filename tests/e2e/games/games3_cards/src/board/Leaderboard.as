package board {
    public class Leaderboard {
        private var _rows:Array = [];
        public function add(name:String, score:int, hands:int):void {
            for each (var row:Object in _rows)
                if (row.name == name) { row.score += score; row.hands += hands; return; }
            _rows.push({name: name, score: score, hands: hands});
        }
        public function ranking():Array {
            return _rows.sortOn(["score", "name"], [Array.NUMERIC | Array.DESCENDING, Array.CASEINSENSITIVE]);
        }
        public function order(field:String):String {
            var idx:Array = _rows.sortOn(field, Array.RETURNINDEXEDARRAY | Array.NUMERIC);
            var names:Array = [];
            for each (var i:int in idx) names.push(_rows[i].name);
            return names.join(">");
        }
        public function uniqueScores():Boolean {
            return _rows.sortOn("score", Array.UNIQUESORT | Array.NUMERIC) != 0;
        }
        public function get size():int { return _rows.length; }
    }
}
