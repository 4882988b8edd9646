/*
 * Feeds short script sources to the tokenizer and compares a one-line rendering of the token tree
 * with the expected text. In that rendering a prefix marks the kind of token, such as o: for an
 * operator, # for a number and r: for strings and regular expressions, and brackets show the
 * nesting. Other helpers read line numbers, kept blanks and warnings from the same run. Options,
 * loaded files, warnings and the pending comment are global, so tests that depend on them reset,
 * restore or clear them around their calls.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "Parse.h"
#include "ScriptFile.h"
#include "Token.h"
#include "TokenExpr.h"
#include "diagnostics.h"
#include "support/as3.h"
#include "support/tokens.h"
#include "tokenizer.h"

using tok::layout;
using tok::lines;
using tok::render;
using tok::rendered;
using tok::tokenize;

namespace {

// Both pointers refer to string literals in the tables below, so a case owns nothing and can be
// copied freely.
struct Case {
    const char* src;
    const char* expected;
};

void expectRendered(const std::vector<Case>& cases) {
    // A failed expectation does not stop the loop, so each row is tried, and the printed source
    // tells which one failed.
    for (const Case& c : cases) EXPECT_EQ(rendered(c.src), c.expected) << "source: " << c.src;
}

// Processor time, which a busy machine stretches far less than wall time.
double cpuSecondsSince(std::clock_t t0) { return double(std::clock() - t0) / CLOCKS_PER_SEC; }

}  // namespace

// A dotted name is one token even with blanks or a line break around the dot, but a dot before a
// digit starts a number and a dot after a closing bracket starts a word of its own. Namespace
// qualifiers are dropped, so ns::foo.bar gives foo.bar. A group or string left open ends with the
// input.
TEST(TokTokenizer, WordsDotsAndPunctuation) {
    // The literal with \x02 is written in two pieces because a hex escape would otherwise take in
    // the b that follows.
    expectRendered({
        {"a.b .c", "a.b.c"},
        {"a. b", "a.b"},
        {"a\n.b", "a.b"},
        {"return .5 + x .5", "return #.5 o:+ x #.5"},
        {"foo()\n    .bar()", "foo () .bar ()"},
        {"items[i].count", "items [i] .count"},
        {"import flash.display.*;", "import flash.display.* ;"},
        {"x:* = 1", "x : o:* = #1"},
        {"a * b", "a o:* b"},
        {"ns::foo.bar", "foo.bar"},
        {"a.ns::b", "a.b"},
        {"x ? a : b", "x ? a : b"},
        {"f(a, b);", "f (a , b) ;"},
        {"var x:int = 5", "var x : sys:int = #5"},
        {"function f(...rest)", "function f (...rest)"},
        {"x.@id", "x.@id"},
        {"a\x02"
         "b",
         "a b"},
        {"ab\rc", "abc"},
        {"s = \"a\\\"b\" + 'c'", "s = r:\"a\\\"b\" o:+ r:'c'"},
        {"s = \"open", "s = r:\"open"},
        {"{a; [b]}", "{a ; [b]}"},
        {"(a", "(a)"},
    });
}

// The longest operator wins, so === is never read as == and =. Some compound forms still come out
// as two tokens: >>>= gives >>> and =, and &= gives & and =, while +=, -=, *= and /= stay whole.
TEST(TokTokenizer, Operators) {
    expectRendered({
        {"a === b", "a o:=== b"},
        {"a===b", "a o:=== b"},
        {"a !== b", "a o:!== b"},
        {"a!==b", "a o:!== b"},
        {"a == b != c", "a o:== b o:!= c"},
        {"a >>>= b", "a o:>>> = b"},
        {"a >>> b << c", "a o:>>> b o:<< c"},
        {"a &= b", "a o:& = b"},
        {"a += 1; b -= 2", "a o:+= #1 ; b o:-= #2"},
        {"a *= 2", "a o:* = #2"},
        {"a /= 2", "a o:/= #2"},
        {"i++ + --j", "i o:++ o:+ o:-- j"},
        {"a && b || !c", "a o:&& b o:|| o:! c"},
        {"a <= b >= c", "a o:<= b o:>= c"},
        {"~a ^ b % c", "o:~ a o:^ b o:% c"},
    });
}

TEST(TokTokenizer, StrictOperatorsWithAndWithoutOskel) {
    // The option is global. The checks in the loop are non-fatal, so the line that restores it is
    // reached even when one of them fails.
    const bool saved = _ompilerOptions_.useOskel;
    for (bool oskel : {true, false}) {
        _ompilerOptions_.useOskel = oskel;
        EXPECT_EQ(rendered("if (a === b && c !== d) x"), "ctl:if (a o:=== b o:&& c o:!== d) x");
        EXPECT_EQ(rendered("a===b"), "a o:=== b");
    }
    _ompilerOptions_.useOskel = saved;
}

// A colon may introduce a type, an object value or the last branch of a conditional. Only in the
// first case may an angle bracket be dropped; in {visible: n>0} and c ? a : b<d it has to stay a
// comparison.
TEST(TokTokenizer, AnglesAfterColon) {
    expectRendered({
        {"o = {visible: n>0}", "o = {visible : n o:> #0}"},
        {"x = c ? a : b<d ? b : d", "x = c ? a : b o:< d ? b : d"},
        {"x = c ? a : b < d", "x = c ? a : b o:< d"},
        // a '<' right after a type colon is an artefact and goes
        {"var x:<T> = 1", "var x : T = #1"},
    });
}

// The token before a '/' decides its meaning. After an assignment, an opening bracket, a comma, a
// logical operator or words such as return and typeof it starts a literal; after a name, a number,
// a closing bracket or ++ it divides. Inside a character class a '/' does not end the literal, so
// /[/]/g is read whole.
TEST(TokTokenizer, RegularExpressions) {
    expectRendered({
        {"x = /ab+c/gi;", "x = r:/ab+c/gi ;"},
        {"return /a/.test(s)", "return r:/a/ .test (s)"},
        {"if (!/a/.test(s)) x", "ctl:if (o:! r:/a/ .test (s)) x"},
        {"f(/a/, /b/)", "f (r:/a/ , r:/b/)"},
        {"x = c ? /a/ : /b/", "x = c ? r:/a/ : r:/b/"},
        {"x = [/a/]", "x = [r:/a/]"},
        {"switch (s) { case /a/: }", "switch (s) {case r:/a/ :}"},
        {"t = typeof /a/", "t = typeof r:/a/"},
        {"ok = a && /b/.test(c) || /d/ || e", "ok = a o:&& r:/b/ .test (c) o:|| r:/d/ o:|| e"},
        {"x = /[/]/g;", "x = r:/[/]/g ;"},
        {"x = /a\\/b[\\]/]/;", "x = r:/a\\/b[\\]/]/ ;"},
        {"x = /=/g", "x = r:/=/g"},
        // division where an operand stands before the '/'
        {"x = a / b / c", "x = a o:/ b o:/ c"},
        {"x = (a) / 2 / b", "x = (a) o:/ #2 o:/ b"},
        {"x = a[1] / 2 / 3", "x = a [#1] o:/ #2 o:/ #3"},
        {"x = i++ / 2 / 3", "x = i o:++ o:/ #2 o:/ #3"},
        // a literal holds one line; an unknown flag makes '/' an operator
        {"x = /a\nb/", "x = o:/ a b o:/"},
        {"x = /a/q", "x = o:/ a o:/ q"},
    });
}

// Under the x flag, blanks and # notes are removed and the flag itself goes, so / a b # note/x
// becomes /ab/. Escaped characters and those inside a class stay. An emptied pattern turns into
// (?:), since a bare // would start a line comment.
TEST(TokTokenizer, ExtendedRegularExpressionsBecomePlain) {
    expectRendered({
        {"x = / a b # note/x;", "x = r:/ab/ ;"},
        {"x = /[ ] \\ a/gx", "x = r:/[ ]\\ a/g"},
        {"x = / \\# [#] a/xi", "x = r:/\\#[#]a/i"},
        {"x = / /x", "x = r:/(?:)/"},
    });
}

TEST(TokTokenizer, RegExpErrorGoesToTheMessageBox) {
    // Has to exist before the call, so that the box raised while tokenizing is recorded.
    as3::ShownBoxes boxes;
    EXPECT_EQ(rendered("x = /a/q;"), "x = o:/ a o:/ q ;");
    EXPECT_EQ(boxes.shown(), std::vector<std::string>{"RegExp err|/a/q;"});
}

TEST(TokTokenizer, TypedVectors) {
    Parse* p = tokenize("var v:Vector.<Vector.<int>> = null; w = new Vector .< String >(5); Vector.prototype");
    EXPECT_EQ(render(p),
              "var v : vec:Vector.<Vector.<int>> = null ; w = new vec:Vector.<String> (#5) ; Vector.prototype");
    // The slots are var 0, v 1, the colon 2 and the type 3. The second type is at 10, after = null
    // ; w = new. The closing >> of the first one ends two type levels and is not a shift.
    auto* outer = static_cast<TokenVector*>(p->childs[3]);
    EXPECT_EQ(outer->elementType, "Vector.<int>");
    auto* second = static_cast<TokenVector*>(p->childs[10]);
    EXPECT_EQ(second->elementType, "String");
    // Blanks inside the type are dropped, while the one between new and Vector is kept as leading
    // text.
    EXPECT_EQ(second->leadingText, " ");
    // not a type: the dot goes on as part of the word
    EXPECT_EQ(rendered("x = Vector.<T; y = 1"), "x = Vector. o:< T ; y = #1");
}

// The bracketed words leave no token behind. Their flags are combined with those of the ordinary
// modifiers on the declaration that follows, and [inline] shows up as the const flag.
TEST(TokTokenizer, MetadataFlags) {
    Parse* p = tokenize("[Bindable] public var a; [inline] static function f() {}");
    EXPECT_EQ(render(p), "var a ; function f () {}");
    EXPECT_EQ(p->childs[0]->modifierFlags, TOKEN_FLAG_BINDABLE | TOKEN_FLAG_PUBLIC);
    EXPECT_EQ(p->childs[3]->modifierFlags, TOKEN_FLAG_CONST | TOKEN_FLAG_STATIC);
}

TEST(TokTokenizer, LeadingAndClosingText) {
    Parse* p = tokenize("\n  a = ( b  ) ;\n  c");
    ASSERT_EQ(render(p), "a = (b) ; c");
    EXPECT_EQ(p->childs[0]->leadingText, "\n  ");
    // The blanks before a closing bracket have no following token inside the group, so the group
    // keeps them itself.
    EXPECT_EQ(p->childs[2]->closingText, "  ");
    EXPECT_EQ(p->childs[3]->leadingText, "");  // ';' leaves its blanks to the next token
    EXPECT_EQ(p->childs[4]->leadingText, " \n  ");
    // The blank written before the ';' has moved to the token after it, so the text comes out as
    // "); " and not as ") ;".
    EXPECT_EQ(layout(p), "\n  a = ( b  ); \n  c");
}

// ||= and &&= keep the whole target and the whole right-hand side.
TEST(TokTokenizer, LogicalAssignment) {
    // The brackets keep the right side whole: without them a &&= b || c would become (a && b) ||
    // c. The right side ends at a semicolon, a comma, a closing bracket or the colon of a
    // conditional, and at a line break unless the next line goes on with an operator or a dot. ++
    // on a new line starts a new statement. A chain nests to the right, and an empty right side
    // gets no brackets.
    expectRendered({
        {"a ||= b", "a = a o:|| (b)"},
        {"items[i].count ||= 0;", "items [i] .count = items [i] .count o:|| (#0) ;"},
        // A target with a call or an update in it keeps the operator, which
        // evaluates it once.
        {"getObj().x ||= 1;", "getObj () .x o:||= (#1) ;"},
        {"a[i++] &&= b;", "a [i o:++] o:&&= (b) ;"},
        {"this.x &&= y", "this.x = this.x o:&& (y)"},
        {"a &&= b || c;", "a = a o:&& (b o:|| c) ;"},
        {"a ||= b ? c : d;", "a = a o:|| (b ? c : d) ;"},
        {"x = c ? a ||= 1 : 2", "x = c ? a = a o:|| (#1) : #2"},
        {"f(a ||= 1, b)", "f (a = a o:|| (#1) , b)"},
        {"if (c) a[i] ||= b\nx = 1", "ctl:if (c) a [i] = a [i] o:|| (b) x = #1"},
        {"if (c) (o).x ||= 1", "ctl:if (c) (o) .x o:||= (#1)"},
        {"a ||= b\n  + c;", "a = a o:|| (b o:+ c) ;"},
        {"a ||= b\n.c", "a = a o:|| (b.c)"},
        {"a ||= b\n++c", "a = a o:|| (b) o:++ c"},
        {"a ||=\n b;", "a = a o:|| (b) ;"},
        {"a ||= b // note\nc = 1", "a = a o:|| (b) c = #1"},
        {"a ||= b ||= c;", "a = a o:|| (b = b o:|| (c)) ;"},
        {"{a ||= f(x)}", "{a = a o:|| (f (x))}"},
        {"a ||= ;", "a = a o:|| ;"},
    });
}

TEST(TokTokenizer, LogicalAssignmentCopiesTheTargetAndKeepsLayout) {
    Parse* p = tokenize("{\n    items[i].n ||= 5;\n}");
    Token* block = p->childs[0];
    ASSERT_EQ(render(block), "items [i] .n = items [i] .n o:|| (#5) ;");
    EXPECT_EQ(layout(p), "{\n    items[i].n = items[i].n || (5);\n}");
    // the target is read again: fresh tokens, each in its own slot
    for (int k = 0; k < 3; ++k) {
        // The target fills slots 0 to 2 and the '=' slot 3, so each copy stands four slots on.
        // Sharing one token would fail, since a token holds a single index.
        EXPECT_NE(block->childs[k], block->childs[k + 4]);
        EXPECT_EQ(block->childs[k]->index, k);
        EXPECT_EQ(block->childs[k + 4]->index, k + 4);
        EXPECT_EQ(block->childs[k + 4]->parent, block);
    }
    // The copy goes down into the brackets: the i inside them is a fresh token too.
    EXPECT_NE(block->childs[1]->childs[0], block->childs[5]->childs[0]);
}

TEST(TokTokenizer, LineNumbers) {
    struct LineCase {
        const char* src;
        const char* expected;
    };
    const LineCase cases[] = {
        {"a\n.b\nc", "a.b@0 c@2"},
        {"a .\n b\nc", "a.b@0 c@2"},
        {"x = \"a\\\nb\"\ny", "x@0 =@0 \"a\\\nb\"@0 y@2"},
        {"x = \"a\nb\nc", "x@0 =@0 \"a@0 b@1 c@2"},
        {"/* a\n b */ x\n// c\ny", "x@1 y@3"},
        {"var v:Vector.<\nint>\nz", "var@0 v@0 :@0 Vector.<int>@0 z@2"},
        {"f(a,\n b)\nc", "f@0 (@0 a@0 ,@0 b@1 c@2"},
        {"a ||= b\nc", "a@0 =@0 a@0 ||@0 (@0 b@0 c@1"},
        {"x = <a>\n<b/>\n</a>\ny", "x@0 =@0 new XML(\"<a><b/></a>\")@0 y@3"},
        {"x = <a b=\"1\n2\"/>\ny", "x@0 =@0 new XML(\"<a b=\\\"1\\n2\\\"/>\")@0 y@2"},
        {"x = <a>{\nn}</a>\ny", "x@0 =@0 new XML(\"<a>\"@0 +@0 (@0 n@1 +@1 \"</a>\")@1 y@2"},
        {"x = /a/\ny", "x@0 =@0 /a/@0 y@1"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(lines(tokenize(c.src)), c.expected) << "source: " << c.src;
}

