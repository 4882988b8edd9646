// Class-level and package-level name resolution: the class's own name,
// members and statics up the super chain, imports, constants, package
// functions and variables, globals, defines, names that nothing declares,
// the output-name helpers, and whole projects run under Node.js.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "UseClass.h"
#include "support/classes.h"
#include "support/support.h"

namespace {

using namespace cls;

using ResolveClassName = JsClassFiles;
using ResolveMembers = JsClassFiles;
using ResolveStatics = JsClassFiles;
using ResolvePackage = JsClassFiles;
using ResolveHelpers = JsClassFiles;

// Passed to ask() as the token after a name, a comma marks that name as a plain value and not a
// call.
Token* comma() { return new Token(TOKEN_COMMA, ",", 0, 0, nullptr); }
// Passed as the token before a name, it tells a construction, new Foo(...), from a cast, Foo(...),
// which is otherwise spelled the same.
Token* newWord() { return new Token(TOKEN_NEW, "new", 0, 0, nullptr); }


// Appends a with statement holding an empty block to body and returns that block, so that a name
// asked there lies inside the with. The statement stays in body afterwards, so body itself is
// changed by the call.
Token* inWith(Token* body) {
    Token* w = new Token(TOKEN_WITH, "with", 0, 0, body);
    body->push(w);
    Token* block = new Token(TOKEN_BLOCK, "", 0, 0, w);
    w->push(block);
    return block;
}

// A class name followed by a parenthesis is a cast and is written as nothing, so Foo(x) becomes
// (x). With new before it, or with no parenthesis after it, the name must survive. The class
// quor.Number is the exception: called without new it keeps its name.
TEST_F(ResolveClassName, TheClassNamingItself) {
    TokenClass* k = mainOf(parse("a/Foo.as", "package a { public class Foo { public function run():void {} } }"));
    TokenClass* n =
        mainOf(parse("quor/Number.as", "package quor { public class Number { public function run():void {} } }"));
    ASSERT_TRUE(k && n);
    Token* body = member(k, "run")->body;
    EXPECT_EQ(ask(body, "Foo", {paren()}).text, "");  // a cast: the operand stays
    EXPECT_EQ(ask(body, "Foo", {paren()}, {newWord()}).text, "Foo");
    EXPECT_EQ(ask(body, "Foo").text, "Foo");
    // A null entry in the list of preceding tokens counts as no new, so the answer is again that
    // of a cast.
    EXPECT_EQ(ask(body, "Foo", {paren()}, {nullptr}).text, "");
    EXPECT_EQ(ask(member(n, "run")->body, "Number", {paren()}).text, "Number");
}

TEST_F(ResolveMembers, InstanceMembersUpTheChain) {
    parse("b/Far.as", "package b { public class Far {} }");
    TokenClass* far = TokenClass::GetTokenClass("b.Far");
    field(far, "j", 0);  // internal to package b
    field(far, "pub", TOKEN_FLAG_PUBLIC);
    TokenClass* base = mainOf(parse("a/Base.as", "package a { import b.Far; public class Base extends Far {} }"));
    field(base, "p", TOKEN_FLAG_PROTECTED);
    field(base, "q", TOKEN_FLAG_PRIVATE);
    field(base, "i", 0);  // internal to package a
    TokenClass* k = mainOf(parse("a/Foo.as",
                                 "package a { public class Foo extends Base {\n"
                                 "  public function run():void {}\n"
                                 "  public function get size():int { return 1; }\n"
                                 "} }\n"));
    ASSERT_TRUE(far && base && k);
    // The inherited rows below depend on this link: without it p, i and pub could not be found
    // from Foo.
    ASSERT_EQ(k->superClass, base);
    Token* count = field(k, "count", TOKEN_FLAG_PUBLIC);
    // Gives the field a type by hand, which the answer has to hand back as refType further down.
    count->typeDeclaration = "int";

    TokenFunction* run = member(k, "run");
    Token* body = run->body;
    Token* fnBody = nested(body);
    Token* withBody = inWith(body);
    // One lookup: the token it is made from, the word, the expected text, and by how much the
    // lookup raises the thisUseCount of run.
    struct Case {
        Token* at;
        const char* word;
        const char* js;
        int uses;
    };
    // The same member is written in three ways. Directly in the method it gets this, in a nested
    // function it gets _$this, and inside a with block it stays bare. For example count gives
    // this.count, _$this.count and count. Only the nested function adds to the method's count, and
    // whatever follows the first dot is carried over unchanged, as in _$this.p.x.
    const std::vector<Case> cases = {
        {body, "count", "this.count", 0},
        {body, "count.x", "this.count.x", 0},
        {body, "size", "this.size", 0},
        {body, "run", "this.run", 0},
        {fnBody, "count", "_$this.count", 1},
        {withBody, "count", "count", 0},
        {body, "p", "this.p", 0},
        {fnBody, "p.x", "_$this.p.x", 1},
        {withBody, "p", "p", 0},
        {body, "i", "this.i", 0},      // internal, same package
        {body, "pub", "this.pub", 0},  // two classes up
        {body, "hasOwnProperty", "this.hasOwnProperty", 0},
    };
    for (const Case& c : cases) {
        // The counter belongs to run and keeps growing from row to row, so the rows compare the
        // difference and not the total.
        const int before = run->thisUseCount;
        EXPECT_EQ(ask(c.at, c.word).text, c.js) << c.word;
        EXPECT_EQ(run->thisUseCount - before, c.uses) << c.word;
    }
    // Besides its text, an answer says what the name was resolved to. The head type is the full
    // name of the declaring class, so count reports a.Foo while the inherited p reports a.Base.
    const Answer a = ask(body, "count");
    EXPECT_EQ(a.ref->refToken, count);
    EXPECT_EQ(a.ref->refType, "int");
    EXPECT_EQ(a.msg.headType, "a.Foo");
    const Answer p = ask(body, "p");
    EXPECT_EQ(p.msg.headType, "a.Base");
    EXPECT_EQ(p.msg.headKind, 0);

    // Private members of a super class, and internal ones of another
    // package, are not the subclass's: they end as undeclared names.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ask(body, "q").text, "/*no*/this.q");
    EXPECT_EQ(ask(body, "j").text, "/*no*/this.j");
    // The capture is read once, after both lookups, so the text holds both warnings and the checks
    // do not depend on their order.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("q This variable is not defined."), std::string::npos) << err;
    EXPECT_NE(err.find("j This variable is not defined."), std::string::npos) << err;
}

// Two classes name each other as super class, and a name that neither declares forces the walk up
// the whole chain. The walk must end with the ordinary answer for an undeclared name and must not
// loop.
TEST_F(ResolveMembers, CyclicChainEnds) {
    TokenClass* a = mainOf(parse("a/A.as", "package a { public class A { public function run():void {} } }"));
    TokenClass* b = mainOf(parse("a/B.as", "package a { public class B {} }"));
    ASSERT_TRUE(a && b);
    // The super names are set after parsing, when both classes exist, because the sources
    // themselves declare no super class.
    a->superName = "a.B";
    b->superName = "a.A";
    // The lookup warns about the undeclared name. Capturing the output keeps that expected warning
    // out of the test log, and the text is dropped.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ask(member(a, "run")->body, "nowhere").text, "/*no*/this.nowhere");
    testing::internal::GetCapturedStderr();
    // The first link, A to B, is made, but the one that would close the circle is left null. That
    // null is what ends the chain for whoever walks it later.
    EXPECT_EQ(a->superClass, b);
    EXPECT_EQ(b->superClass, nullptr);
}

// Foo extends Base, and both have static getters from source, static fields added by hand and one
// constant. The super class has an output name that differs from its own name, so a test can see
// which of the two names a result was built from.
class ResolveStaticChain : public JsClassFiles {
public:
    TokenClass* base = nullptr;
    TokenClass* k = nullptr;
    Token* body = nullptr;
    void SetUp() override {
        JsClassFiles::SetUp();
        base = mainOf(parse("a/Base.as",
                            "package a { public class Base {\n"
                            "  public static function get btotal():int { return 1; }\n"
                            "} }\n"));
        k = mainOf(parse("a/Foo.as",
                         "package a { public class Foo extends Base {\n"
                         "  public function run():void {}\n"
                         "  public static function get total():int { return 1; }\n"
                         "} }\n"
                         "class Helper { public static function hello():void {} }\n"));
        // A failed parse leaves body null, so the tests begin by asserting all three pointers
        // before they use them.
        if (!base || !k) return;
        staticField(base, "shared", TOKEN_FLAG_PUBLIC);
        staticField(base, "LIMIT", TOKEN_FLAG_PUBLIC);
        staticField(k, "count", TOKEN_FLAG_PUBLIC);
        staticField(k, "MAX", TOKEN_FLAG_PUBLIC);
        // Constant values are looked up by the full name of the class plus the member. An entry
        // here is what turns a static field into an inlined value: Foo.MAX becomes 10, whereas
        // Foo.count, which has no entry, stays a reference.
        TokenPackage::GetConstMap()["a.Foo.MAX"] = "10";
        TokenPackage::GetConstMap()["a.Base.LIMIT"] = "99";
        // As when another class is also named Base.
        base->miniName = "Base$1";
        // The output name is held both in the class and in this table under the full class name,
        // so the two have to be set to the same value.
        TokenPackage::GetConversionTable()["a.Base"] = "Base$1";
        body = member(k, "run")->body;
    }
};

// Looks up the same words from one method body in three output modes, written with the class name
// and bare. Inherited statics are reached bare, through the super chain.
TEST_F(ResolveStaticChain, ByClassNameAndBare) {
    ASSERT_TRUE(base && k && body);
    // The expected texts for debug JavaScript, release JavaScript and release TypeScript, in that
    // order.
    struct Case {
        const char* word;
        const char* js;
        const char* releaseJs;
        const char* releaseTs;
    };
    // Written with its class, a static takes the full name in JavaScript, so Foo.count gives
    // a.Foo.count; written bare it takes the output name of the declaring class, so count gives
    // Foo.count and shared gives Base$1.shared. Constants are inlined in JavaScript, with a marker
    // comment for the qualified form in debug mode. TypeScript inlines the qualified constant but
    // keeps a bare one as a reference: LIMIT is 99 in JavaScript and Base$1.LIMIT in TypeScript.
    // Foo.other, which no class declares, is still written through the class.
    const std::vector<Case> cases = {
        // TypeScript gives an inlined constant its type, not its literal's.
        {"Foo.MAX", " /*CLASS CONST:a.Foo.MAX*/10", "10", "(10 as number)"},
        // TypeScript names the class as it declares it: by its mini name.
        {"Foo.count", "a.Foo.count", "a.Foo.count", "Foo.count"},
        {"Foo.count.x", "a.Foo.count.x", "a.Foo.count.x", "Foo.count.x"},
        {"Foo.total", "a.Foo.total", "a.Foo.total", "Foo.total"},
        {"Foo.other", "a.Foo.other", "a.Foo.other", "Foo.other"},
        {"MAX", "10", "10", "Foo.MAX"},
        {"LIMIT", "99", "99", "Base$1.LIMIT"},
        {"count", "Foo.count", "Foo.count", "Foo.count"},
        {"total", "Foo.total", "Foo.total", "Foo.total"},
        {"shared", "Base$1.shared", "Base$1.shared", "Base$1.shared"},
        {"btotal", "Base$1.btotal", "Base$1.btotal", "Base$1.btotal"},
    };
    for (const Case& c : cases) {
        // The switches are globals and the previous row leaves both on, so they are put back
        // before the debug lookup. TypeScript is then switched on over release, not instead of it.
        __ISRELEASE__ = false;
        __ISTOTS = false;
        EXPECT_EQ(ask(body, c.word).text, c.js) << c.word;
        __ISRELEASE__ = true;
        EXPECT_EQ(ask(body, c.word).text, c.releaseJs) << c.word << " (release)";
        __ISTOTS = true;
        EXPECT_EQ(ask(body, c.word).text, c.releaseTs) << c.word << " (release, TypeScript)";
    }
    // The last row ends in release TypeScript mode, while the checks that follow expect the debug
    // form.
    __ISRELEASE__ = __ISTOTS = false;
    // The caller's word takes the full name of a class-qualified static.
    const Answer a = ask(body, "Foo.count");
    EXPECT_EQ(a.word, "a.Foo.count");
    // For a static the head type is the short class name, unlike the instance members in the test
    // above, which report the full one.
    EXPECT_EQ(a.msg.headType, "Foo");
    EXPECT_EQ(ask(body, "count").msg.headType, "Foo");
}

// A class declared outside the package block has no package prefix in its output name, whether it
// is named from its own code or from the main class of the file. An undeclared member,
// Helper.other, is kept as written.
TEST_F(ResolveStaticChain, FileInternalClassAndDebugMarkers) {
    ASSERT_TRUE(base && k && body);
    // Indexing the map with an absent name would insert a null entry, so the pointer is checked
    // before its body is used.
    TokenClass* helper = k->root->package->internalClasses["Helper"];
    ASSERT_NE(helper, nullptr);
    Token* inner = nested(bodyOf(helper));
    EXPECT_EQ(ask(inner, "Helper.hello").text, "Helper.hello");
    EXPECT_EQ(ask(inner, "Helper.other").text, "Helper.other");
    EXPECT_EQ(ask(body, "Helper.hello").text, "Helper.hello");  // from the main class

    // Markers only with the show-debug switch.
    __SHOWDEBUG__ = true;
    // The switch adds a marker that tells which path resolved the name: static1 for a bare static
    // and class- with the full name for a bare constant. The same two words gave plain Foo.count
    // and 10 without it.
    EXPECT_EQ(ask(body, "count").text, " /*static1*/Foo.count");
    EXPECT_EQ(ask(body, "MAX").text, " /*class-a.Foo.MAX*/10");
    // Release mode alone writes Foo.MAX as 10, but with the show-debug switch still on a short
    // marker stays in front of the value.
    __ISRELEASE__ = true;
    EXPECT_EQ(ask(body, "Foo.MAX").text, "/*CONST*/10");
}

class ResolveProject : public JsClassFiles {
public:
    TokenClass* hero = nullptr;
    TokenClass* user = nullptr;
    Token* body = nullptr;
    Parse* userFile = nullptr;
    Parse* fnFile = nullptr;
    void SetUp() override {
        JsClassFiles::SetUp();
        hero = mainOf(parse("a/b/Hero.as",
                            "package a.b { public class Hero {\n"
                            "  public static function make():Hero { return null; }\n"
                            "} }\n"));
        // A package function has a file of its own and no class, which lets a test see how a call
        // to it makes the calling file depend on that file.
        fnFile = parse("a/b/twice.as", "package a.b { public function twice(n:int):int { return n * 2; } }");
        parse("u/Other.as", "package u { public class Other { public static function s():void {} } }");
        parse("Top.as", "package { public class Top { public static function t():void {} } }");
        parse("w/Tools.as", "package w { public class Tools {} }");
        userFile = parse("u/User.as",
                         "package u {\n import a.b.Hero;\n import w.*;\n import z.Ghost;\n"
                         " public class User { public function run():void {} }\n}\n");
        user = mainOf(userFile);
        // On a failed parse body stays null, which the tests assert before using it.
        if (!hero || !user) return;
        staticField(hero, "MAX", TOKEN_FLAG_PUBLIC);
        TokenPackage::GetConstMap()["a.b.Hero.MAX"] = "10";
        // Gives Hero an output name unlike its own, as if another class shared it. The class and
        // the conversion table must agree, since lookups by short and by full name are both
        // expected to give Hero$1.
        hero->miniName = "Hero$1";
        TokenPackage::GetConversionTable()["a.b.Hero"] = "Hero$1";
        body = member(user, "run")->body;
    }
    TokenPackage* package() const { return userFile->package; }
};

// Resolves class names, their statics and constants through each way a class can be visible, with
// neighbouring tokens that turn a name into a call, a cast or a construction.
TEST_F(ResolveProject, ImportsClassesAndConstants) {
    ASSERT_TRUE(hero && user && body);
    // A word with the tokens that follow and precede it, and the expected JavaScript. The
    // neighbours decide between a cast and a reference, so the same word can appear in several
    // rows.
    struct Case {
        const char* word;
        std::vector<Token*> after;
        std::vector<Token*> before;
        const char* js;
    };
    // The short name Hero becomes the output name Hero$1. The full name alone, a.b.Hero, stays as
    // written, but with a static member behind it the class part is replaced: a.b.Hero.make gives
    // Hero$1.make. A class name before a parenthesis is a cast and gives empty text, unless new
    // precedes it.
    const std::vector<Case> cases = {
        {"Hero", {}, {}, "Hero$1"},
        {"Hero.x", {}, {}, "Hero$1.x"},
        {"Hero.make", {paren()}, {}, "Hero$1.make"},
        {"Hero", {paren()}, {}, ""},  // a cast
        {"Hero", {paren()}, {newWord()}, "Hero$1"},
        {"Hero.MAX", {}, {}, " /*a.b.Hero.MAX*/10"},
        {"a.b.Hero.MAX", {}, {}, " /*a.b.Hero.MAX*/10"},
        {"a.b.Hero", {}, {}, "a.b.Hero"},
        {"a.b.Hero.make", {paren()}, {}, "Hero$1.make"},
        {"a.b.twice", {paren()}, {}, "a.b.twice"},
        {"Other", {}, {}, "Other"},
        {"Other.s", {paren()}, {}, "Other.s"},
        {"Other.q", {}, {}, "Other.q"},
        {"Other", {paren()}, {}, ""},
        {"Top.t", {}, {}, "Top.t"},
        {"Tools", {}, {}, "Tools"},          // through the wildcard import
        {"z.Ghost.x", {}, {}, "z.Ghost.x"},  // known by name only
        {"Class", {}, {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ask(body, c.word, c.after, c.before).text, c.js) << c.word;

    // TypeScript output differs twice: a cast keeps the class name behind a marker comment, and
    // the full name, left alone in JavaScript, is replaced by the output name.
    __ISTOTS = true;
    EXPECT_EQ(ask(body, "Hero", {paren()}).text, "/*as to err*/Hero$1");
    EXPECT_EQ(ask(body, "a.b.Hero").text, "Hero$1");
    __ISTOTS = false;

    __ISRELEASE__ = true;
    EXPECT_EQ(ask(body, "a.b.Hero.MAX").text, "10");
    EXPECT_EQ(ask(body, "Hero.MAX").text, "10");
    __ISRELEASE__ = false;
    // With 1 as its last argument the lookup leaves out the marker comment even in debug mode, and
    // gives the bare value that release mode gives.
    EXPECT_EQ(ask(body, "Hero.MAX", {}, {}, 1).text, "10");
}

// Checks what a lookup leaves behind besides its text: files to compile, used classes, file
// dependencies and the order of classes. A change that keeps the text right can still break a
// build through these.
TEST_F(ResolveProject, UsesDependenciesAndOrder) {
    ASSERT_TRUE(hero && user && body && fnFile);
    ScriptFile* sf = userFile->scriptFile;
    ASSERT_NE(sf, nullptr);

    // A called package function: its file is compiled and depended on.
    EXPECT_EQ(ask(body, "a.b.twice", {paren()}).text, "a.b.twice");
    EXPECT_EQ(fnFile->forcedCompile, 1);
    EXPECT_TRUE(sf->usedFiles.count(fnFile->path));
    // The import is recorded as a use under its output name.
    ask(body, "Hero");
    ASSERT_TRUE(sf->usedClasses.count("Hero$1"));
    // The key is the output name but the entry keeps the full name, so the class can still be
    // traced back from Hero$1 to a.b.Hero.
    EXPECT_EQ(sf->usedClasses["Hero$1"]->name, "a.b.Hero");

    // Release builds depend on the file that declares an imported class.
    __ISRELEASE__ = true;
    // Emptied first, so that the entry checked below can come only from the lookup made in release
    // mode.
    sf->usedFiles.clear();
    EXPECT_EQ(ask(body, "Hero").text, "Hero$1");
    EXPECT_TRUE(sf->usedFiles.count(pathOf("a/b/Hero.as")));

    // From a static initialiser an imported class is ordered after the main
    // class.
    __ISRELEASE__ = false;
    // Hero starts below the main class, 2 against 5, and is raised to one more than it: 5 + 1 = 6.
    // When it already stands higher, at 9, the lookup leaves it alone, so weights are raised but
    // not lowered.
    user->orderWeight = 5;
    hero->orderWeight = 2;
    EXPECT_EQ(ask(body, "Hero", {}, {}, 2).text, "Hero$1");
    EXPECT_EQ(hero->orderWeight, 6);
    hero->orderWeight = 9;
    ask(body, "Hero", {}, {}, 2);
    EXPECT_EQ(hero->orderWeight, 9);
}

// Names that belong to no class of the project: runtime globals are kept or mapped, a define is
// replaced by its value, and anything else is reported.
TEST_F(ResolveProject, GlobalsDefinesAndUndeclaredNames) {
    ASSERT_TRUE(user && body);
    // A define is entered by name with its replacement text, so DEBUG_BUILD is written as true.
    _ompilerOptions_.defines["DEBUG_BUILD"] = "true";
    struct Case {
        const char* word;
        std::vector<Token*> after;
        std::vector<Token*> before;
        const char* js;
    };
    // XML called without new gets one, because the output has to construct an object; with new
    // already there, or used as a value, the name is left as it is. The function trace is mapped
    // to console.log, and the other globals pass through unchanged.
    const std::vector<Case> cases = {
        {"XML", {paren()}, {}, "new XML"},
        {"XML", {paren()}, {newWord()}, "XML"},
        {"XML", {}, {}, "XML"},
        {"XMLList", {}, {}, "XMLList"},
        {"trace", {paren()}, {}, "console.log"},
        {"JSON.parse", {paren()}, {}, "JSON.parse"},
        {"window.x", {}, {}, "window.x"},
        {"setTimeout", {paren()}, {}, "setTimeout"},
        {"console.log", {paren()}, {}, "console.log"},
        {"Infinity", {}, {}, "Infinity"},
        {"DEBUG_BUILD", {}, {}, "true"},
    };
    for (const Case& c : cases) EXPECT_EQ(ask(body, c.word, c.after, c.before).text, c.js) << c.word;

    testing::internal::CaptureStderr();
    EXPECT_EQ(ask(body, "nothing.x").text, "/*no*/this.nothing.x");
    const std::string err = testing::internal::GetCapturedStderr();
    // Compares the whole captured text, so the path, the wording and the line break count, and a
    // second warning for the same name would fail the test.
    EXPECT_EQ(err, pathOf("u/User.as") + "(7): Warning: nothing.x This variable is not defined.\n");

    // Inside with (o) { ... } a name is the object's.
    EXPECT_EQ(ask(inWith(body), "nothing").text, "nothing");
}

// A package variable is written with its package in front, u.level, whereas one in the unnamed
// package has nothing to put there and stays lv.
TEST_F(ResolveProject, PackageVariablesFunctionsAndNamespaces) {
    ASSERT_TRUE(user && body);
    TokenPackage* own = TokenPackage::GetPakageMap()["u"];
    ASSERT_NE(own, nullptr);
    // The variable is entered directly into the package's member map, so no source file declares
    // it.
    own->packageMembers["level"] = new Token(TOKEN_VAR, "level", 0, 0, nullptr);
    EXPECT_EQ(ask(body, "level").text, "u.level");
    EXPECT_EQ(ask(body, "level.x").text, "u.level.x");

    // Unnamed package: a package variable and a function used as a value
    // stay as written.
    parse("g.as", "package { public function g():void {} }");
    Parse* loose = parse("Loose.as", "package { public class Loose { public function run():void {} } }");
    Token* looseBody = member(mainOf(loose), "run")->body;
    TokenPackage::GetPakageMap()[""]->packageMembers["lv"] = new Token(TOKEN_VAR, "lv", 0, 0, nullptr);
    EXPECT_EQ(ask(looseBody, "lv").text, "lv");
    // The comma makes g a value and the parenthesis in the next check makes it a call; both must
    // give the bare name.
    EXPECT_EQ(ask(looseBody, "g", {comma()}).text, "g");
    EXPECT_EQ(ask(looseBody, "g", {paren()}).text, "g");
    // Using the function is recorded among the used classes of the calling file, under its own
    // name, as it is for a class.
    ASSERT_TRUE(loose->scriptFile->usedClasses.count("g"));
    EXPECT_EQ(loose->scriptFile->usedClasses["g"]->name, "g");
}

// The names behind a wildcard import, and the namespaces of the file's own and its imported
// packages, are copied into the import map by the first lookup. A flag then stops the copying from
// being repeated.
TEST_F(ResolveProject, WildcardAndNamespaceRowsAreAddedOnce) {
    ASSERT_TRUE(user && body);
    TokenPackage* tools = TokenPackage::GetPakageMap()["w"];
    ASSERT_NE(tools, nullptr);
    // Has to be entered before the first lookup, because that lookup takes the copy of the
    // package's names.
    tools->packageMembers["wv"] = new Token(TOKEN_VAR, "wv", 0, 0, nullptr);
    TokenClass::NameSpaceMap["u.myns"] = "myns";
    TokenClass::NameSpaceMap["w.tns"] = "tns";
    TokenClass::NameSpaceMap["ux.stray"] = "stray";  // another package, though its name begins with u
    TokenPackage* p = package();
    // If the setup had already expanded the imports, the names entered above would have come too
    // late and the test would prove nothing.
    ASSERT_FALSE(p->importsExpanded);

    EXPECT_EQ(ask(body, "wv").text, "w.wv");
    EXPECT_TRUE(p->importsExpanded);
    EXPECT_EQ(p->importMap["wv"], "w.wv");
    EXPECT_EQ(p->importMap["myns"], "u.myns");
    EXPECT_EQ(p->importMap["tns"], "w.tns");
    // Uses count, since indexing the map would itself create the entry whose absence is being
    // checked.
    EXPECT_FALSE(p->importMap.count("stray"));
    // A namespace has no value in the output, so just a comment is written in its place.
    EXPECT_EQ(ask(body, "myns").text, "/*namespace*/");

    // Later names are not brought in again.
    tools->packageMembers["late"] = new Token(TOKEN_VAR, "late", 0, 0, nullptr);
    testing::internal::CaptureStderr();
    // The name exists in the package by now, but it came after the copy was taken, so it ends as
    // an undeclared name.
    EXPECT_EQ(ask(body, "late").text, "/*no*/this.late");
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(p->importMap.count("late"));
}

// Calls the naming helpers directly on hand-filled global tables, with no parsing in between.
TEST_F(ResolveHelpers, OutputNamesClassPrefixesAndFiles) {
    auto& table = TokenPackage::GetConversionTable();
    table["a.b.Hero"] = "Hero$2";
    table["Foo"] = "Foo$1";
    table["a"] = "A$9";  // a first part alone is never converted in a dotted name
    struct Conv {
        const char* in;
        const char* out;
    };
    // The class part of a dotted name is replaced and the rest is kept: a.b.Hero.x.y gives
    // Hero$2.x.y. A single name is converted when the table has it, but as the first part of a
    // longer one it is not, so Foo gives Foo$1 while Foo.x stays Foo.x. Unknown and empty names
    // come back unchanged.
    for (const Conv& c : std::vector<Conv>{{"a.b.Hero.x", "Hero$2.x"},
                                           {"a.b.Hero", "Hero$2"},
                                           {"a.b.Hero.x.y", "Hero$2.x.y"},
                                           {"Foo", "Foo$1"},
                                           {"Foo.x", "Foo.x"},
                                           {"a.b", "a.b"},
                                           {"a", "A$9"},
                                           {"q", "q"},
                                           {"", ""}})
        EXPECT_EQ(TokenPackage::ConvertWithMinClassName(c.in), c.out) << c.in;

    auto& classes = TokenClass::_classMap_();
    // The entries are null because this lookup goes by the names in the map and needs no class
    // behind them.
    classes["a.b.Hero"] = nullptr;
    classes["Top"] = nullptr;
    std::string found = "unchanged";
    EXPECT_TRUE(TokenPackage::InClassMap("a.b.Hero.x.y", found));
    EXPECT_EQ(found, "a.b.Hero");
    EXPECT_TRUE(TokenPackage::InClassMap("Top.x", found));
    EXPECT_EQ(found, "Top");
    // Reset because found still holds Top; a failed search must leave the caller's string as it
    // was.
    found = "unchanged";
    EXPECT_FALSE(TokenPackage::InClassMap("a.b.Other", found));
    EXPECT_EQ(found, "unchanged");

    EXPECT_EQ(packToFullName("a.b", "X"), "a.b.X");
    EXPECT_EQ(packToFullName("", "X"), "X");

    // Two of the paths are near misses: one has more text after the extension, the other has the
    // directory xa in place of a. The last one contains the wanted path twice.
    for (const char* p : {"/src/a/b/Hero.as.bak", "/src/xa/b/Hero.asx", "/src/a/b/Hero.as", "/lib/a/b/Hero.as",
                          "/src/a/b/Hero.as/a/b/Hero.as"})
        ScriptFile::LoadedFileMap[p] = new ScriptFile(p, "");
    // The smallest of the matching paths, whatever the registry's order.
    EXPECT_EQ(findThisNameInFile("a.b.Hero"), "/lib/a/b/Hero.as");
    ScriptFile::LoadedFileMap.erase("/lib/a/b/Hero.as");
    // With the first match gone, two paths remain, and the shorter is a prefix of the longer, so
    // it sorts first.
    EXPECT_EQ(findThisNameInFile("a.b.Hero"), "/src/a/b/Hero.as");
    // A shorter package path matches too, as long as it begins at a directory border.
    EXPECT_EQ(findThisNameInFile("b.Hero"), "/src/a/b/Hero.as");
    // The argument is a dotted name without extension, so Hero.as is not taken for a file name and
    // the result is empty, as for any name without a match.
    EXPECT_EQ(findThisNameInFile("Hero.as"), "");
    EXPECT_EQ(findThisNameInFile("x.Hero"), "");
}

// Whole projects compiled by the built compiler and run under Node.js.
class ResolveNode : public ::testing::Test {
public:
    support::TempDir dir{"vellox_resolve"};
    // Kept after run() so that a test can also check the warnings and messages of the compiler.
    support::RunResult build;

    // Writes the project file and puts the sources under its src folder. The relative paths have
    // to follow the packages, as in game/Hero.as for game.Hero.
    void project(const std::vector<std::pair<std::string, std::string>>& files) {
        dir.write("p/app.as3proj", support::projectFile("app"));
        for (const auto& f : files) dir.write("p/src/" + f.first, f.second);
    }
    // Compiles the project and runs its main script; what it printed.
    std::string run() {
        build = support::runCompiler({(dir.path() / "p/app.as3proj").string() + ";oskel=false"});
        // A failed build is returned as text and not asserted here, so the caller's comparison
        // fails and shows the compiler's own output in the difference.
        if (build.status != 0) return "<build failed>\n" + build.out + build.err;
        const support::RunResult r = support::runScripts({dir.path() / "p/bin/h5/app.max.js"});
        return r.out + (r.status == 0 ? "" : "<run failed>\n" + r.err);
    }
    std::string script() const { return support::slurp(dir.path() / "p/bin/h5/app.max.js"); }
};

// Follows members, accessors, statics, closures and super calls through to their values at run
// time, where a wrong prefix that looks plausible in the text would show up.
TEST_F(ResolveNode, MembersStaticsSuperAndImports) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // Both Hero and its super class have a member called code and one called secret, so each
    // method has to reach the one of its own class. The second class named Base, in another
    // package, makes the short name ambiguous across the project.
    project({
        {"game/Base.as",
         "package game\n{\n"
         "\tpublic class Base\n\t{\n"
         "\t\tprivate var code:String = 'b';\n"
         "\t\tprotected var shield:int = 3;\n"
         "\t\tpublic static var total:int = 7;\n"
         "\t\tpublic function Base() { this._hp = 10; }\n"
         "\t\tpublic function get hp():int { return this._hp; }\n"
         "\t\tpublic function set hp(v:int):void { this._hp = v; }\n"
         "\t\tpublic function describe():String { return kind() + ' ' + hp; }\n"
         "\t\tpublic function kind():String { return 'base'; }\n"
         "\t\tprivate function secret():String { return 'base-secret-' + code; }\n"
         "\t\tpublic function tellBase():String { return secret() + '/' + this.secret(); }\n"
         "\t\tpublic static function make():Base { return new Base(); }\n"
         "\t\tpublic static function get count():int { return 3; }\n"
         "\t}\n}\n"},
        {"game/Hero.as",
         "package game\n{\n"
         "\tpublic class Hero extends Base\n\t{\n"
         "\t\tprivate var code:String = 'h';\n"
         "\t\tpublic function Hero() { super(); }\n"
         "\t\toverride public function get hp():int { return super.hp * 2; }\n"
         "\t\toverride public function set hp(v:int):void { super.hp = v + 1; }\n"
         "\t\toverride public function kind():String { return 'hero'; }\n"
         "\t\tpublic function secret():String { return 'hero-secret'; }\n"
         "\t\tpublic function tell():String { return secret() + ' ' + tellBase(); }\n"
         "\t\toverride public function tellBase():String { return 'hero:' + super.tellBase(); }\n"
         "\t\tpublic function inherited():String { return super.describe(); }\n"
         "\t\tpublic function statics():String { return count + ' ' + make().kind() + ' ' + Base.count + ' ' + total; "
         "}\n"
         "\t\tpublic function later():Function { return function():String { return kind() + ' ' + hp + ' ' + code + "
         "shield; }; }\n"
         "\t\tpublic function named():String {\n"
         "\t\t\tfunction inner():String { return this.kind() + ' ' + describe(); }\n"
         "\t\t\treturn inner();\n"
         "\t\t}\n"
         "\t}\n}\n"},
        {"other/Base.as", "package other\n{\n\tpublic class Base\n\t{\n\t\tpublic function Base() {}\n\t}\n}\n"},
        {"Main.as",
         "package\n{\n"
         "\timport game.Base;\n\timport game.Hero;\n\n"
         "\tpublic class Main\n\t{\n"
         "\t\tpublic function Main()\n\t\t{\n"
         "\t\t\tvar h:Hero = new Hero();\n"
         "\t\t\ttrace(h.hp, h.describe());\n"
         "\t\t\th.hp = 4;\n"
         "\t\t\ttrace(h.hp, h._hp);\n"
         "\t\t\ttrace(h.tell());\n"
         "\t\t\ttrace(h.inherited(), h.statics());\n"
         "\t\t\ttrace(h.later()(), h.named());\n"
         "\t\t\ttrace(Base.make().describe(), Base.count, Main.twice(4), twice(5), Base.total);\n"
         "\t\t}\n"
         "\t\tpublic static function twice(n:int):int { return n * 2; }\n"
         "\t}\n}\n"},
    });
    // Base sets _hp to 10 and Hero's getter doubles it, hence 20. Assigning 4 stores 4 + 1 = 5,
    // which reads back as 10. The line with secret shows Base reaching its private method, both
    // bare and through this, although Hero has one of the same name. In the statics line count is
    // 3, make() builds a Base, and total is 7. The closure prints h3, from Hero's own code and the
    // inherited shield.
    EXPECT_EQ(run(),
              "20 hero 20\n"
              "10 5\n"
              "hero-secret hero:base-secret-b/base-secret-b\n"
              "hero 10 3 base 3 7\n"
              "hero 10 h3 hero hero 10\n"
              "base 10 3 8 10 7\n")
        << script() << build.err;
    // All the bare names in these sources are declared somewhere up the chain, so no warning about
    // an undefined name may appear.
    EXPECT_EQ(build.err.find("not defined"), std::string::npos) << build.err;
}

// The property is created by assignment and never declared. Reading it bare gives a warning, but
// the name is written with this in front, so the script still finds the value.
TEST_F(ResolveNode, UndeclaredNameIsReportedAndBuildGoesOn) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    project({{"Main.as",
              "package\n{\n"
              "\tpublic class Main\n\t{\n"
              "\t\tpublic function Main()\n\t\t{\n"
              "\t\t\tthis.ghost = 'set on the instance';\n"
              "\t\t\ttrace(ghost);\n"
              "\t\t}\n"
              "\t}\n}\n"}});
    EXPECT_EQ(run(), "set on the instance\n") << script();
    EXPECT_NE(build.err.find("Main.as(8): Warning: ghost This variable is not defined."), std::string::npos)
        << build.err;
    // An undeclared name is a warning and must not turn the build into a failure.
    EXPECT_NE(build.out.find("Build success."), std::string::npos) << build.out;
}

}  // namespace
