// Values stored in int and uint variables are truncated as AS3 stores them,
// and left as written where their form shows they need nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/functions.h"

namespace {

class IntStore : public fntest::FnFile {
protected:

    // The body of run(p, q, n) in a fresh class with the members m:int and
    // w:uint; locals i:int, u:uint and x:Number are declared first.
    std::string run(const std::string& code) {
        std::string body = runBody(freshClass(
            "private var m:int;\nprivate var w:uint;\npublic function run(p:int, q:uint, n:Number):void {\n"
            "var i:int; var u:uint; var x:Number;\n" +
            code + "\n}"));
        const std::string head = "var  i=0; var  u=0; var  x=NaN;\n";
        return body.compare(0, head.size(), head) == 0 ? body.substr(head.size()) : body;
    }
};

struct Case {
    const char* code;
    const char* expected;
};

}  // namespace

TEST_F(IntStore, AssignmentsToIntAndUintVariables) {
    const std::vector<Case> cases = {
        {"i = n / 2;", "i = (n / 2)|0;"},
        {"u = -1;", "u = (-1)>>>0;"},
        {"p = n;", "p = (n)|0;"},
        {"q = p;", "q = (p)>>>0;"},
        {"m = n * 2;", "this.m = (n * 2)|0;"},
        {"this.w = n;", "this.w = (n)>>>0;"},
        {"i /= 2;", "i=(i /= 2)|0;"},
        {"i += n;", "i=(i += n)|0;"},
        {"i *= 1.5;", "i=(i *= 1.5)|0;"},
        {"i %= 3;", "i=(i %= 3)|0;"},
        {"u -= 1;", "u=(u -= 1)>>>0;"},
        {"u |= 1;", "u=(u |= 1)>>>0;"},
        {"m += n;", "this.m=(this.m += n)|0;"},
        {"var j:int; i = j = n;", "var  j=0; i = (j = (n)|0)|0;"},
        {"if ((i = n) > 1) f();", "if ((i = (n)|0) > 1) f();"},
        // Nothing to truncate: integer literals, int variables, int(),
        // bitwise results.
        {"i = 5; i = -5; u = 0xFFFFFFFF;", "i = 5; i = -5; u = 0xFFFFFFFF;"},
        {"i = int(n); u = uint(n);", "i = int(n); u = uint(n);"},
        {"i = p; i = m; u = q;", "i = p; i = this.m; u = q;"},
        {"i = n | 0; i = p >> 1; u = n >>> 0;", "i = n | 0; i = p >> 1; u = n >>> 0;"},
        {"i <<= 1; i |= p; i ^= 3; u >>>= 1;", "i <<= 1; i |= p; i ^= 3; u >>>= 1;"},
        // Sums, differences and products of ints can leave the range.
        {"i = (p + m) * 2 - 1; u = q * 2 + 1;", "i = ((p + this.m) * 2 - 1)|0; u = (q * 2 + 1)>>>0;"},
        {"i = i * 31 + o.length;", "i = (i * 31 + o.length)|0;"},
        {"i += 2; i -= p; i *= 3; u += q;", "i=(i += 2)|0; i=(i -= p)|0; i=(i *= 3)|0; u=(u += q)>>>0;"},
        // int and uint updates wrap at the type's limits; a value used gives
        // the old (or new) value, a clause of a for header is left unused.
        {"i++; --u; u++;", "i=(i+1)|0; u=(u-1)>>>0; u=(u+1)>>>0;"},
        {"for (u = q; u--; i++, --u) f(i--);",
         "for (u = q; ((u=(u-1)>>>0)+1>>>0); i=(i+1)|0, u=(u-1)>>>0) f(((i=(i-1)|0)+1|0));"},
        {"for (i++; u; ) {} while (i--) {}", "for (i=(i+1)|0; u;) {} while (((i=(i-1)|0)+1|0)) {}"},
        {"var g:Vector.<int>; g[p]++; f(--g[0], g[1]--);",
         "var  g=null; g[p]=(g[p]+1)|0; f((g[0]=(g[0]-1)|0), ((g[1]=(g[1]-1)|0)+1|0));"},
        {"f(u--); f(++u); w--;", "f(((u=(u-1)>>>0)+1>>>0)); f((u=(u+1)>>>0)); this.w=(this.w-1)>>>0;"},
        {"for (; u < 9; u--) f(o[u++]);", "for (; u < 9; u=(u-1)>>>0) f(o[((u=(u+1)>>>0)-1>>>0)]);"},
        {"if (p) u--; else ++u; while (p) u--;", "if (p) u=(u-1)>>>0; else u=(u+1)>>>0; while (p) u=(u-1)>>>0;"},
        // Values that may need it: a large literal for int, an int for uint,
        // subtraction for uint, a uint shift for int.
        {"i = 0x80000000;", "i = (0x80000000)|0;"},
        {"u = p; u = q - 1; i = q >>> 1;", "u = (p)>>>0; u = (q - 1)>>>0; i = (q >>> 1)|0;"},
        // An assignment inside a conditional ends at its ":".
        {"i = n ? u = n : m = n;", "i = (n ? u = (n)>>>0 : this.m = (n)|0)|0;"},
        // Operands that is and as took out of the list.
        {"i = n + o as int;", "i = (Quor.__as((n + o),int))|0;"},
        {"i = o is String ? 1 : 0;", "i = ((typeof o=='string') ? 1 : 0)|0;"},
        // Elements of int vectors.
        {"var g:Vector.<uint>; g[p] = n; g[0] = 1; g[1] += n;", "var  g=null; g[p] = (n)>>>0; g[0] = 1; g[1]=(g[1] += n)>>>0;"},
        // A compound store reads its index twice unless that could differ.
        {"var h:Vector.<int>; h[p + 1] %= 3; h[p] |= n; h[p++] -= 1; h[f()] *= 2; h[p] >>>= 1;",
         "var  h=null; h[p + 1]=(h[p + 1] %= 3)|0; h[p] |= n; h[((p=(p+1)|0)-1|0)] -= 1; h[f()] *= 2; h[p]=(h[p] >>>= 1)|0;"},
        {"var h:Vector.<int>; h.push(n, 1, p); h.unshift(n / 2); o.push(n);",
         "var  h=null; h.push((n)|0, 1, p); h.unshift((n / 2)|0); o.push(n);"},
        // A vector grown by its length gets the element default in new slots.
        {"var g:Vector.<Number>; g.length = p; g.length += 1; o.length = 2;",
         "var  g=null; Quor.__veclen(g,p,0); Quor.__veclen(g,g.length+(1),0); o.length = 2;"},
        // Other targets are left alone.
        {"x = n / 2; o.i = n;", "x = n / 2; o.i = n;"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;
}

TEST_F(IntStore, DeclarationsOfIntAndUintVariables) {
    EXPECT_EQ(run("var a:int = n / 2, b:uint = -1, c:int = 3, d:Number = n / 2;"),
              "var  a = (n / 2)|0, b = (-1)>>>0, c = 3, d = n / 2;");
    EXPECT_EQ(run("var a:int = n\nf(a);"), "var  a = (n)|0\nf(a);");
    EXPECT_EQ(run("for (var k:int = n / 2; k < 9; k += 1.5) f(k);"),
              "for (var  k = (n / 2)|0; k < 9; k=(k += 1.5)|0) f(k);");

    // Members, statics and package-level variables with a value.
    Parse* p = parse("a/M.as",
                     "package a {\npublic class M {\nprivate var h:int = 7 / 2;\nprivate var g:uint = -1;\n"
                     "private var e:int = 4;\npublic static var s:int = 9 / 4;\n}\n}\n");
    const std::string out = js(p);
    EXPECT_NE(out.find("this.h = (7 / 2)|0;"), std::string::npos) << out;
    EXPECT_NE(out.find("this.g = (-1)>>>0;"), std::string::npos) << out;
    EXPECT_NE(out.find("this.e = 4;"), std::string::npos) << out;
    EXPECT_NE(out.find("this.s = (9 / 4)|0"), std::string::npos) << out;
}

TEST_F(IntStore, DefaultsInLoopBodiesKeepTheLastValue) {
    // AS3 sets a local once, when the function starts: a declaration without
    // a value in a loop body does not reset it on the next pass.
    const std::vector<Case> cases = {
        {"while (p) { var a:int; var b:uint, c:Boolean; var d:Number; var s:String; }",
         "while (p) { var  a=a|0; var  b=b>>>0, c=!!c; var  d=+d; var  s=s===void 0?null:s; }"},
        {"do { var a:int; } while (p);", "do { var  a=a|0; } while (p);"},
        {"for (var k:int; k < 2; k++) { var a:int; f(function():void { var b:int; }); }",
         "for (var  k=0; k < 2; k=(k+1)|0) { var  a=a|0; f(function(){ var  b=0; }); }"},
        {"if (p) { var a:int; }", "if (p) { var  a=0; }"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;
}

TEST_F(IntStore, AssignmentsToStaticVariables) {
    Parse* p = parse("a/S.as",
                     "package a {\npublic class S {\npublic static var c:int;\npublic static var f:Number;\n"
                     "public function run(n:Number):void {\nc = n; S.c = n / 2; c += 1; f = n;\n}\n}\n}\n");
    EXPECT_EQ(fntest::innerBody(p, "run"), "S.c = (n)|0; a.S.c = (n / 2)|0; S.c=(S.c += 1)|0; S.f = n;");
}

TEST_F(IntStore, ReturnsAndParametersOfIntFunctions) {
    Parse* p = parse("a/R.as",
                     "package a {\npublic class R {\nprivate var m:int;\n"
                     "public function f(n:Number, i:int, u:uint = 2):int {\nif (n) return n / 2;\nreturn i + m;\n}\n"
                     "public function g(i:int):uint { return i; }\n"
                     "public function h(n:Number):Number { return n / 2; }\n"
                     "public function k():void { var a:int = f(1, 2); var b:int = h(1); var c:int = f(1, 2)[0]; }\n"
                     "}\n}\n");
    EXPECT_EQ(fntest::innerBody(p, "f"), "if (n) return (n / 2)|0;\nreturn (i + this.m)|0;");
    EXPECT_EQ(fntest::innerBody(p, "g"), "return (i)>>>0;");
    EXPECT_EQ(fntest::innerBody(p, "h"), "return n / 2;");
    // Calls of own functions declared int need nothing more; others do.
    EXPECT_EQ(fntest::innerBody(p, "k"),
              "var  a = this.f(1, 2); var  b = (this.h(1))|0; var  c = (this.f(1, 2)[0])|0;");
    // The parameters are converted on entry, after their defaults.
    const std::string out = js(p);
    EXPECT_NE(out.find("(u===void 0) && (u=2);\n\nn=Number(n);i|=0;u>>>=0;\n"), std::string::npos) << out;
}
