// Generic translation of plain tokens: snippets tokenized (without the first
// pass) and written by the generic emitter, hand-built trees for contexts the
// tokenizer alone does not give, and the E4X writes run under Node.js.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/as3.h"

namespace {

using as3::emit;
using as3::group;
using as3::word;

// src tokenized into a fresh file root; no first pass.
Parse* tokenized(const std::string& src) {
    static int files = 0;
    const std::string path = "/t/js/F" + std::to_string(files++) + ".as";
    Parse* p = new Parse(nullptr, "", path.c_str());
    std::string buf(src);
    int pos = 0;
    int line = 0;
    p->parse(&buf[0], static_cast<int>(buf.size()), pos, line, nullptr);
    return p;
}

std::string js(const std::string& src) { return emit(tokenized(src)); }

// Writes its value; stands for tokens whose own emitters live elsewhere.
struct Lit : Token {
    explicit Lit(int kind, const char* v, const char* lead = "") : Token(kind, v, 0, 0, nullptr) {
        leadingText = lead;
    }
    int toJsScript(std::string& text, Parse*, int, int) override {
        text += value;
        return 0;
    }
};

// A link of the identifier chain that records the question and answers
// "Q." + word, or a fixed answer.
struct ChainProbe : Token {
    std::vector<std::string> words, heads;
    std::vector<int> modes;
    std::string answer;
    int raise = 0;
    ChainProbe() : Token(TOKEN_BLOCK, "", 0, 0, nullptr) {}
    std::string jsFormatProperty(std::string& word, std::string& head, Token*, int mode, int& extra,
                                 TokenHeadMsg& msg) override {
        EXPECT_EQ(msg.headKind, 1);
        EXPECT_TRUE(msg.headType.empty());
        words.push_back(word);
        heads.push_back(head);
        modes.push_back(mode);
        extra += raise;
        return answer.empty() ? "Q." + word : answer;
    }
};

struct ShowDebug {
    ShowDebug() { __SHOWDEBUG__ = true; }
    ~ShowDebug() { __SHOWDEBUG__ = false; }
};

struct Case {
    const char* as3;
    const char* js;
};

void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(js(c.as3), c.js) << c.as3;
}

}  // namespace

TEST(JsTokens, PunctuationLiteralsOperatorsAndGroups) {
    expectCases({
        {"a = b + 1 - c * 2;", "a = b + 1 - c * 2;"},
        {"s = 'q' + \"r\"; n = 0x1F;", "s = 'q' + \"r\"; n = 0x1F;"},
        {"y = ~a && !b || c >= d;", "y = ~a && !b || c >= d;"},
        {"x = [1, 2][0]; { a; }", "x = [1, 2][0]; { a; }"},
        {"while (i) { i-- }", "while (i) { i-- }"},
        {"if (a) b; else c;", "if (a) b; else c;"},
        // delete gets a blank of its own; typeof is a plain word.
        {"delete(o.x); typeof v; typeof(v);", "delete (o.x); typeof v; typeof(v);"},
        // Class(x) is a cast; Class alone stays.
        {"y = Class(x); c = Class;", "y = (x); c = Class;"},
        // Words that begin with a digit, and the first part in the keyword
        // list, are written unchanged.
        {"1e5; Math.floor(v); String(v); Date; true; undefine.x;",
         "1e5; Math.floor(v); String(v); Date; true; undefine.x;"},
        {"flash.display.Sprite; myflash.x; a.flash.b;", "oskel.display.Sprite; myflash.x; a.flash.b;"},
        {"xml.children.length(); a.lengthy(); b.length;",
         "/*if err,please use oskel.method.xmlLength()*/xml.children.length(); a.lengthy(); b.length;"},
        {"namespace ns; use namespace ns; a;", " this.__namespace_ns;   ; a;"},
    });
}