namespace {

// Line of the first token with this value anywhere in the tree, or -1.
int lineOf(const Token* t, const std::string& value) {
    // The search is depth first and tests a child before its own children. The value of the
    // starting token is not compared.
    for (const Token* c : t->childs) {
        // A child list may hold null slots, left behind when a token is cleared.
        if (!c) continue;
        if (c->value == value) return c->line;
        int l = lineOf(c, value);
        if (l >= 0) return l;
    }
    return -1;
}

}  // namespace

TEST(TokTokenizer, LineNumbersThroughTheFileRoot) {
    const char* lf = "package {\n  var alpha = 1;\n\n  var beta = 2;\n  gamma\n  .delta = 3;\n  epsilon = 4;\n}\n";
    const char* crlf =
        "package {\r\n  var alpha = 1;\r\n\r\n  var beta = 2;\r\n  gamma\r\n  .delta = 3;\r\n  epsilon = 4;\r\n}\r\n";
    const char* cr = "package {\r  var alpha = 1;\r\r  var beta = 2;\r  gamma\r  .delta = 3;\r  epsilon = 4;\r}\r";
    for (const char* text : {lf, crlf, cr}) {
        Parse* p = new Parse(nullptr, text, "/t/Lines.as");
        EXPECT_EQ(lineOf(p, "alpha"), 1);
        EXPECT_EQ(lineOf(p, "beta"), 3);
        EXPECT_EQ(lineOf(p, "gamma.delta"), 4);
        EXPECT_EQ(lineOf(p, "epsilon"), 6);
    }
}

