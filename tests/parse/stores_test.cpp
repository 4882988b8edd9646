// Values stored into members reached through typed references, and into
// Boolean, String and Number variables, converted as AS3 stores them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/functions.h"

namespace {

class RefStore : public fntest::FnFile {
protected:
    // The body of run(n, o) in a fresh class of package a, next to the
    // classes a.B (hp:int, mask:uint, static rate:Number and label():String)
    // and a.E extends B (count:int, other:E, alive:Boolean, name:String,
    // by:Number, get/set level:int, isOn():Boolean).
    std::string run(const std::string& code) {
        if (!freshClasses_) {
            parse("a/B.as",
                  "package a {\npublic class B {\npublic var hp:int;\npublic var mask:uint;\n"
                  "public static var rate:Number;\npublic static function label():String { return 'b'; }\n}\n}\n");
            parse("a/E.as",
                  "package a {\npublic class E extends B {\npublic var count:int;\npublic var other:E;\n"
                  "public var alive:Boolean;\npublic var name:String;\npublic var by:Number;\n"
                  "public function get level():int { return 1; }\npublic function set level(v:int):void {}\n"
                  "public function isOn():Boolean { return true; }\n}\n}\n");
        }
        return runBody(freshClass("private var e:E;\nprivate var on:Boolean;\n"
                                  "public function run(n:Number, o:Object, s:String, b:Boolean, i:int):void {\n" +
                                      code + "\n}\npublic function yes():Boolean { return true; }",
                                  "", "R"));
    }
};

struct Case {
    const char* code;
    const char* expected;
};

}  // namespace

