// Class declarations: naming, registration, adoption of the body, the
// accessor tables and the walks up the super chain.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/classes.h"

using cls::ClassFiles;
using cls::extend;

namespace {

using ClassNaming = ClassFiles;
using ClassPass = ClassFiles;
using ClassAccessors = ClassFiles;
using ClassChain = ClassFiles;

// A source for the fake tree. The path doubles as the key by which NamingCase::parsed picks the
// file out again, so both spellings must agree.
struct Source {
    const char* path;
    const char* text;
};

// The names wanted for one parsed class. Entry i of expected belongs to entry i of parsed, so the
// two lists must keep the same order and length.
struct Named {
    const char* fullName;
    const char* miniName;
    const char* conversionRow;  // null: not checked
};

// One row of the naming table. A file may be listed in files and left out of parsed: its class
// then counts as a rival for the short name without being declared by a parse.
struct NamingCase {
    const char* what;
    bool driverSeeds;
    std::vector<Source> files;  // all pre-scanned before any is parsed
    std::vector<const char*> parsed;
    std::vector<Named> expected;
    // Runs between the pre-scan and the first parse, so a row can alter the scanned name lists
    // before any mini name is chosen. Rows that leave it out get null and skip the step.
    void (*afterScan)() = nullptr;
};

const char* kShapeA = "package a { public class Shape {} }";
const char* kShapeB = "package b { public class Shape {} }";
const char* kShapeTop = "package { public class Shape {} }";

// Parse order decides who gets the plain name: with a.Shape and b.Shape both scanned, a.Shape is
// parsed first and stays "Shape", and b.Shape becomes "Shape$1". If the numbered name is itself
// taken, as by a scanned class Shape$1, b.Shape keeps "b.Shape".
TEST_F(ClassNaming, MiniNamesAndConversionRows) {
    const std::vector<NamingCase> cases = {
        {"same short name in two packages",
         false,
         {{"a/Shape.as", kShapeA}, {"b/Shape.as", kShapeB}},
         {"a/Shape.as", "b/Shape.as"},
         {{"a.Shape", "Shape", "Shape"}, {"b.Shape", "Shape$1", "Shape$1"}}},
        {"a class of the unnamed package makes numbering start at 1",
         false,
         {{"Shape.as", kShapeTop}, {"b/Shape.as", kShapeB}},
         {"b/Shape.as"},
         {{"b.Shape", "Shape$1", "Shape$1"}}},
        {"unnamed-package class with a rival keeps its name",
         false,
         {{"Shape.as", kShapeTop}, {"a/Shape.as", kShapeA}},
         {"Shape.as"},
         {{"Shape", "Shape", nullptr}}},
        {"driver seeds count as a rival",
         true,
         {{"p/Window.as", "package p { public class Window {} }"}},
         {"p/Window.as"},
         {{"p.Window", "Window$2", "Window$2"}}},
        {"a listed XML class is numbered",
         true,
         {{"xml/XML.as", "package xml { public class XML {} }"}},
         {"xml/XML.as"},
         {{"xml.XML", "XML$2", "XML$2"}}},
        {"runtime globals fall back to the full name, conversion row too",
         false,
         {{"xml/XML.as", "package xml { public class XML {} }"},
          {"xml/XMLList.as", "package xml { public class XMLList {} }"},
          {"m/MC.as", "package m { public class MC {} }"}},
         {"xml/XML.as", "xml/XMLList.as", "m/MC.as"},
         {{"xml.XML", "xml.XML", "xml.XML"}, {"xml.XMLList", "xml.XMLList", "xml.XMLList"}, {"m.MC", "m.MC", "m.MC"}}},
        {"a short name equal to a top-level package is numbered",
         false,
         {{"a/b/C.as", "package a.b { public class C {} }"}, {"z/a.as", "package z { public class a {} }"}},
         {"z/a.as"},
         {{"z.a", "a$2", "a$2"}}},
        {"a numbered name that is taken falls back to the full name, conversion row too",
         false,
         {{"Shape$1.as", "package { public class Shape$1 {} }"}, {"a/Shape.as", kShapeA}, {"b/Shape.as", kShapeB}},
         {"a/Shape.as", "b/Shape.as"},
         {{"a.Shape", "Shape", "Shape"}, {"b.Shape", "b.Shape", "b.Shape"}}},
        {"a class the pre-scan did not list has no rival",
         false,
         {{"a/Shape.as", kShapeA}, {"b/Shape.as", kShapeB}},
         {"b/Shape.as"},
         {{"b.Shape", "Shape", "Shape"}},
         [] { TokenClass::_onlyClassNameMap_()["Shape"] = ";a.Shape;"; }},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows reuse names such as Shape, and the name tables are shared between parses.
        // Without the reset, a number handed out in one row would shift the names expected in the
        // next.
        buildState().reset();
        // With the seeds in place a lone p.Window already has a rival and comes out as "Window$2",
        // though no other file of that row declares a Window.
        if (c.driverSeeds) TokenClass::seedBuiltinNames(true);
        // The whole list is scanned before the first parse because a name can depend on a file
        // that is never parsed: Shape.as alone turns b.Shape into "Shape$1".
        for (const Source& f : c.files) prescan(f.path, f.text);
        if (c.afterScan) c.afterScan();
        std::vector<TokenClass*> classes;
        for (const char* rel : c.parsed) classes.push_back(mainOf(parse(rel)));
        // The loop below indexes expected with the positions of classes, so a length mismatch has
        // to stop the test here rather than read past the end.
        ASSERT_EQ(classes.size(), c.expected.size());
        for (size_t i = 0; i < classes.size(); ++i) {
            ASSERT_NE(classes[i], nullptr);
            EXPECT_EQ(classes[i]->fullName, c.expected[i].fullName);
            EXPECT_EQ(classes[i]->miniName, c.expected[i].miniName);
            if (c.expected[i].conversionRow) {
                EXPECT_EQ(TokenPackage::GetConversionTable()[c.expected[i].fullName], c.expected[i].conversionRow);
            }
            // The map runs from mini name back to full name, so "Shape$1" must lead to "b.Shape".
            // A class that fell back to its full name maps to itself.
            EXPECT_EQ(TokenClass::_classAndMiniNameMap_()[classes[i]->miniName], classes[i]->fullName);
            // Lookup goes by full name whatever the mini name became, and must return the very
            // token the parse produced.
            EXPECT_EQ(TokenClass::GetTokenClass(c.expected[i].fullName), classes[i]);
        }
    }
}

// Follows one public class from its declaration into the tables that name it: the script file, the
// map from class to file and the name map all have to agree on "g.Main".
TEST_F(ClassNaming, MainClassIsRegisteredWithItsFile) {
    Parse* p = parse("src/g/Main.as", "package g {\n public class Main {}\n}\n");
    TokenClass* k = mainOf(p);
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->modifierFlags & TOKEN_FLAG_PUBLIC);
    EXPECT_EQ(k->shortName, "Main");
    EXPECT_EQ(k->fullName, "g.Main");
    EXPECT_EQ(k->declaredFullName, "g.Main");
    EXPECT_EQ(p->scriptFile->mainClass, k);
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap["g.Main"], p->scriptFile);
    // The full name is a key of this map too and maps to itself, besides the mini-name key checked
    // in the naming table.
    EXPECT_EQ(TokenClass::_classAndMiniNameMap_()["g.Main"], "g.Main");
    EXPECT_EQ(k->ownerClass, k);
    // The class body is empty, so this member comes from the declaration pass and not from the
    // source.
    EXPECT_EQ(k->instanceMembers.count("hasOwnProperty"), 1u);
}