TEST(JsTokens, GroupsWriteTheirBracketsAndClosingText) {
    Parse* p = tokenized("{ a\n}(b )[c ]");
    EXPECT_EQ(emit(p), "{ a\n}(b)[c]");
    // The Parse root itself writes only its children.
    EXPECT_EQ(p->value, "");

    Token* eq = new Token(TOKEN_ASSIGN, "=", 0, 0, nullptr);
    eq->safeFlag = 1;
    Token* other = new Token(TOKEN_CASE, "case", 0, 0, nullptr);
    other->push(word("kid"));
    Token* reserved = new Token(TOKEN_RESERVED_40, "r40", 0, 0, nullptr);
    Token* g = group(TOKEN_BLOCK, {word("a"), eq, word("b"), other, reserved});
    std::string out;
    g->toJsScript(out, nullptr, 0, 0);
    // A safe "=" is marked; other codes write their children only.
    EXPECT_EQ(out, "{a=/*[SAFE]*/bkidr40}");
}

TEST(JsTokens, ClassCastOnlyWithoutNew) {
    Token* g = group(TOKEN_BLOCK, {new Lit(TOKEN_NEW, "new "), new Token(TOKEN_SYSTEM, "Class", 0, 0, nullptr),
                                   group(TOKEN_PAREN, {word("x")})});
    std::string out;
    g->toJsScript(out, nullptr, 0, 0);
    EXPECT_EQ(out, "{new Class(x)}");

    ShowDebug debug;
    EXPECT_EQ(js("y = Class(x);"), "y = /*class*/(x);");
}

TEST(JsTokens, ErrorsAreRecordedWhenWrittenAndDisabledTokensWriteNothing) {
    Parse* p = tokenized("a b c");
    p->childs[1]->errorText = "Behind[.]There can be no Spaces";
    p->childs[2]->errorText = "not seen";
    p->childs[2]->enabled = 0;
    const size_t before = ScriptErr::__ERRS.size();
    // The disabled token's leading text is still written by the parent.
    EXPECT_EQ(emit(p), "a b ");
    ASSERT_EQ(ScriptErr::__ERRS.size(), before + 1);
    const ScriptErr* e = ScriptErr::__ERRS.back();
    EXPECT_EQ(e->token, p->childs[1]);
    EXPECT_EQ(e->parse, p);
    EXPECT_EQ(e->message, "Behind[.]There can be no Spaces");
    EXPECT_TRUE(e->annotate);
    emit(p);  // recorded each time the token is written
    EXPECT_EQ(ScriptErr::__ERRS.size(), before + 2);
}

TEST(JsE4x, DescendantsChildrenAndReads) {
    expectCases({
        {"x..item;", "x.getAllChildByName('item');"},
        {"x..@id;", "x.getAllAttribute('id');"},
        {"x..item.name;", "x.getAllChildByName('item').name;"},
        {"x..item[0];", "x.getAllChildByName('item')[0];"},
        {"x..['a'];", "x.getAllChildByName('a');"},
        {"x.*; x.a.*.b;", "x.children(); x.a.children().b;"},
        {"x.@id; x.@id.length;", "x.getAttribute('id'); x.getAttribute('id').length;"},
        {"x.@*;", "x.getAttribute('');"},
        {"x.@['a'];", "x.getAttribute('a');"},
        // The name stays when an index follows it.
        {"x.@n[0];", "x.getAttribute('n')[0];"},
        {"f().@n;", "f().getAttribute('n');"},
        // A word ending with ".." and no [ ] group after it stays as written.
        {"x..;", "x..;"},
        {"x...y; ..a;", "x...y;..a;"},
    });
    // Only the first ".." of a word is rewritten, in the token itself.
    Parse* p = tokenized("x..a..b");
    EXPECT_EQ(emit(p), "x.getAllChildByName('a')..b");
    EXPECT_EQ(p->childs[0]->value, "x.getAllChildByName('a')..b");
}