TEST_F(RefStore, MembersReachedThroughTypedReferences) {
    const std::vector<Case> cases = {
        {"var r:E; r.hp -= 2.5;", "var  r=null; r.hp=(r.hp -= 2.5)|0;"},
        {"e.count = n / 2; this.e.mask = -1;", "this.e.count = (n / 2)|0; this.e.mask = (-1)>>>0;"},
        {"e.other.count = n; e.other.other.hp = n;", "this.e.other.count = (n)|0; this.e.other.other.hp = (n)|0;"},
        {"e.count = 3; e.hp |= 1;", "this.e.count = 3; this.e.hp |= 1;"},
        {"e.mask--;", "this.e.mask=(this.e.mask-1)>>>0;"},
        // Accessors, untyped references and unknown members are left alone.
        {"e.level = n; o.hp = n; e.nope = n; e.other.nope.hp = n;",
         "this.e.level = n; o.hp = n; this.e.nope = n; this.e.other.nope.hp = n;"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;
}

TEST_F(RefStore, BooleanStores) {
    const std::vector<Case> cases = {
        {"var h:Boolean = i & 4;", "var  h = !!(i & 4);"},
        {"on = o; e.alive = n; b = s;", "this.on = !!(o); this.e.alive = !!(n); b = !!(s);"},
        {"b = i == 1 && n > 2 || !o;", "b = i == 1 && n > 2 || !o;"},
        {"b = i & 1 == 1;", "b = !!(i & 1 == 1);"},
        {"b = o is E; b = s in o; b = true; b = on; b = (b);", "b = (o instanceof a.E ); b = s  in  o; b = true; b = this.on; b = (b);"},
        {"b = yes(); b = Boolean(o); b = e.isOn();", "b = this.yes(); b = Boolean(o); b = this.e.isOn();"},
        {"b = o && n; b = !o + 1; b = n ? true : false;", "b = !!(o && n); b = !!(!o + 1); b = !!(n ? true : false);"},
        {"b |= i;", "b=!!(b |= i);"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;
}

TEST_F(RefStore, StringAndNumberStores) {
    const std::vector<Case> cases = {
        {"var t:String = 5; s = i; s = n; e.name = i;", "var  t = String(5); s = String(i); s = String(n); this.e.name = String(i);"},
        // A value of any type keeps null; null, appends and texts stay.
        {"s = o; s = null; s += 5; s = 'a' + i; s = i + n;",
         "s = Quor.__str(o); s = null; s += 5; s = 'a' + i; s = String(i + n);"},
        {"s = n * 2 - i; s = -o; s = i & 1;", "s = String(n * 2 - i); s = String(-o); s = String(i & 1);"},
        {"var x:Number = '3'; n = s; e.by = s;", "var  x = Number('3'); n = Number(s); this.e.by = Number(s);"},
        {"n = o; n = i; n += s; n -= s;", "n = Number(o); n = i; n=Number(n += s); n -= s;"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;
}

// A value whose form already has the target's type is written as it is;
// one of any type is converted.
TEST_F(RefStore, TypedValuesStayAsWritten) {
    const std::vector<Case> cases = {
        {"n = i + n * 2; n = Math.sqrt(n) + Math.PI; n = s.length; n = e.by; n = -o; n = int(o);",
         "n = i + n * 2; n = Math.sqrt(n) + Math.PI; n = s.length; n = this.e.by; n = -o; n = int(o);"},
        {"var v:Vector.<Number>; n = v[i]; n = b ? n : i; n = s.indexOf('x');",
         "var  v=null; n = v[i]; n = b ? n : i; n = s.indexOf('x');"},
        {"s = s + i; s = n.toFixed(2); s = e.name; s = String(o); s = b ? s : 'x';",
         "s = s + i; s = n.toFixed(2); s = this.e.name; s = String(o); s = b ? s : 'x';"},
        {"n = o.x; n = o[i]; n = b ? n : o; n = i + o; n = yes(); n = -n || o; s = !b || o;",
         "n = Number(o.x); n = Number(o[i]); n = Number(b ? n : o); n = Number(i + o); n = Number(this.yes()); "
         "n = Number(-n || o); s = Quor.__str(!b || o);"},
        {"var w:*; var x:Number = w; s = w; e.by = o.y; e.name = o; n = b;",
         "var  w; var  x = Number(w); s = Quor.__str(w); this.e.by = Number(o.y); this.e.name = Quor.__str(o); "
         "n = Number(b);"},
        // Through a cast to a project class and an element of a vector of one.
        {"E(o).by = o.y; E(o).count = n; E(o).by += s; var l:Vector.<E>; l[i].name = o; l[0].hp = n;",
         "(o).by = Number(o.y); (o).count = (n)|0; (o).by += s; var  l=null; l[i].name = Quor.__str(o); l[0].hp = (n)|0;"},
        // Statics of another class.
        {"n = B.rate; s = B.label(); n = B.label(); s = B.rate;",
         "n = B.rate; s = B.label(); n = Number(B.label()); s = String(B.rate);"},
        // Methods reached through a typed reference.
        {"b = e.isOn(); s = e.other.isOn();", "b = this.e.isOn(); s = String(this.e.other.isOn());"},
        {"var vn:Vector.<Number>; vn[i] = o; vn[0] = n; vn[1] += s; "
         "var vs:Vector.<String>; vs[i] = o; vs[0] = s;",
         "var  vn=null; vn[i] = Number(o); vn[0] = n; vn[1] += s; var  vs=null; vs[i] = Quor.__str(o); vs[0] = s;"},
        // Compound stores and updates read the receiver twice where it reads
        // the same.
        {"E(o).count += n; E(o).count++; f(E(o).mask--); var l:Vector.<E>; l[i].hp -= n; l[0].hp--; l[i++].hp -= n;",
         "(o).count=((o).count += n)|0; (o).count=((o).count+1)|0; f((((o).mask=((o).mask-1)>>>0)+1>>>0)); var  l=null; "
         "l[i].hp=(l[i].hp -= n)|0; l[0].hp=(l[0].hp-1)|0; l[((i=(i+1)|0)-1|0)].hp -= n;"},
        {"n = E(o).by; var l:Vector.<E>; n = l[i].by; s = l[i].name;",
         "n = (o).by; var  l=null; n = l[i].by; s = l[i].name;"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;
}

TEST_F(RefStore, BooleanReturnsAndParameters) {
    Parse* p = parse("a/F.as",
                     "package a {\npublic class F {\npublic function f(m:uint, b:Boolean):Boolean {\n"
                     "if (m) return m & 2;\nreturn m > 1;\n}\n}\n}\n");
    EXPECT_EQ(fntest::innerBody(p, "f"), "if (m) return !!(m & 2);\nreturn m > 1;");
    const std::string out = js(p);
    EXPECT_NE(out.find("m>>>=0;b=!!b;"), std::string::npos) << out;
}