// RegClass ties a class name to a file that is already loaded. For an unknown path it returns
// false and must leave both maps untouched, which is checked before anything is loaded.
TEST_F(ClassNaming, RegClassNeedsARegisteredFile) {
    EXPECT_FALSE(ScriptFile::RegClass("x.Y", "/nowhere/Y.as"));
    EXPECT_TRUE(ScriptFile::GlobalClassWidthFileMap.empty());
    EXPECT_TRUE(ScriptFile::LoadedFileMap.empty());
    const std::string path = write("x/Y.as", "package x { public class Y {} }");
    // Loading has to come first: the same kind of call that failed above succeeds only once the
    // path is known.
    ScriptFile::LoadFile(path.c_str());
    EXPECT_TRUE(ScriptFile::RegClass("x.Y", path.c_str()));
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap["x.Y"], ScriptFile::find(path));
}

TEST_F(ClassPass, LaterClassesOfAFileAreFileInternal) {
    Parse* p = parse("src/a/Main.as", "package a {\n public class Main {}\n}\nclass Util {}\nclass Helper {}\n");
    TokenPackage* pkg = p->package;
    TokenClass* main = mainOf(p);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->fullName, "a.Main");
    EXPECT_FALSE(main->isFileInternal);
    // Stops the test if the count is off, since the loop reads entries 0 and 1 by index. The list
    // keeps source order, Util before Helper.
    ASSERT_EQ(pkg->internalClassList.size(), 2u);
    const char* names[] = {"Util", "Helper"};
    for (size_t i = 0; i < 2; ++i) {
        TokenClass* k = pkg->internalClassList[i];
        EXPECT_EQ(k->shortName, names[i]);
        EXPECT_EQ(k->fullName, names[i]);
        EXPECT_EQ(k->miniName, names[i]);
        EXPECT_TRUE(k->isFileInternal);
        EXPECT_FALSE(k->modifierFlags & TOKEN_FLAG_PUBLIC);
        EXPECT_EQ(pkg->internalClasses[names[i]], k);
        // Both spellings are tried, "Util" and "a.Util", because a file-internal class must not be
        // reachable through the global class map under either one.
        EXPECT_EQ(TokenClass::_classMap_().count(names[i]), 0u);
        EXPECT_EQ(TokenClass::_classMap_().count(std::string("a.") + names[i]), 0u);
    }
    // The two later classes must not displace the first one as the main class of the file.
    EXPECT_EQ(p->scriptFile->mainClass, main);
}