TEST(TokTokenizer, StrayClosingBracketIsReportedAndReadOn) {
    // Warnings left by an earlier test would spoil the count of one below.
    buildState().reset();
    testing::internal::CaptureStderr();
    Parse* p = tokenize("package {\n}\n}\nvar x = 1;");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "/t/A.as(3): Warning: unmatched '}' ignored\n");
    // The semicolon is not in the source. It is put in before var because a closed block stands in
    // front of it.
    EXPECT_EQ(render(p), "package {} ; var x = #1 ;");
    ASSERT_EQ(tok::warningsOf().size(), 1u);
    EXPECT_EQ(tok::warningsOf()[0], "file:////t/A.as (3):warning:unmatched '}' ignored");
    // inside a group any closing bracket ends it, as before
    EXPECT_EQ(rendered("f(a]; b"), "f (a) ; b");
}

TEST(TokTokenizer, DeepNestingIsCutWithAWarning) {
    buildState().reset();
    std::string src = "x = " + std::string(5000, '(') + "1" + std::string(5000, ')') + "; y = 2;";
    testing::internal::CaptureStderr();
    Parse* p = tokenize(src);
    testing::internal::GetCapturedStderr();
    // One warning is expected for the whole source, not one for each level beyond the limit.
    ASSERT_EQ(tok::warningsOf().size(), 1u);
    EXPECT_NE(tok::warningsOf()[0].find("nested too deeply"), std::string::npos);
    // What was read before the cut is still in the tree.
    EXPECT_EQ(p->childs[0]->value, "x");
    // the next file is read normally
    EXPECT_EQ(rendered("a = (b);"), "a = (b) ;");

    // nesting through XML expressions and ||= ends the same way
    std::string xml = "x = ";
    for (int i = 0; i < 2000; ++i) xml += "<a>{";
    xml += "1";
    for (int i = 0; i < 2000; ++i) xml += "}</a>";
    std::string chain;
    for (int i = 0; i < 2000; ++i) chain += "a ||= ";
    for (const std::string& deep : {xml, chain}) {
        // Emptied on each round, so that the count of one covers this source alone.
        tok::warningsOf().clear();
        testing::internal::CaptureStderr();
        tokenize(deep);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(tok::warningsOf().size(), 1u);
        EXPECT_NE(tok::warningsOf()[0].find("nested too deeply"), std::string::npos);
    }
}

