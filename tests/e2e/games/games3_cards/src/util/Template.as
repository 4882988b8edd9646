package util {
    public class Template {
        private static const TOKEN:RegExp = /\{(\w+)(?::(\w+))?\}/g;
        /** "{name}" or "{name:filter}" filled from vars; unknown names stay. */
        public static function fill(text:String, vars:Object):String {
            return text.replace(TOKEN, function(whole:String, key:String, filter:String, ...rest):String {
                if (!(key in vars)) return whole;
                var v:* = vars[key];
                switch (filter) {
                    case "upper": return String(v).toUpperCase();
                    case "plural": return int(v) == 1 ? "" : "s";
                    case "pad": return pad(String(v), 4);
                    default: return String(v);
                }
            });
        }
        public static function pad(s:String, width:int, ch:String = " "):String {
            while (s.length < width) s = ch + s;
            return s;
        }
    }
}