TEST_F(ClassPass, AdoptsItsClausesAndBodyOnly) {
    Parse* p = parse("src/a/C.as",
                     "package a {\n public class C extends B implements I, J {\n  var x = 1;\n }\n"
                     " function after():void {}\n}\n");
    TokenClass* k = mainOf(p);
    ASSERT_NE(k, nullptr);
    ASSERT_FALSE(k->childs.empty());
    // The body is the last child, after the clauses. The extends clause comes first because the
    // name token that stood before it has been removed.
    Token* body = k->childs.back();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type, TOKEN_BLOCK);
    EXPECT_EQ(body->parent, k);
    EXPECT_EQ(k->childs.front()->type, TOKEN_EXTENDS);
    for (Token* c : k->childs) {
        if (!c) continue;  // the implements clause empties the slots of its commas
        EXPECT_EQ(c->parent, k);
        EXPECT_NE(c->value, "C");  // the name token is gone
    }
    // The function after the class stays in the package.
    bool functionInPackage = false;
    // Package children can hold null slots as well, hence the test before the type is read.
    for (Token* c : p->package->childs)
        if (c && c->type == TOKEN_FUNCTION) functionInPackage = true;
    EXPECT_TRUE(functionInPackage);
    // The class stays current after its body has ended, and the function that follows does not
    // clear it.
    EXPECT_EQ(p->package->currentClass, k);
}

// A class token built by hand, with the super name its extends clause would
// have recorded, then pretreated.
TokenClass* declare(Parse* p, const char* name, const char* superName, Token* member = nullptr) {
    TokenPackage* pkg = p->package;
    // The class token, its name and an empty block go into the package in source order, since
    // pretreatment takes the name and the body from the package's tokens after the class.
    auto* k = new TokenClass(TOKEN_CLASS, "", 0, 0, pkg);
    pkg->push(k);
    pkg->push(new Token(TOKEN_WORD, name, 0, 0, pkg));
    pkg->push(new Token(TOKEN_BLOCK, "", 0, 0, pkg));
    // Must be set before pretreatment, which decides by this name whether the array members are
    // added.
    k->superName = superName;
    // Entered before pretreatment as well, so that the pass finds the name already declared. A
    // member is keyed by its own text.
    if (member) k->instanceMembers[member->value] = member;
    k->pretreatment(p);
    return k;
}