TEST(TokTokenizer, IncludeReadsTheRegisteredFile) {
    buildState().reset();
    const std::string language = _ompilerOptions_.language;
    // With this language set, the text behind //[IF-JS] is read as code, which is how var j gets
    // into the tree.
    _ompilerOptions_.language = "JS";
    // An include is resolved against the folder of the file that holds it: inc/consts.as from
    // /t/A.as, then more.as from /t/inc.
    ScriptFile::LoadedFileMap["/t/inc/consts.as"] =
        new ScriptFile("/t/inc/consts.as", "var i = 1;\r\n//[IF-JS] var j = 2;\rinclude \"more.as\"");
    ScriptFile::LoadedFileMap["/t/inc/more.as"] = new ScriptFile("/t/inc/more.as", "var k = 3;");
    Parse* p = tokenize("{\n  include \"inc/consts.as\"\n  var z = 0;\n}");
    Token* block = p->childs[0];
    // the included tokens follow the directive, with lines of their own file
    EXPECT_EQ(render(block), "include ; var i = #1 ; var j = #2 ; include ; var k = #3 ; var z = #0 ;");
    EXPECT_EQ(lines(block).substr(0, 28), "include@1 ;@0 var@0 i@0 =@0 ");
    // Reading another file in the middle of the block must not disturb the block's own line or
    // parent.
    EXPECT_EQ(block->line, 0);
    EXPECT_EQ(block->parent, p);
    // the stored text is cleaned like a file of its own
    EXPECT_EQ(ScriptFile::find("/t/inc/consts.as")->text, "var i = 1;\n          var j = 2;\ninclude \"more.as\"");
    EXPECT_TRUE(tok::warningsOf().empty());
    _ompilerOptions_.language = language;
}

