package story {
    import util.Template;
    /** A tiny state machine: each node has text and choices {label, to, need}. */
    public class Quest {
        private var _nodes:Object;
        private var _at:String;
        private var _vars:Object;
        private var _log:Array = [];
        public var onEnter:Function;
        public function Quest(nodes:Object, start:String, vars:Object) {
            _nodes = nodes;
            _vars = vars;
            go(start);
        }
        public function get at():String { return _at; }
        public function get finished():Boolean { return _nodes[_at].choices.length == 0; }
        private function go(id:String):void {
            _at = id;
            var line:String = Template.fill(_nodes[id].text, _vars);
            _log.push(line);
            if (onEnter != null) onEnter(id, line);
        }
        /** Choices open now, as "index:label". */
        public function open():Array {
            var out:Array = [];
            var list:Array = _nodes[_at].choices;
            for (var i:int = 0; i < list.length; i++) {
                var need:String = list[i].need;
                if (need == null || _vars[need] > 0) out.push(i + ":" + Template.fill(list[i].label, _vars));
            }
            return out;
        }
        public function choose(i:int):Boolean {
            var ch:Object = _nodes[_at].choices[i];
            if (ch == null) return false;
            if (ch.need && !(_vars[ch.need] > 0)) return false;
            if (ch.gain) for (var k:String in ch.gain) _vars[k] = (_vars[k] || 0) + ch.gain[k];
            go(ch.to);
            return true;
        }
        public function get log():Array { return _log; }
    }
}