TEST(JsE4x, AttributeWrites) {
    // Attribute values are text: += concatenates as in AS3 ("5" + 1 is
    // "51"); ++ and -- count on the number. The receiver of a name is written
    // twice; an expression receiver (a call, an index) is passed once to a
    // function, which also keeps this and the order of evaluation.
    expectCases({
        {"x.@id = v;", "x.setAttribute('id',v);"},
        {"x.@id = a + b, y = 1;", "x.setAttribute('id',a + b), y = 1;"},
        // The blanks inside the value stay: words must not run together.
        {"x.@id = typeof v;", "x.setAttribute('id',typeof v);"},
        {"x.@['a'] = 1;", "x.setAttribute('a',1);"},
        {"f().@n = 1;", "f().setAttribute('n',1);"},
        {"x.@n += 1;", "x.setAttribute('n',x.getAttribute('n') + 1);"},
        {"x.@n -= 2;", "x.setAttribute('n',x.getAttribute('n') - 2);"},
        {"x.@n += a ? b : c;", "x.setAttribute('n',x.getAttribute('n') + (a ? b : c));"},
        {"x.@n *= 2; x.@n %= 3;",
         "x.setAttribute('n',x.getAttribute('n') * 2); x.setAttribute('n',x.getAttribute('n') % 3);"},
        {"x.@n /= 2; x.@n |= 1; x.@n >>= 1;",
         "x.setAttribute('n',x.getAttribute('n') / 2); x.setAttribute('n',x.getAttribute('n') | 1); "
         "x.setAttribute('n',x.getAttribute('n') >> 1);"},
        {"x.@n++;", "x.setAttribute('n',Number(x.getAttribute('n'))+1);"},
        {"x.@n--;", "x.setAttribute('n',Number(x.getAttribute('n'))-1);"},
        {"++x.@n;", "x.setAttribute('n',Number(x.getAttribute('n'))+1);"},
        {"a = --x.@n;", "a = x.setAttribute('n',Number(x.getAttribute('n'))-1);"},
        {"x.@['a'] += 1;", "x.setAttribute('a',x.getAttribute('a') + 1);"},
        {"x.@n ||= 9;", "x.setAttribute('n',x.getAttribute('n') || (9));"},
        {"list[i].@n += 1;",
         "Function.prototype.call.call(function($o,$v){return $o.setAttribute('n',$o.getAttribute('n') + $v);},"
         "null,list[i],1);"},
        {"++f(a).@n;",
         "Function.prototype.call.call(function($o){return $o.setAttribute('n',Number($o.getAttribute('n'))+1);},"
         "null,f(a));"},
        {"f().@[k] -= 1;",
         "Function.prototype.call.call(function($o,$n,$v){return $o.setAttribute($n,$o.getAttribute($n) - $v);},"
         "null,f(),k,1);"},
        {"if (c) (a).@n++;",
         "if (c) Function.prototype.call.call(function($o){return "
         "$o.setAttribute('n',Number($o.getAttribute('n'))+1);},null,(a));"},
        // A new statement on the next line ends the value; an operator or a
        // call there goes on with it.
        {"x.@n = a\ny = 2", "x.setAttribute('n',a)\ny = 2"},
        {"x.@n = a\n+ b\ny", "x.setAttribute('n',a\n+ b)\ny"},
        {"x.@n = a\n(b)", "x.setAttribute('n',a\n(b))"},
        // A "++" that ends the line before belongs to that line.
        {"i++\nx.@n = 1", "i++\nx.setAttribute('n',1)"},
        {"i\n++x.@n", "i\nx.setAttribute('n',Number(x.getAttribute('n'))+1)"},
        // An index after the attribute makes it a read.
        {"++x.@n[0];", "++x.getAttribute('n')[0];"},
    });
}