TEST(TokTokenizer, IncludeProblemsAreReported) {
    buildState().reset();
    ScriptFile::LoadedFileMap["/t/a.as"] = new ScriptFile("/t/a.as", "var a = 1; include 'b.as'");
    ScriptFile::LoadedFileMap["/t/b.as"] = new ScriptFile("/t/b.as", "var b = 2; include 'a.as'");
    ScriptFile::LoadedFileMap["/t/self.as"] = new ScriptFile("/t/self.as", "");
    testing::internal::CaptureStderr();
    Parse* p = tokenize("include \"missing.as\"\ninclude \"a.as\"");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(render(p), "include include ; var a = #1 ; include ; var b = #2 ; include");
    // A reference and not a copy, so clearing it and the warnings added later act on the live
    // list.
    auto& w = tok::warningsOf();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], "file:////t/A.as (1):warning:include file not found: /t/missing.as");
    // b.as holds the directive that closes the cycle
    EXPECT_EQ(w[1], "file:////t/b.as (1):warning:include cycle: /t/a.as is already being included");
    // includes that multiply stop with a warning
    for (int i = 0; i < 24; ++i) {
        // Each file includes the next one twice, so d24 would be read 2^24 times, over 16 million.
        // No file includes itself on the way, so the cycle check alone would not stop this.
        const std::string name = "/t/d" + std::to_string(i) + ".as";
        const std::string next = "d" + std::to_string(i + 1) + ".as";
        ScriptFile::LoadedFileMap[name] =
            new ScriptFile(name.c_str(), ("x; include '" + next + "'; include '" + next + "';").c_str());
    }
    ScriptFile::LoadedFileMap["/t/d24.as"] = new ScriptFile("/t/d24.as", "y;");
    w.clear();
    std::clock_t t0 = std::clock();
    testing::internal::CaptureStderr();
    tokenize("include 'd0.as'");
    testing::internal::GetCapturedStderr();
    EXPECT_LT(cpuSecondsSince(t0), 2.0);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find("include skipped"), std::string::npos);

    // a file that includes itself
    testing::internal::CaptureStderr();
    Parse* self = tokenize("var s; include \"self.as\"", "/t/self.as");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(render(self), "var s ; include");
    // The warning is filed under the path given to this call, so it does not appear in the list
    // used above.
    EXPECT_EQ(tok::warningsOf("/t/self.as").size(), 1u);
}