// Array and the two Dictionary spellings count as array-like. ArrayList does not, which shows that
// the whole name is compared and not just its beginning.
TEST_F(ClassPass, ArrayLikeSupersGetTheArrayMembers) {
    const char* arrayNames[] = {"push", "length", "concat", "join", "pop", "reverse",
                                "shift", "slice", "splice", "unshift"};
    struct {
        const char* super;
        bool arrayLike;
    } cases[] = {{"Array", true}, {"Dictionary", true}, {"oskel.utils.Dictionary", true}, {"Object", false},
                 {"ArrayList", false}};
    // Gives each row its own file, L1.as to L5.as, so that no row parses a path used by another.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.super);
        Parse* p = parse("src/a/L" + std::to_string(++n) + ".as", "package a {}");
        TokenClass* k = declare(p, "L", c.super);
        EXPECT_EQ(k->instanceMembers.count("hasOwnProperty"), 1u);
        // Eleven is the ten names listed above plus hasOwnProperty. A class with another super
        // holds hasOwnProperty alone.
        EXPECT_EQ(k->instanceMembers.size(), c.arrayLike ? 11u : 1u);
        for (const char* m : arrayNames) {
            EXPECT_EQ(k->instanceMembers.count(m), c.arrayLike ? 1u : 0u) << m;
            // Indexing a missing name would insert a null entry and then read through it, so the
            // type is looked at only where the member is expected.
            if (c.arrayLike) {
                EXPECT_EQ(k->instanceMembers[m]->type, TOKEN_RAW);
            }
        }
    }
    // A member the class declares itself keeps its own token.
    Parse* p = parse("src/a/Own.as", "package a {}");
    Token* own = new Token(TOKEN_DECLARED_NAME, "length", 0, 0, nullptr);
    TokenClass* k = declare(p, "Own", "Array", own);
    // Compares pointers: the token put in by hand must still be there, not a generated one of the
    // same name.
    EXPECT_EQ(k->instanceMembers["length"], own);
}

// The variable after the class is there on purpose. A second pass that again took a name and a
// body from the following tokens would eat into it, and the package's child count would drop.
TEST_F(ClassPass, RepeatedPretreatmentChangesNothing) {
    Parse* p = parse("src/a/Once.as", "package a {\n public class Once {}\n var after = 1;\n}\n");
    TokenClass* k = mainOf(p);
    ASSERT_NE(k, nullptr);
    const size_t children = k->childs.size();
    const size_t packageChildren = p->package->childs.size();
    // The count is asked first because indexing would insert a zero and change the map under test.
    // -100 stands for "no entry", so an entry that appears during the second pass shows up as a
    // difference.
    const int numbers = TokenClass::_MiniClassMap_().count("Once") ? TokenClass::_MiniClassMap_()["Once"] : -100;
    EXPECT_EQ(k->pretreatment(p), 0);
    EXPECT_EQ(mainOf(p), k);
    // A second pass could mistake the class for a later one of the same file, since a main class
    // already exists. It must not be filed as internal.
    EXPECT_TRUE(p->package->internalClassList.empty());
    EXPECT_EQ(k->miniName, "Once");
    EXPECT_EQ(k->childs.size(), children);
    EXPECT_EQ(p->package->childs.size(), packageChildren);
    EXPECT_EQ(TokenClass::_MiniClassMap_().count("Once") ? TokenClass::_MiniClassMap_()["Once"] : -100, numbers);
}

