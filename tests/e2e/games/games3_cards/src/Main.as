package {
    import board.Leaderboard;
    import cards.Card;
    import cards.Deck;
    import cards.eval.Evaluator;
    import story.Quest;
    import util.Rng;
    import util.Template;

    public class Main {
        private static const PAYOUT:Vector.<int> = Vector.<int>([0, 1, 2, 3, 4, 6, 9, 25, 50]);
        private var _board:Leaderboard = new Leaderboard();

        public function Main() {
            testRng();
            testHands();
            playRounds();
            runQuest();
        }

        private function testRng():void {
            var rng:Rng = new Rng(1);
            var a:Array = [];
            for (var i:int = 0; i < 4; i++) a.push(rng.next());
            trace("rng " + a.join(","));
            trace("state " + rng.state.toString(16) + " float " + rng.nextFloat().toFixed(6));
            var zero:Rng = new Rng(0);
            trace("seed0 " + zero.state + " " + (zero.state > 0x7FFFFFFF));
            var hist:Vector.<int> = new Vector.<int>(6);
            for (i = 0; i < 600; i++) hist[rng.nextInt(6)]++;
            trace("dice " + hist.join(" "));
        }

        private static function parse(s:String):Vector.<Card> {
            var v:Vector.<Card> = new Vector.<Card>();
            for each (var w:String in s.split(" "))
                v.push(new Card(Card.RANKS.indexOf(w.charAt(0)) + 2, Card.SUITS.indexOf(w.charAt(1))));
            return v;
        }

        private function testHands():void {
            var cases:Array = ["As Ks Qs Js Ts", "5d 4c 3h 2s Ad", "9c 9d 9h 9s 2c", "Kh Kd 3c 3s 3h",
                "2h 7h 9h Jh Qh", "6c 7d 8h 9s Tc", "Qc Qd Qh 4s 2c", "Jc Jd 5h 5s Ac", "8c 8d Kh 4s 2c",
                "Ac Qd 9h 6s 3c"];
            var scores:Array = [];
            for each (var c:String in cases) {
                var s:uint = Evaluator.score(parse(c));
                scores.push(s);
                trace(Template.pad(Evaluator.category(s), 15) + " 0x" + s.toString(16) + " " + c);
            }
            var order:Array = scores.sort(Array.NUMERIC | Array.RETURNINDEXEDARRAY);
            trace("weakest first " + order.join(","));
            var h:Vector.<Card> = parse("3c Ah 3d Ts Ad");
            h.sort(Card.byRankDesc);
            trace("sorted " + h.join(" "));
            var mask:Number = 0;
            for each (var card:Card in h) mask += card.bit;
            trace("mask " + mask + " bits " + Evaluator.bitCount(0xF0F0) + " " + Evaluator.bitCount(uint(-1)));
        }

        private function playRounds():void {
            var rng:Rng = new Rng(20240601);
            var players:Array = ["ann", "Bob", "cy", "Dee"];
            for (var round:int = 1; round <= 3; round++) {
                var deck:Deck = new Deck(rng);
                deck.shuffle();
                var best:int = -1, bestScore:uint = 0;
                for (var p:int = 0; p < players.length; p++) {
                    var hand:Vector.<Card> = deck.deal(5);
                    hand.sort(Card.byRankDesc);
                    var s:uint = Evaluator.score(hand);
                    var won:int = PAYOUT[s >>> 20] * 10 + (s >>> 16 & 15);
                    _board.add(players[p], won, 1);
                    if (s > bestScore) { bestScore = s; best = p; }
                    trace("r" + round + " " + players[p] + " " + hand.join(" ") + " = " + Evaluator.category(s) + " +" + won);
                }
                trace("r" + round + " winner " + players[best] + ", deck left " + deck.length);
            }
            var i:int = 1;
            for each (var row:Object in _board.ranking())
                trace(Template.fill("#{n} {who:upper} {pts:pad} pt{pts:plural} in {h} hand{h:plural}",
                    {n: i++, who: row.name, pts: row.score, h: row.hands}));
            trace("by score " + _board.order("score") + " unique " + _board.uniqueScores());
        }

        private function runQuest():void {
            var nodes:Object = {
                gate: {text: "The guard eyes your {gold} coin{gold:plural}.", choices: [
                    {label: "Bribe ({gold} left)", to: "inside", need: "gold", gain: {gold: -1}},
                    {label: "Sneak", to: "cell"}]},
                cell: {text: "Caught! {missing} stays unfilled.", choices: [
                    {label: "Dig", to: "gate", gain: {gold: 2, days: 3}}]},
                inside: {text: "Inside after {days} day{days:plural}, {NAME:upper}.", choices: []}
            };
            var vars:Object = {gold: 0, days: 1, NAME: "hero"};
            var q:Quest = new Quest(nodes, "gate", vars);
            var entered:Array = [];
            q.onEnter = function(id:String, line:String):void { entered.push(id + "(" + line.length + ")"); };
            trace("open " + q.open().join("|"));
            trace("bribe " + q.choose(0) + " at " + q.at);
            q.choose(1);
            q.choose(0);
            trace("open " + q.open().join("|"));
            trace("bad " + q.choose(5));
            trace("bribe " + q.choose(0) + " finished " + q.finished);
            trace(q.log.join("\n"));
            trace("entered " + entered.join(" ") + " gold " + vars.gold + " days " + vars.days);
        }
    }
}