// Broken input never crashes or hangs, and stays linear.
TEST(TokTokenizer, BrokenInputStaysLinear) {
    // Most of these open something that never closes. If each opener searched on to the end of the
    // text, the 66,667 copies of "=/[" would make the work quadratic.
    const char* patterns[] = {"=/[", ",<a>", "x = <a b='", "Vector.<", "a ||= ", "x:XML = <{",
                              "/*",  "\"",   "(",          "[",        "a.\n",   " "};
    for (const char* pat : patterns) {
        std::string src;
        while (src.size() < 200000) src += pat;
        std::clock_t t0 = std::clock();
        testing::internal::CaptureStderr();
        tokenize(src);
        testing::internal::GetCapturedStderr();
        double s = cpuSecondsSince(t0);
        EXPECT_LT(s, 2.0) << "pattern: " << pat;
    }
    // The unclosed comment pattern leaves text pending, which would otherwise be attached to a
    // declaration in a later test.
    _Comment.clear();
}

TEST(TokTokenizer, RandomBytesNeverCrash) {
    testing::internal::CaptureStderr();
    // The fixed seed gives the same inputs on each run, so a crash can be repeated.
    std::mt19937 rng(7);
    // Bytes from 0x80 up are negative where char is signed, which matters to code that classifies
    // or indexes by character.
    const std::string alphabet = "ab1 .,;:?*/=!<>{}()[]\"'\\\n\t|&+-%^~#@$x\x01\x02\x80\xff";
    for (int round = 0; round < 300; ++round) {
        std::string src;
        const int n = 1 + rng() % 300;
        for (int i = 0; i < n; ++i) src += alphabet[rng() % alphabet.size()];
        tokenize(src);
    }
    // every prefix of a real fixture
    const std::string fixture =
        "package a.b {\n import flash.display.*;\n public class C extends Sprite {\n"
        "  private var v:Vector.<int> = new Vector.<int>();\n  public function f(x:int):void {\n"
        "   var re:RegExp = /a[/]b/gi; var d:XML = <a b=\"{x}\">{x} t</a>;\n   x ||= 1; /* c */ // d\n"
        "   if (x === 2) trace('s');\n  }\n }\n}\n";
    // Both ends are included, so the empty text and the full fixture run too. The cuts between
    // them fall inside each string, regular expression, XML literal and group in turn.
    for (size_t k = 0; k <= fixture.size(); ++k) tokenize(fixture.substr(0, k));
    testing::internal::GetCapturedStderr();
    _Comment.clear();
}
