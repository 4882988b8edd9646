// JavaScript class emission: the closure head, the constructor forms, the
// registration call, file-internal classes and the faults around them; the
// emitted classes are also loaded under Node.js.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TokenExpr.h"
#include "support/classes.h"

using cls::ClassFiles;
using cls::emitClass;
using cls::extend;
using cls::FakeConstructor;
using cls::FakeField;

namespace {

using ClassEmitHead = ClassFiles;
using ClassEmitConstructor = ClassFiles;
using ClassEmitRegistration = ClassFiles;
using ClassEmitInternal = ClassFiles;
using ClassEmitFaults = ClassFiles;
using ClassEmitNode = ClassFiles;

// The constructor part of a class text: after the closure opening, before
// the registration call.
std::string constructorPart(const std::string& js) {
    // The closure opening is recognised by its last three characters, so both "(function(){" and
    // "(function(_super){" match. The constructor's own "(){" comes later in the text, and find
    // returns the first hit.
    const size_t open = js.find("){\n");
    const size_t reg = js.find("__class(");
    if (open == std::string::npos) return "<no closure>";
    // The + 3 steps over the matched characters. Without a registration call, as in the text
    // written for the class Quor, the part runs to the end of the text instead of using a length
    // computed from npos.
    return js.substr(open + 3, reg == std::string::npos ? std::string::npos : reg - open - 3);
}

// The registration line, without its two line feeds.
std::string registration(const std::string& js) {
    // The first registration call in the text is taken. A main class registers itself before its
    // initialiser creates the file-internal classes, so the first call is the one of the class
    // that was emitted.
    const size_t at = js.find("__class(");
    if (at == std::string::npos) return "<none>";
    return js.substr(at, js.find('\n', at) - at);
}

// The search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa". The tests use it to tell a text written once from one written twice or not
// at all.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Compares complete texts, line feeds included, so a change in the order of the header comment,
// closure, constructor, registration and return shows up here. The rows differ in how the class is
// named and in what its super class resolves to.
TEST_F(ClassEmitHead, WholeClassTexts) {
    struct Case {
        const char* what;
        // Builds the row's class in the fixture passed in and returns it. Files a row depends on,
        // such as a super class, are parsed inside the same function.
        std::function<TokenClass*(ClassFiles&)> make;
        const char* js;
    };
    const std::vector<Case> cases = {
        {"plain class",
         [](ClassFiles& t) { return t.mainOf(t.parse("a/Foo.as", "package a { public class Foo {} }")); },
         "\n//class a.Foo\nvar Foo=(function(){\nfunction Foo(){\n}\n__class(Foo,'a.Foo',true);\n\n"
         "return Foo;\n})()\n"},
        {"numbered mini name",
         [](ClassFiles& t) {
             // The mini name depends on the order of the prescans: z.Foo comes first and keeps
             // "Foo", so a.Foo becomes "Foo$1". The numbered name shows up in the outer variable
             // and as the last registration argument, while the function inside the closure stays
             // "Foo". With no super class, null holds the place before it.
             t.prescan("z/Foo.as", "package z { public class Foo {} }");
             t.prescan("a/Foo.as", "package a { public class Foo {} }");
             t.parse("z/Foo.as");
             return t.mainOf(t.parse("a/Foo.as"));
         },
         "\n//class a.Foo\nvar Foo$1=(function(){\nfunction Foo(){\n}\n__class(Foo,'a.Foo',true,null,'Foo$1');\n\n"
         "return Foo;\n})()\n"},
        {"unnamed package",
         [](ClassFiles& t) { return t.mainOf(t.parse("Top.as", "package { public class Top {} }")); },
         "\n//class Top\nvar Top=(function(){\nfunction Top(){\n}\n__class(Top,'Top',true);\n\nreturn Top;\n})()\n"},
        {"full name as mini name: the package path is made first",
         [](ClassFiles& t) { return t.mainOf(t.parse("xml/XML.as", "package xml { public class XML {} }")); },
         "\n//class xml.XML\nQuor.__package('xml');\nxml.XML=(function(){\nfunction XML(){\n}\n"
         "__class(XML,'xml.XML',true);\n\nreturn XML;\n})()\n"},
        {"the class Quor",
         [](ClassFiles& t) { return t.mainOf(t.parse("Quor.as", "package { public class Quor {} }")); },
         "\n//class Quor\nvar ___Quor=(function(){\n//function Quor(){}\nreturn Quor;\n})()\n"},
        {"known super class without constructor",
         [](ClassFiles& t) {
             // The super class is parsed first and then linked by extend. The expected text passes
             // it as the closure argument Foo, registers with _super, and gives the default
             // constructor a call to Bar.__super, since Bar has no constructor of its own.
             TokenClass* foo = t.mainOf(t.parse("a/Foo.as", "package a { public class Foo {} }"));
             TokenClass* bar = t.mainOf(t.parse("b/Bar.as", "package b { public class Bar {} }"));
             extend(bar, foo);
             return bar;
         },
         "\n//class b.Bar extends a.Foo\nvar Bar=(function(_super){\nfunction Bar(){\nBar.__super.call(this);;\n}\n"
         "__class(Bar,'b.Bar',false,_super);\n\nreturn Bar;\n})(Foo)\n"},
        {"super class with a numbered mini name",
         [](ClassFiles& t) {
             // As in the numbered row above, a.A is prescanned second and becomes A$1. The closure
             // argument must be that mini name, because plain A would be z.A, while the header
             // comment keeps the full name a.A.
             t.prescan("z/A.as", "package z { public class A {} }");
             t.prescan("a/A.as", "package a { public class A {} }");
             t.parse("z/A.as");
             TokenClass* a = t.mainOf(t.parse("a/A.as"));
             TokenClass* b = t.mainOf(t.parse("b/B.as", "package b { public class B {} }"));
             extend(b, a);
             return b;
         },
         "\n//class b.B extends a.A\nvar B=(function(_super){\nfunction B(){\nB.__super.call(this);;\n}\n"
         "__class(B,'b.B',false,_super);\n\nreturn B;\n})(A$1)\n"},
        {"super class not known",
         [](ClassFiles& t) {
             TokenClass* bar = t.mainOf(t.parse("b/Bar.as", "package b { public class Bar {} }"));
             // A name that resolves to no class still appears in the header and is passed into the
             // closure as written. Constructor and registration behave as if there were no super
             // class: no __super call and no _super argument.
             bar->superName = "x.Gone";
             return bar;
         },
         "\n//class b.Bar extends x.Gone\nvar Bar=(function(_super){\nfunction Bar(){\n}\n"
         "__class(Bar,'b.Bar',true);\n\nreturn Bar;\n})(x.Gone)\n"},
        {"built-in Error",
         [](ClassFiles& t) {
             TokenClass* e = t.mainOf(t.parse("a/Err.as", "package a { public class Err {} }"));
             // Error has no parsed class behind it, so there is no __super call in the
             // constructor. Unlike an unknown name, it reaches the registration, and as Error
             // itself rather than as _super.
             e->superName = "Error";
             return e;
         },
         "\n//class a.Err extends Error\nvar Err=(function(_super){\nfunction Err(){\n}\n"
         "__class(Err,'a.Err',true,Error);\n\nreturn Err;\n})(Error)\n"},
        {"an interface after extends is no super class",
         [](ClassFiles& t) {
             TokenClass* i = t.mainOf(t.parse("a/IFoo.as", "package a { public class IFoo {} }"));
             // The class is parsed as an ordinary one and turned into an interface by hand, so
             // that superName leads to a known class which still must not become the super class.
             // The closure then has neither the _super parameter nor an argument.
             i->isInterface = 1;
             TokenClass* c = t.mainOf(t.parse("a/C.as", "package a { public class C {} }"));
             c->superName = "a.IFoo";
             return c;
         },
         "\n//class a.C\nvar C=(function(){\nfunction C(){\n}\n__class(C,'a.C',true);\n\nreturn C;\n})()\n"},
        {"Object is no super class",
         [](ClassFiles& t) {
             TokenClass* c = t.mainOf(t.parse("a/C.as", "package a { public class C {} }"));
             // The expected text is the same as for a class that names no super class at all,
             // header comment included.
             c->superName = "Object";
             return c;
         },
         "\n//class a.C\nvar C=(function(){\nfunction C(){\n}\n__class(C,'a.C',true);\n\nreturn C;\n})()\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows reuse paths and class names such as a/Foo.as, and mini names depend on what was
        // registered before. Without the reset a later a.Foo could be affected by the classes of
        // an earlier row.
        buildState().reset();
        TokenClass* k = c.make(*this);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(emitClass(k), c.js);
    }
}

// Sets just the name of the super class and lets emission do the linking: afterwards superClass
// points at Foo, the depth is 1 for one step of inheritance, and Foo is listed among the classes
// the file uses.
TEST_F(ClassEmitHead, ReservedCommentsAndSuperUse) {
    TokenClass* foo = mainOf(parse("a/Foo.as", "package a { public class Foo {} }"));
    Parse* pb = parse("b/Bar.as", "package b {\n/** A bar. */\npublic class Bar {}\n}\n");
    TokenClass* bar = mainOf(pb);
    bar->superName = "a.Foo";  // resolved at emission
    CompilerOptions::ReservedComment = true;
    const std::string js = emitClass(bar);
    // The class comment is taken from the token instead of being spelled out, so the check covers
    // its place in front of the header line. That the token holds the source comment is checked
    // separately below.
    const std::string head = "\n" + bar->comment + "\n//class b.Bar extends a.Foo\n";
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for a prefix.
    EXPECT_EQ(js.rfind(head, 0), 0u) << js;
    EXPECT_NE(bar->comment.find("/** A bar. */"), std::string::npos);
    EXPECT_EQ(bar->superClass, foo);
    EXPECT_EQ(bar->inheritDepth, 1);
    EXPECT_EQ(pb->scriptFile->usedClasses.count("Foo"), 1u);
}

TEST_F(ClassEmitConstructor, Forms) {
    struct Case {
        const char* what;
        // When true, a.Foo is linked as the super class before setup runs. When false, the class
        // has no super class unless setup names one itself.
        bool knownSuper;
        std::function<void(TokenClass*)> setup;
        const char* expected;
    };
    // Puts a super token into the constructor's body. The fixed texts contain no super call, just
    // s(), so the token is what tells emission that the implicit call must be left out.
    auto superInBody = [](FakeConstructor* ctor) {
        ctor->body = new Token(TOKEN_BLOCK, "", 0, 0, ctor);
        ctor->body->push(new TokenSuper(TOKEN_SUPER, "", 0, 0, ctor->body));
    };
    // Each fake constructor carries two texts. The one with the --##END mark is expected wherever
    // something is inserted at the start of the body: "(a,b)--##END{trace(a);}" is split into the
    // parameters and "trace(a);}", with the super call between them. When nothing is inserted, the
    // plain text follows the function name unchanged.
    const std::vector<Case> cases = {
        {"constructor only, implicit super call", true,
         [](TokenClass* k) { new FakeConstructor(k, "(a,b)--##END{trace(a);}", "(a,b){trace(a);}"); },
         "function Bar(a,b)\n{\nBar.__super.call(this);\ntrace(a);}\n\n"},
        {"constructor only, it calls super", true,
         [&](TokenClass* k) { superInBody(new FakeConstructor(k, "(a)--##END{s();}", "(a){s();}")); },
         "function Bar(a){s();}\n"},
        {"constructor only, no super class", false,
         [](TokenClass* k) { new FakeConstructor(k, "(a)--##END{s();}", "(a){s();}"); }, "function Bar(a){s();}\n"},
        {"constructor and fields, implicit super call between the field lists", true,
         [](TokenClass* k) {
             // The first text of a field belongs before the super call and the second after it. So
             // this.n=0 comes first, then the call, then this.m and this.k joined on one line in
             // field order, and last the constructor's own statements.
             new FakeConstructor(k, "(a)--##END{go(a);}", "(a){go(a);}");
             new FakeField(k, "this.n=0;", "this.m=f();");
             new FakeField(k, "", "this.k=g();");
         },
         "function Bar(a)\n{\nthis.n=0;\nBar.__super.call(this);\nthis.m=f();this.k=g();\ngo(a);}\n"},
        {"fields without constructor", false, [](TokenClass* k) { new FakeField(k, "this.n=0;", ""); },
         "function Bar()\n{\nthis.n=0;\n\n}\n\n"},
        {"fields and a constructor that calls super", true,
         [&](TokenClass* k) {
             // The field is created after the constructor and is still written in front of its
             // body. Since the body has a super token, an empty line stands where the implicit
             // call would be.
             superInBody(new FakeConstructor(k, "()--##END{s();}", "(){s();}"));
             new FakeField(k, "this.n=0;", "");
         },
         "function Bar()\n{\nthis.n=0;\n\ns();}\n"},
        {"non-enumerable fields in name order", false,
         [](TokenClass* k) {
             // The assignments keep the order of the field text, zeta before alpha, while the
             // __uns list is sorted by name. The map values stay null because the names alone are
             // needed for the list.
             new FakeField(k, "this.zeta=0;this.alpha=0;", "");
             k->noEnumerationVars["zeta"] = nullptr;
             k->noEnumerationVars["alpha"] = nullptr;
         },
         "function Bar()\n{\nthis.zeta=0;this.alpha=0;\n\n__uns(this,['alpha','zeta']);\n}\n\n"},
        {"no constructor, no fields, known super", true, [](TokenClass*) {},
         "function Bar(){\nBar.__super.call(this);;\n}\n"},
        {"no constructor, no fields, unknown super", false, [](TokenClass* k) { k->superName = "x.Gone"; },
         "function Bar(){\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both classes are parsed anew for each row, so fake members added in one row can't reach
        // the next.
        buildState().reset();
        TokenClass* foo = mainOf(parse("a/Foo.as", "package a { public class Foo {} }"));
        TokenClass* bar = mainOf(parse("b/Bar.as", "package b { public class Bar {} }"));
        if (c.knownSuper) extend(bar, foo);
        c.setup(bar);
        EXPECT_EQ(constructorPart(emitClass(bar)), c.expected);
    }
}

// Constructor comments go in front of the function, field comments in front of the field's text.
// The two halves use separate states because a class with fields takes a different constructor
// form.
TEST_F(ClassEmitConstructor, ReservedComments) {
    CompilerOptions::ReservedComment = true;
    TokenClass* k = mainOf(parse("b/Bar.as", "package b { public class Bar {} }"));
    FakeConstructor* ctor = new FakeConstructor(k, "()--##END{}", "(){}");
    // The comment brings its own line feed, and the expected text has no further one between it
    // and the function.
    ctor->comment = "/** made */\n";
    EXPECT_EQ(constructorPart(emitClass(k)), "/** made */\nfunction Bar(){}\n");

    buildState().reset();
    // Set again after the reset, so the second half does not rely on the option surviving it.
    CompilerOptions::ReservedComment = true;
    // No source text is passed: the file given at the first parse of this path is used again.
    k = mainOf(parse("b/Bar.as"));
    FakeField* a = new FakeField(k, "this.a=0;", "");
    a->comment = "/** a */";
    FakeField* b = new FakeField(k, "", "this.b=f();");
    // The expected text contains the comment of a but not the one of b, whose initialiser is in
    // the second list, after the place of the super call.
    b->comment = "/** b */";
    EXPECT_EQ(constructorPart(emitClass(k)), "function Bar()\n{\n/** a */this.a=0;\nthis.b=f();\n}\n\n");
}

// The implicit super-constructor call depends on the constructor alone: a
// super member used in another method does not count.
TEST_F(ClassEmitConstructor, ImplicitSuperCallWithRealMethods) {
    // Real parsed bodies instead of fake constructors. In the third row super() is nested in an
    // if: it still counts as the constructor's own call, so no implicit one is added although the
    // branch may not run.
    struct Case {
        const char* body;
        bool implicit;
    } cases[] = {
        {"public function Bar() { trace(1); }\n public function up():void { super.update(); }", true},
        {"public function Bar() { super(); trace(1); }", false},
        {"public function Bar(n:int) { if (n) { super(); } }", false},
        {"public function up():void { super.update(); }", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        buildState().reset();
        TokenClass* foo = mainOf(parse("a/Foo.as", "package a { public class Foo {} }"));
        TokenClass* bar = mainOf(parse("b/Bar.as", std::string("package b {\n public class Bar {\n ") + c.body +
                                                        "\n }\n}\n"));
        extend(bar, foo);
        const std::string js = emitClass(bar);
        // The call ends in one semicolon when it is put into a written constructor and in two when
        // the default constructor is generated. Each pattern includes the line feed, so no call
        // matches both, and the sum is the number of implicit calls whatever the form.
        EXPECT_EQ(count(js, "Bar.__super.call(this);\n") + count(js, "Bar.__super.call(this);;\n"),
                  c.implicit ? 1u : 0u)
            << js;
    }
}

// Checks the arguments of the registration call with Dictionary support on and off. The boolean
// after the full name exists just in the first mode; super class and mini name move up one place
// in the second.
TEST_F(ClassEmitRegistration, Rows) {
    struct Case {
        const char* what;
        std::function<TokenClass*(ClassFiles&)> make;
        // Here the boolean is true for a class without its own toString and without a linked super
        // class. It is false with a toString or with a linked super class, except one named Object
        // or Array.
        const char* dicOn;
        const char* dicOff;
    };
    // Gives the class a super class by name alone, with no parsed class behind it. Built-in names
    // therefore reach the registration as themselves, or as Array and Map for the two spellings of
    // Dictionary.
    auto plain = [](ClassFiles& t, const char* super, const char* members = "") {
        TokenClass* k =
            t.mainOf(t.parse("a/L.as", std::string("package a {\n public class L {\n") + members + "\n }\n}\n"));
        k->superName = super;
        return k;
    };
    // Links a parsed super class, so the registration receives _super even if that class is called
    // Array or Object. Its name then affects the boolean and nothing else.
    auto withSuper = [](ClassFiles& t, const char* superPath, const char* superText) {
        TokenClass* s = t.mainOf(t.parse(superPath, superText));
        TokenClass* k = t.mainOf(t.parse("a/L.as", "package a { public class L {} }"));
        extend(k, s);
        return k;
    };
    // Adding this one method to L turns the boolean from true to false. Without Dictionary support
    // the registration is the same with and without it.
    const char* toString = "public function toString():String { return 'L'; }";
    const std::vector<Case> cases = {
        {"Array", [&](ClassFiles& t) { return plain(t, "Array"); }, "__class(L,'a.L',true,Array);",
         "__class(L,'a.L',Array);"},
        {"Dictionary", [&](ClassFiles& t) { return plain(t, "Dictionary"); }, "__class(L,'a.L',true,Array);",
         "__class(L,'a.L',Map);"},
        {"oskel.utils.Dictionary", [&](ClassFiles& t) { return plain(t, "oskel.utils.Dictionary"); },
         "__class(L,'a.L',true,Array);", "__class(L,'a.L',Map);"},
        {"Error", [&](ClassFiles& t) { return plain(t, "Error"); }, "__class(L,'a.L',true,Error);",
         "__class(L,'a.L',Error);"},
        {"Array with toString", [&](ClassFiles& t) { return plain(t, "Array", toString); },
         "__class(L,'a.L',false,Array);", "__class(L,'a.L',Array);"},
        {"no super", [&](ClassFiles& t) { return plain(t, ""); }, "__class(L,'a.L',true);", "__class(L,'a.L');"},
        {"no super, toString", [&](ClassFiles& t) { return plain(t, "", toString); }, "__class(L,'a.L',false);",
         "__class(L,'a.L');"},
        {"known super", [&](ClassFiles& t) { return withSuper(t, "q/Base.as", "package q { public class Base {} }"); },
         "__class(L,'a.L',false,_super);", "__class(L,'a.L',_super);"},
        {"super class named Object",
         [&](ClassFiles& t) { return withSuper(t, "q/Object.as", "package q { public class Object {} }"); },
         "__class(L,'a.L',true,_super);", "__class(L,'a.L',_super);"},
        {"super class named Array",
         [&](ClassFiles& t) { return withSuper(t, "q/Array.as", "package q { public class Array {} }"); },
         "__class(L,'a.L',true,_super);", "__class(L,'a.L',_super);"},
        {"mini name differs, no super",
         [&](ClassFiles& t) {
             // z.L is prescanned first and takes the plain name, which leaves L$1 for a.L. The
             // null keeps the mini name in its position: fifth argument with the boolean, fourth
             // without.
             t.prescan("z/L.as", "package z { public class L {} }");
             t.prescan("a/L.as", "package a { public class L {} }");
             t.parse("z/L.as");
             return t.mainOf(t.parse("a/L.as"));
         },
         "__class(L,'a.L',true,null,'L$1');", "__class(L,'a.L',null,'L$1');"},
        {"mini name differs, known super",
         [&](ClassFiles& t) {
             // With a linked super class, _super fills the place that null holds in the row
             // before, so the mini name stays in the same position.
             TokenClass* s = t.mainOf(t.parse("q/Base.as", "package q { public class Base {} }"));
             t.prescan("z/L.as", "package z { public class L {} }");
             t.prescan("a/L.as", "package a { public class L {} }");
             t.parse("z/L.as");
             TokenClass* k = t.mainOf(t.parse("a/L.as"));
             extend(k, s);
             return k;
         },
         "__class(L,'a.L',false,_super,'L$1');", "__class(L,'a.L',_super,'L$1');"},
    };
    for (const Case& c : cases) {
        for (bool dic : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (dic ? ", Dictionary support on" : ", Dictionary support off"));
            buildState().reset();
            // Set after the reset, so the reset can't undo it, and before the class is built, so
            // parsing and emission run under the same setting.
            _ompilerOptions_.enableDic = dic;
            TokenClass* k = c.make(*this);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(registration(emitClass(k)), dic ? c.dicOn : c.dicOff);
        }
    }
}

// File-internal classes are declared as variables at the top of the main class's closure and
// assigned in its static initialiser. The declaration outside the initialiser lets the constructor
// and methods of the main class reach them by name.
TEST_F(ClassEmitInternal, DeclaredByTheMainClassAndCreatedByItsInitialiser) {
    Parse* p = parse("a/Main.as", "package a {\n public class Main {}\n}\nclass Util {}\nclass Helper {}\n");
    TokenClass* main = mainOf(p);
    ASSERT_NE(main, nullptr);
    // The fake constructor also notes which class was current when it was written, which is
    // checked at the end.
    FakeConstructor* ctor = new FakeConstructor(main, "()--##END{}", "(){}");
    // An internal class has no var in front of its name, as the main closure declares it, and it
    // registers with an empty full name.
    const std::string util = "\n//class Util\nUtil=(function(){\nfunction Util(){\n}\n__class(Util,'',true);\n\n"
                             "return Util;\n})()\n";
    const std::string helper = "\n//class Helper\nHelper=(function(){\nfunction Helper(){\n}\n"
                               "__class(Helper,'',true);\n\nreturn Helper;\n})()\n";
    const std::string expected = "\n//class a.Main\nvar Main=(function(){\nvar Util,Helper;\nfunction Main(){}\n"
                                 "__class(Main,'a.Main',true);\n\nMain.__init$=function(){\n" +
                                 util + helper + "\n}\nreturn Main;\n})()\n";
    std::string file;
    // The whole file is written, not just the main class, so that a second copy of an internal
    // class at file level would be counted below.
    p->toJsScript(file, p, 0, 0);
    EXPECT_EQ(count(file, expected), 1u) << file;
    EXPECT_EQ(count(file, "//class Util"), 1u) << file;  // not written again at file level
    // Main has no statements of its own in the class body; creating the internal classes is enough
    // to need the initialiser.
    EXPECT_TRUE(main->usesStaticInit);
    // The main class is the current class again when its constructor is written.
    EXPECT_EQ(ctor->currentClassSeen, main);

    _ompilerOptions_.enableDic = false;
    // With -111 as second argument an internal class can be written by itself; a plain emitClass
    // gives an empty text for it. Without Dictionary support just the function and the empty name
    // are left.
    EXPECT_EQ(registration(emitClass(p->package->internalClassList[0], -111)), "__class(Util,'');");
}

TEST_F(ClassEmitInternal, BodyStatementsRunInTheInitialiser) {
    // Stands in for a static variable statement, which marks its entry.
    struct StaticEntry : Token {
        // The static flag on a var token is what makes the entry look like a static variable to
        // class emission.
        StaticEntry(Token* owner) : Token(TOKEN_VAR, "var", 0, 0, owner) { modifierFlags = TOKEN_FLAG_STATIC; }
        int toJsScript(std::string& out, Parse*, int, int) override {
            // The character \x03 marks the start of an entry: quoted name, comma, assignment on
            // this. It is a signal between emission steps and must not reach the finished script.
            out += "\x03'a',this.a=1;";
            return 0;
        }
    };
    TokenClass* k = mainOf(parse("a/S.as", "package a {\n public class S {\n  trace('init');\n }\n}\n"));
    Token* body = k->childs.back();
    body->push(new StaticEntry(body));
    const std::string js = emitClass(k);
    const size_t init = js.find("S.__init$=function(){\n");
    ASSERT_NE(init, std::string::npos) << js;
    // The search starts at the initialiser's head, so a statement written earlier in the class
    // would not satisfy it.
    EXPECT_NE(js.find("console.log('init');", init), std::string::npos) << js;
    EXPECT_EQ(js.find('\x03'), js.npos) << js;  // kept for the statics
    EXPECT_TRUE(k->usesStaticInit);

    buildState().reset();
    // A body made of empty statements gives no initialiser, and the flag must agree, because it
    // tells whether the class has one.
    k = mainOf(parse("a/T.as", "package a {\n public class T {\n  ;\n  ;\n }\n}\n"));
    EXPECT_EQ(emitClass(k).find("__init$"), std::string::npos);
    EXPECT_FALSE(k->usesStaticInit);
}

// An internal class with statements in its body gets its own initialiser, which is called right
// after its closure. Here T.push(1) is the statement that makes it necessary; Plain has none and
// gets no call.
TEST_F(ClassEmitInternal, OwnBodyStatementsRunWhenTheClassIsCreated) {
    Parse* p = parse("a/M.as", "package a {\n public class M {}\n}\nclass Util {\n static var T:Array = [];\n"
                               " T.push(1);\n}\nclass Plain {}\n");
    const std::string js = emitClass(mainOf(p));
    const size_t made = js.find("return Util;\n})()\nUtil.__init$();\n");
    ASSERT_NE(made, std::string::npos) << js;
    // The position must lie behind the start of M's initialiser, where Util is created. If that
    // initialiser were absent, find would return npos and the comparison would fail as well.
    EXPECT_GT(made, js.find("M.__init$=function(){"));
    EXPECT_EQ(js.find("Plain.__init$"), std::string::npos) << js;
}

// The block declares i although the class has a member i. Inside the initialiser the name must
// stay a plain local, while the static T is qualified as L.T; the method f is the counterpart,
// where i means this.i.
TEST_F(ClassEmitInternal, NamesOfABodyBlockAreLocalsOfTheInitialiser) {
    TokenClass* k = mainOf(parse("a/L.as",
                                 "package a {\n public class L {\n"
                                 "  public static var T:Array = [];\n"
                                 "  { for (var i:int = 0; i < 3; i++) T.push(i * i); var last:int = i; }\n"
                                 "  public var i:int;\n"
                                 "  public function f():int { return i + 1; }\n }\n}\n"));
    ASSERT_NE(k, nullptr);
    const std::string js = emitClass(k);
    const size_t init = js.find("L.__init$=function(){");
    ASSERT_NE(init, std::string::npos) << js;
    EXPECT_NE(js.find("for (var  i = 0; i < 3; i=(i+1)|0) L.T.push(i * i); var  last = i;", init), std::string::npos) << js;
    // The methods still see the member of that name.
    EXPECT_NE(js.find("return (this.i + 1)|0;"), std::string::npos) << js;
}

TEST_F(ClassEmitFaults, MainClassInItsOwnInternalListIsReported) {
    as3::ShownBoxes boxes;
    Parse* p = parse("a/Main.as", "package a {\n public class Main {}\n}\nclass Util {}\n");
    TokenClass* main = mainOf(p);
    // The main class writes the members of this list inside its own initialiser, so it would now
    // have to contain itself.
    p->package->internalClassList.push_back(main);
    testing::internal::CaptureStderr();
    const std::string js = emitClass(main);
    const std::string err = testing::internal::GetCapturedStderr();
    // One message has to arrive at four places: standard error, the warnings of the script file,
    // the list of new errors and the message box, where a title stands in front of it. The class
    // text itself stays empty.
    const std::string message = "This Class[a.Main] file err:" + p->path;
    EXPECT_EQ(js, "");
    EXPECT_NE(err.find("Error: " + message), std::string::npos) << err;
    ASSERT_EQ(p->scriptFile->warnings.size(), 1u);
    EXPECT_NE(p->scriptFile->warnings[0].find(message), std::string::npos);
    ASSERT_FALSE(newErrors().empty());
    EXPECT_EQ(newErrors().back(), message);
    EXPECT_EQ(boxes.shown(), std::vector<std::string>{"compile err|" + message});
}

TEST_F(ClassEmitFaults, ClassAndPackageNameConflict) {
    // The two files that create the packages a.Foo and Util are parsed before the classes of the
    // same names are emitted. One conflict is inside a package and the other at the top level.
    parse("a/Foo/X.as", "package a.Foo { public class X {} }");
    parse("Util/Y.as", "package Util { public class Y {} }");
    TokenClass* foo = mainOf(parse("a/Foo.as", "package a { public class Foo {} }"));
    TokenClass* util = mainOf(parse("Util.as", "package { public class Util {} }"));
    // The conflict is reported but does not stop emission: both classes are still written, in
    // contrast to the main class found in its own internal list.
    EXPECT_NE(emitClass(foo).find("var Foo=(function(){"), std::string::npos);
    EXPECT_NE(emitClass(util).find("var Util=(function(){"), std::string::npos);
    const std::vector<std::string> errors = newErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "The name of the class[Foo] and package name conflicts");
    EXPECT_EQ(errors[1], "The name of the class[Util] and package name conflicts");
}

TEST_F(ClassEmitFaults, WrittenOnlyWhenPublicOrInternalAndTheFileIsEnabled) {
    Parse* p = parse("a/Main.as", "package a {\n public class Main {}\n}\nclass Util {}\n");
    TokenClass* util = p->package->internalClassList[0];
    // An internal class is written just when the caller asks for it with -111. A disabled file
    // overrides both ways, so the two calls after enabled = 0 give empty texts.
    EXPECT_EQ(emitClass(util), "");
    EXPECT_NE(emitClass(util, -111), "");
    p->enabled = 0;
    EXPECT_EQ(emitClass(mainOf(p)), "");
    EXPECT_EQ(emitClass(util, -111), "");
}

TEST_F(ClassEmitFaults, CyclicSuperFoundAtEmissionIsCut) {
    testing::internal::CaptureStderr();
    Parse* pa = parse("a/A.as", "package a { public class A {} }");
    TokenClass* a = mainOf(pa);
    TokenClass* b = mainOf(parse("b/B.as", "package b { public class B {} }"));
    // B extends A is already linked when A receives B's name as a plain string, so the circle
    // closes during emission. A is then written as a class without super class, and the warning
    // spells out the whole chain.
    extend(b, a);
    a->superName = "b.B";  // found only when A is written
    const std::string js = emitClass(a);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(js, "\n//class a.A\nvar A=(function(){\nfunction A(){\n}\n__class(A,'a.A',true);\n\nreturn A;\n})()\n");
    EXPECT_NE(err.find("Cyclic inheritance: a.A extends b.B extends a.A"), std::string::npos) << err;
    EXPECT_EQ(pa->scriptFile->warnings.size(), 1u);
}

// A stand-in for the runtime's class system: packages on window, the
// registration with or without the Dictionary argument.
const char* kRuntime = R"JS(
var window = globalThis;
var Quor = {
  __packages: {}, registered: [],
  __package: function (name, o) {
    if (this.__packages[name]) return;
    this.__packages[name] = true;
    var w = window, s = name.split('.');
    for (var i = 0; i < s.length - 1; i++) w = w[s[i]] || (w[s[i]] = {});
    if (!w[s[s.length - 1]]) w[s[s.length - 1]] = o || {};
  },
  class: function (o, fullName) {
    var a = [].slice.call(arguments, 2);
    if (typeof a[0] === 'boolean') a.shift();
    var sup = a[0] || null;
    if (sup) { o.prototype = Object.create(sup.prototype); o.prototype.constructor = o; }
    o.__super = sup;
    if (fullName) Quor.__package(fullName, o);
    Quor.registered.push(fullName === '' ? '(internal ' + o.name + ')' : fullName);
  }
};
)JS";

TEST_F(ClassEmitNode, EmittedClassesLoadAndRun) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // xml.XML is written under its full name and is the first class of its
    // package to load: its package object does not exist yet.
    Parse* xml = parse("xml/XML.as", "package xml { public class XML {} }");
    Parse* foo = parse("a/Foo.as", "package a {\n public class Foo {\n  public function Foo() { this.hits = 1; }\n }\n}\n");
    Parse* bar = parse("b/Bar.as", "package b {\n public class Bar {\n  public function Bar() { this.own = 2; }\n }\n}\n");
    Parse* main = parse("m/Main.as", "package m {\n public class Main {}\n}\nclass Util {}\n");
    // The sources name no super class, so the link is made here. Bar's constructor has no super
    // call either, and b.hits being 1 proves that the implicit call ran Foo's constructor.
    extend(mainOf(bar), mainOf(foo));
    std::string js;
    // All files append to one string, and their order is the load order: Foo must come before Bar,
    // whose closure receives Foo as an argument the moment it runs.
    for (Parse* p : {xml, foo, bar, main}) p->toJsScript(js, p, 0, 0);
    const std::string script = std::string(kRuntime) +
                               "(function(window,document,Quor){\nvar __class=Quor.class.bind(Quor);\n" + js +
                               "\nvar b = new Bar();\n"
                               "if (!(b instanceof Foo) || b.hits !== 1 || b.own !== 2) throw new Error('chain');\n"
                               "if (typeof xml.XML !== 'function' || !(new xml.XML() instanceof xml.XML))"
                               " throw new Error('xml');\n"
                               "Main.__init$();\n"
                               "console.log(Quor.registered.join(','));\n"
                               "})(window,{},Quor);\n";
    std::string out;
    EXPECT_TRUE(support::runNodeScript(dir_ / "run.js", script, out)) << out << "\n" << js;
    EXPECT_EQ(out, "xml.XML,a.Foo,b.Bar,m.Main,(internal Util)\n") << js;
}

}  // namespace