TEST(JsE4x, WritesReportTheSlotsTheyConsume) {
    struct Count {
        const char* as3;
        int consumed;
        const char* rest;  // what the parent writes after the word
    };
    for (const Count& c : std::vector<Count>{
             {"x.@id = v;", 2, ";"},
             {"x.@id = a + b;", 4, ";"},
             {"x.@n += 1;", 2, ";"},
             {"x.@n %= 3;", 3, ";"},
             {"x.@n++;", 1, ";"},
             {"x.@['a'] = v;", 3, ";"},
             {"x.@id;", 0, ";"},
         }) {
        Parse* p = tokenized(c.as3);
        std::string out;
        EXPECT_EQ(p->childs[0]->toJsScript(out, p, 0, 0), c.consumed) << c.as3;
        std::string all = emit(tokenized(c.as3));
        EXPECT_EQ(all.substr(all.size() - 1), c.rest) << c.as3;
    }
}

TEST(JsE4x, IntAndNumberTargetsConvertTheAttribute) {
    Parse* p = tokenized("n = x.@id;");
    p->childs[0]->refType = "int";
    EXPECT_EQ(emit(p), "n = Quor.__int(x.getAttribute('id'));");

    p = tokenized("n = x.@id;");
    p->childs[0]->refType = "String";
    EXPECT_EQ(emit(p), "n = x.getAttribute('id');");

    // A Number target reads the attribute text as a number too.
    p = tokenized("n = x.@speed;");
    p->childs[0]->refType = "Number";
    EXPECT_EQ(emit(p), "n = Number(x.getAttribute('speed'));");

    // A declared type comes before the chain's type.
    p = tokenized("n = x.@id;");
    p->childs[0]->typeToken = word("int");
    p->childs[0]->refType = "String";
    EXPECT_EQ(emit(p), "n = Quor.__int(x.getAttribute('id'));");
}

TEST(JsE4x, OneTokenTwiceIsReadInsideItsOwnWrite) {
    // The tokenizer may put the same target token in both places of a ||= b.
    Token* target = word("x.@n");
    Token* g = group(TOKEN_BLOCK, {target, new Token(TOKEN_ASSIGN, "=", 0, 0, nullptr)});
    g->childs.push_back(target);
    g->push(new Token(TOKEN_OPERATOR, "||", 0, 0, nullptr));
    g->push(new Token(TOKEN_NUMBER, "5", 0, 0, nullptr));
    target->index = 0;
    std::string out;
    g->toJsScript(out, nullptr, 0, 0);
    EXPECT_EQ(out, "{x.setAttribute('n',x.getAttribute('n')||5)}");
}

// The AS3 meaning of the attribute writes, checked by running them on a
// stand-in XML class whose attribute values are text.
TEST(JsE4x, AttributeWritesRunUnderNode) {
    if (!support::haveNode()) GTEST_SKIP() << "node not found";
    const std::vector<Case> cases = {
        {"x.@n += 1;", "51|0|0"},        {"x.@n -= 2;", "3|0|0"},       {"x.@n *= 2;", "10|0|0"},
        {"x.@n %= 3;", "2|0|0"},         {"x.@n++;", "6|0|0"},          {"x.@n--;", "4|0|0"},
        {"++x.@n;", "6|0|0"},            {"--x.@n;", "4|0|0"},          {"x.@n += 1 + 2;", "53|0|0"},
        {"x.@n = x.@n + 0;", "50|0|0"},  {"x.@['n'] += 2;", "52|0|0"}, {"list[i++].@n += 1;", "51|1|0"},
        {"getX().@n++;", "6|0|1"},       {"y = ++x.@n;", "6|0|0"},     {"x.@m ||= 7;", "5|0|0"},
        {"x.@n += i ? 1 : 2;", "52|0|0"},
    };
    std::string prog =
        "function XML(a){this.a=a;}\n"
        "XML.prototype.getAttribute=function(n){return n in this.a?this.a[n]:'';};\n"
        "XML.prototype.setAttribute=function(n,v){this.a[n]=String(v);};\n";
    for (const Case& c : cases) {
        prog += "(function(){var x=new XML({n:'5'}),list=[x],i=0,calls=0,y;"
                "function getX(){calls++;return x;}\n";
        prog += js(c.as3);
        prog += "\nconsole.log(x.a.n+'|'+i+'|'+calls);})();\n";
    }
    const support::TempDir tmp("vellox_js_e4x");
    std::string output;
    support::runNodeScript(tmp.path() / "run.js", prog, output);
    std::string expected;
    for (const Case& c : cases) expected += std::string(c.js) + "\n";
    EXPECT_EQ(output, expected) << prog;
}