// The first two loops check no output; they pass if parsing and writing come to an end on each
// input. The named checks follow after them.
TEST_F(ClassPass, BrokenDeclarationsAreHandled) {
    // Keeps the expected flood of messages out of the test log. Both captures are ended after the
    // loops, and their text is dropped.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const std::string fixture =
        "package a.b {\n public class C extends D implements E {\n  public function C() { super(); }\n"
        "  static var s = 1;\n }\n}\nclass Inner {}\nclass Other extends Inner {}\n";
    // Cuts the fixture after each character, from the empty text up to and including the full one,
    // so a declaration breaks off at every possible point: inside a keyword, after the name,
    // within a clause or in the body.
    for (size_t k = 0; k <= fixture.size(); ++k) {
        Parse* p = new Parse(nullptr, fixture.substr(0, k).c_str(), pathOf("src/a/b/C.as").c_str());
        std::string out;
        p->toJsScript(out, p, 0, 0);
    }
    for (const char* text : {"class", "package a { class }", "package a { public class {} }", "package a { class ; }",
                             "package a { class extends {} }", "package a { class (x) {} }", "class A class B",
                             "package { class A {} class A {} }", "package a { public class A"}) {
        SCOPED_TRACE(text);
        Parse* p = new Parse(nullptr, text, pathOf("src/a/X.as").c_str());
        std::string out;
        p->toJsScript(out, p, 0, 0);
    }
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();

    // A class without a name is reported and writes nothing.
    Parse* p = parse("src/n/N.as", "package n { public class {} }");
    bool reported = false;
    // The whole message has to match, and one match among several errors is enough.
    for (const std::string& e : newErrors()) reported |= e == "The class has no name";
    EXPECT_TRUE(reported);
    std::string out;
    p->toJsScript(out, p, 0, 0);
    EXPECT_EQ(out.find("function"), std::string::npos) << out;

    // A stray class keyword takes nothing away from the class around it.
    TokenClass* k = mainOf(parse("src/o/O.as",
                                 "package o {\n public class O {\n  public function f():void { var x = {class: 1}; }\n"
                                 "  public function g():void {}\n }\n}\n"));
    ASSERT_NE(k, nullptr);
    // The stray keyword sits inside f, so finding g as well shows that the class body was read on
    // past it.
    EXPECT_EQ(k->methods.size(), 2u);
    EXPECT_EQ(k->fullName, "o.O");
}

// A getter and a setter of one name share a record, while static and instance accessors live in
// separate maps. A half that was not declared stays null.
TEST_F(ClassAccessors, PairsShareOneRecordPerTable) {
    Parse* p = parse("src/a/P.as",
                     "package a {\n public class P {\n"
                     "  public function get v():int { return 1; }\n"
                     "  public function set v(x:int):void {}\n"
                     "  public function set w(x:int):void {}\n"
                     "  public static function get total():int { return 0; }\n }\n}\n");
    TokenClass* k = mainOf(p);
    ASSERT_NE(k, nullptr);
    // Indexing a missing name would insert a null record, and the next lines would read through
    // it. The assertion ends the test before that.
    ASSERT_EQ(k->getSetMap.count("v"), 1u);
    EXPECT_NE(k->getSetMap["v"]->getter, nullptr);
    EXPECT_NE(k->getSetMap["v"]->setter, nullptr);
    EXPECT_NE(k->getSetMap["v"]->getter, k->getSetMap["v"]->setter);
    ASSERT_EQ(k->getSetMap.count("w"), 1u);
    EXPECT_EQ(k->getSetMap["w"]->getter, nullptr);
    // The static accessor must not appear in the instance map as well.
    EXPECT_EQ(k->getSetMap.count("total"), 0u);
    ASSERT_EQ(k->staticGetSetMap.count("total"), 1u);
    EXPECT_NE(k->staticGetSetMap["total"]->getter, nullptr);
    EXPECT_EQ(k->staticGetSetMap["total"]->setter, nullptr);

    // A later accessor of the same kind replaces the earlier one.
    TokenFunction* again = new TokenFunction(TOKEN_FUNCTION, "", 0, 0, k);
    // Adds to the record v already has, so only the getter pointer changes.
    k->add_get("v", again);
    EXPECT_EQ(k->getSetMap["v"]->getter, again);
}