TEST(JsChain, IdentifiersGoThroughTheChain) {
    ChainProbe* link = new ChainProbe();
    // Left to the links above; Math is never asked about.
    for (const char* w : {"a.b.c", "undefined", "thisValue.x", "superb", "Math.max"}) link->push(word(w, " "));
    // Answered by the base link itself (here outside any class).
    for (const char* w : {"this", "this.a.b", "super.f", ".x"}) link->push(word(w, " "));
    std::string out;
    link->_childsToJs_(out, nullptr, 0, 2, 0);
    EXPECT_EQ(out, " Q.a.b.c Q.undefined Q.thisValue.x Q.superb Math.max this this.a.b this.f .x");
    EXPECT_EQ(link->words, (std::vector<std::string>{"a.b.c", "undefined", "thisValue.x", "superb"}));
    EXPECT_EQ(link->heads, (std::vector<std::string>{"a", "undefined", "thisValue", "superb"}));
    // The flag reaches the chain as its mode.
    EXPECT_EQ(link->modes, (std::vector<int>{2, 2, 2, 2}));
}

TEST(JsChain, ChainAnswerIsUsedAndItsCountReturned) {
    ChainProbe* link = new ChainProbe();
    link->answer = "this.q";
    link->raise = 2;
    Token* w = word("q");
    link->push(w);
    std::string out;
    EXPECT_EQ(w->toJsScript(out, nullptr, 0, 0), 2);
    EXPECT_EQ(out, "this.q");

    // The attribute forms work on the qualified name.
    link = new ChainProbe();
    link->answer = "this.x.@n";
    w = word("x.@n");
    link->push(w);
    link->push(new Token(TOKEN_OPERATOR, "+=", 0, 0, nullptr));
    link->push(new Token(TOKEN_NUMBER, "1", 0, 0, nullptr));
    out.clear();
    EXPECT_EQ(w->toJsScript(out, nullptr, 0, 0), 2);
    EXPECT_EQ(out, "this.x.setAttribute('n',this.x.getAttribute('n') + 1)");

    // A marker comment before the name does not count as a receiver.
    ShowDebug debug;
    link = new ChainProbe();
    link->answer = " /*this1-2*/.x.*";
    w = word(".x.*");
    link->push(w);
    out.clear();
    w->toJsScript(out, nullptr, 0, 0);
    EXPECT_EQ(out, ".x.children()");
}

TEST(JsChain, KnownClassCallsAreCasts) {
    TokenClass::_classAndMiniNameMap_()["JsCastFoo"] = "JsCastFoo";
    TokenClass::_classAndMiniNameMap_()["jscast.XML"] = "jscast.XML";
    expectCases({
        {"x = JsCastFoo(y);", "x = (y);"},
        {"f(JsCastFoo(a + b)); JsCastFoo(o).run();", "f((a + b)); (o).run();"},
        // Not casts: no argument, two arguments, an unknown name, XML().
        {"JsCastFoo(); JsCastFoo(a, b); JsCastBar(y);", "JsCastFoo(); JsCastFoo(a, b); JsCastBar(y);"},
        {"x = jscast.XML(s);", "x = jscast.XML(s);"},
    });
    Token* g = group(TOKEN_BLOCK, {new Lit(TOKEN_NEW, "new "), word("JsCastFoo"), group(TOKEN_PAREN, {word("y")})});
    std::string out;
    g->toJsScript(out, nullptr, 0, 0);
    EXPECT_EQ(out, "{new JsCastFoo(y)}");

    ShowDebug debug;
    EXPECT_EQ(js("x = JsCastFoo(y);"), "x = /* as:JsCastFoo* /(y);");
}