// The chain is C, B, A, and B declares no accessors, so a hit from C proves that the walk goes on
// past a class without a match.
TEST_F(ClassChain, AccessorLookupClimbsTheChain) {
    parse("src/a/A.as",
          "package a {\n public class A {\n  public function get value():int { return 1; }\n"
          "  public static function set total(x:int):void {}\n }\n}\n");
    parse("src/a/B.as", "package a {\n public class B {}\n}\n");
    Parse* pc = parse("src/a/C.as", "package a {\n public class C {}\n}\n");
    TokenClass* c = mainOf(pc);
    // Super names only, as the extends clauses leave them before any lookup.
    TokenClass::GetTokenClass("a.B")->superName = "a.A";
    // Only the name is set, which makes the lookup resolve the super class itself.
    c->superName = "a.B";
    EXPECT_TRUE(c->hasThisGetOrSetFun("value", "get"));
    EXPECT_EQ(c->superClass, TokenClass::GetTokenClass("a.B"));  // looked up and kept
    // The name alone is not enough: A has a getter for value but no setter, and total the other
    // way round.
    EXPECT_FALSE(c->hasThisGetOrSetFun("value", "set"));
    // The setter of total is static, so the walk consults the static tables as well as the
    // instance ones.
    EXPECT_TRUE(c->hasThisGetOrSetFun("total", "set"));
    EXPECT_FALSE(c->hasThisGetOrSetFun("total", "get"));
    EXPECT_FALSE(c->hasThisGetOrSetFun("missing", "get"));
    c->superName = "a.Unknown";
    // The earlier lookup stored its result here. Without clearing it the walk would follow the old
    // link to B and never try the new name.
    c->superClass = nullptr;
    // A super name that matches no class ends the walk with false.
    EXPECT_FALSE(c->hasThisGetOrSetFun("value", "get"));
}

// A class's weight is its own number plus, for each link up, 1 and the number of the class above.
// The ones outweigh the tiny class numbers, so a deeper class weighs more than its supers.
TEST_F(ClassChain, ExtendsWeightSumsTheChain) {
    TokenClass* a = mainOf(parse("src/a/A.as", "package a { public class A {} }"));
    TokenClass* b = mainOf(parse("src/a/B.as", "package a { public class B {} }"));
    TokenClass* c = mainOf(parse("src/a/C.as", "package a { public class C {} }"));
    // Numbers grow in parse order by one millionth per class. The difference is compared with a
    // tolerance because such steps are not exact in floating point.
    EXPECT_LT(a->classNumber, b->classNumber);
    EXPECT_NEAR(b->classNumber - a->classNumber, 0.000001, 1e-12);
    extend(c, a);
    // With n for A's number and m for C's, one link gives n + 1 + m. Asking C also fills in the
    // weight of A, its super.
    EXPECT_DOUBLE_EQ(c->makeExtendsDeph(), a->classNumber + 1.0 + c->classNumber);
    EXPECT_DOUBLE_EQ(a->extendsWeight, a->classNumber);
    extend(b, a);
    // C moves from A to B after its weight was computed, so the next call must work the sum out
    // anew instead of returning the earlier value. With two links the sum holds two ones.
    extend(c, b);
    EXPECT_DOUBLE_EQ(c->makeExtendsDeph(), a->classNumber + 1.0 + b->classNumber + 1.0 + c->classNumber);
    EXPECT_DOUBLE_EQ(b->extendsWeight, a->classNumber + 1.0 + b->classNumber);
    // A is at depth 0, B at 1 and C at 2.
    EXPECT_EQ(c->inheritDepth, 2);
}

TEST_F(ClassChain, SuperMembersAndPrivateRenaming) {
    TokenClass* a = mainOf(parse("src/a/A.as", "package a { public class A {} }"));
    TokenClass* b = mainOf(parse("src/a/B.as", "package a { public class B {} }"));
    TokenClass* c = mainOf(parse("src/a/C.as", "package a { public class C {} }"));
    Token* hidden = new Token(TOKEN_DECLARED_NAME, "hidden", 0, 0, a);
    // The two members differ in this flag, and it alone decides which of them may be marked for
    // renaming.
    hidden->modifierFlags = TOKEN_FLAG_PRIVATE;
    Token* shown = new Token(TOKEN_DECLARED_NAME, "shown", 0, 0, a);
    a->instanceMembers["hidden"] = hidden;
    a->instanceMembers["shown"] = shown;
    extend(b, a);
    extend(c, b);
    // Called on C although the member sits two classes up, so the mark has to travel through B to
    // A's own token. A member that is not private is left alone.
    c->setPrivateWillAdjustName("shown");
    EXPECT_FALSE(shown->willAdjustName);
    c->setPrivateWillAdjustName("hidden");
    EXPECT_TRUE(hidden->willAdjustName);
    EXPECT_TRUE(c->superHasThisVar("shown"));
    // No source declares this name; it is found because the declaration pass gives it to the super
    // classes.
    EXPECT_TRUE(c->superHasThisVar("hasOwnProperty"));
    EXPECT_FALSE(c->superHasThisVar("nothing"));
    EXPECT_FALSE(a->superHasThisVar("shown"));  // the class itself does not count
}

// Cyclic inheritance is reported with the classes it runs through and cut,
// and no walk up the chain runs without end.
TEST_F(ClassChain, CyclicInheritanceIsReportedAndCut) {
    // Started before the first link is made, since the warning text is checked at the end of the
    // test.
    testing::internal::CaptureStderr();
    Parse* pa = parse("src/a/A.as", "package a {\n public class A {}\n}\n");
    Parse* pb = parse("src/b/B.as", "package b {\n public class B {}\n}\n");
    Parse* ps = parse("src/s/S.as", "package s {\n public class S {}\n}\n");
    TokenClass* a = mainOf(pa);
    TokenClass* b = mainOf(pb);
    TokenClass* self = mainOf(ps);

    extend(b, a);
    EXPECT_EQ(b->superClass, a);
    // Set by hand so that the refusal has something to clear: linkSuperClass must drop the name
    // along with the link, or a later lookup by name would close the cycle again.
    a->superName = "b.B";
    EXPECT_FALSE(a->linkSuperClass(b));
    EXPECT_EQ(a->superClass, nullptr);
    EXPECT_EQ(a->superName, "");
    EXPECT_EQ(a->inheritDepth, 0);
    EXPECT_EQ(b->superClass, a);  // the earlier link stays
    // The warning belongs to the file of the class whose link was refused, here A's. The message
    // names the chain from that class round to itself.
    ASSERT_EQ(pa->scriptFile->warnings.size(), 1u);
    EXPECT_NE(pa->scriptFile->warnings[0].find("a.A extends b.B extends a.A"), std::string::npos)
        << pa->scriptFile->warnings[0];

    // The shortest cycle, a class that names itself as its super.
    self->superName = "s.S";
    EXPECT_FALSE(self->linkSuperClass(self));
    ASSERT_EQ(ps->scriptFile->warnings.size(), 1u);
    EXPECT_NE(ps->scriptFile->warnings[0].find("s.S extends s.S"), std::string::npos);

    // Links made around the check: every walk still ends.
    a->superClass = b;
    a->superName = "b.B";
    EXPECT_FALSE(b->superHasThisVar("nothing"));
    EXPECT_FALSE(b->hasThisGetOrSetFun("nothing", "get"));
    b->setPrivateWillAdjustName("nothing");
    TokenClass* d = mainOf(parse("src/d/D.as", "package d {\n public class D {}\n}\n"));
    extend(d, b);  // the cycle lies beyond d; d's own link is kept
    EXPECT_EQ(d->superClass, b);
    EXPECT_EQ(b->superClass, nullptr);  // b is the first class on the cycle
    // The extend call just cut the loop at B, so both links are put back before the remaining
    // walks are tried from D, which is outside it.
    a->superClass = b;
    b->superClass = a;
    b->superName = "a.A";
    EXPECT_FALSE(d->superHasThisVar("nothing"));
    // The sum grows by at least the added 1 per link, so a finite result means that the walk
    // stopped going round.
    EXPECT_TRUE(std::isfinite(d->makeExtendsDeph()));
    EXPECT_EQ(d->superClass, b);
    // Either link may be the one that was cut. What counts is that the loop is open and that D's
    // link into it has survived.
    EXPECT_TRUE(b->superClass == nullptr || a->superClass == nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    // On stderr the message carries the prefix "Warning: ".
    EXPECT_NE(err.find("Warning: Cyclic inheritance: a.A extends b.B extends a.A"), std::string::npos) << err;
}

}  // namespace