namespace {

// Tokenizes body as the { } block of a class (or, with parentType, as the
// children of a package token) and lists what each [ ] group directly in it
// writes, "-" for nothing.
std::string metadataOutput(const std::string& body, int parentType = TOKEN_CLASS) {
    Parse* p = tokenized("{" + body + "}");
    Token* block = p->childs[0];
    Token* owner = new Token(parentType, "", 0, 0, nullptr);
    owner->root = p;
    Token* holder = block;
    if (parentType == TOKEN_CLASS) {
        owner->push(block);
    } else {
        for (Token* c : block->childs) owner->push(c);
        holder = owner;
    }
    std::string s;
    for (Token* c : holder->childs) {
        if (!c || c->type != TOKEN_BRACKET) continue;
        std::string out;
        c->toJsScript(out, p, 0, 0);
        if (!s.empty()) s += ' ';
        s += out.empty() ? "-" : out;
    }
    return s;
}

}  // namespace

TEST(JsMetadata, MemberMetadataWritesNothing) {
    struct M {
        const char* body;
        const char* groups;
    };
    for (const M& m : std::vector<M>{
             {"[Inline] public function f() {}", "-"},
             {"[Bindable(event=\"change\")] public function get v():int { return 1; }", "-"},
             {"[ArrayElementType(\"String\")] public var arr:Array;", "-"},
             {"[Inspectable(defaultValue=\"1\")]\n[Event(name=\"e\")] public var a;", "- -"},
             {"public var a:int; [Inline] public static function f() {}", "-"},
             {"function f() {} [Inline] function g() {}", "-"},
             {"[Deprecated]", "-"},
             // Array literals and index expressions stay.
             {"static var b = [1, 2];", "[1, 2]"},
             {"[a].forEach(f);", "[a]"},
             {"[a][0];", "[a] [0]"},
             {"[a];", "[a]"},
             {"[f(x)] = y;", "[f(x)]"},
             {"x = y\n[Inline] function f() {}", "[Inline]"},
         }) {
        EXPECT_EQ(metadataOutput(m.body), m.groups) << m.body;
    }
    // Outside declaration bodies nothing is taken for metadata.
    EXPECT_EQ(js("{[Inline] x;}"), "{[Inline] x;}");
}

TEST(JsMetadata, EmptiedSlotsAndPackageLevel) {
    // Instance variables leave empty slots behind in the class body.
    Parse* p = tokenized("{[Inspectable] ; a}");
    Token* block = p->childs[0];
    block->childs[1] = nullptr;
    Token* cls = new Token(TOKEN_CLASS, "", 0, 0, nullptr);
    cls->push(block);
    std::string out;
    block->toJsScript(out, p, 0, 0);
    EXPECT_EQ(out, "{  a}");

    EXPECT_EQ(metadataOutput("[SWF(width=\"800\")] [Event(name=\"e\")] public class A {}", TOKEN_PACKAGE), "- -");
    EXPECT_EQ(metadataOutput("[1, 2].forEach(f);", TOKEN_PACKAGE), "[1, 2]");
    // Before a file-internal class, at the file root.
    EXPECT_EQ(js("[Event(name=\"e\")]\nclass B {}"), "\n B {}");
}

TEST(JsTokens, MalformedInputNeverStops) {
    // Output for broken input is not checked, only that it is written.
    for (const char* src : {".@n = 1", ".@n += 1", "++.@n", "++", "x.@", "x.@ = 1", "x.@n =", "x.@n +=", "x..", "..",
                            "..@n", "x..@n++", "@", "++ ++ x.@n", "x.@n ++ ++", "[", "]", "x.@[", "x.@n %",
                            "x = Class", "Class(", "new", "[Inline", "x..[", "++x.@n = 1", "a.@b.@c += 1",
                            "x.@* = 1", "x.@n = x.@n = x.@n"}) {
        std::string out = js(src);
        SUCCEED() << src << " -> " << out;
    }
}
