// The type operators: is tests by kind of type, as casts by build kind, the
// operand scans; a project using both is compiled and run under Node.js.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/functions.h"
#include "support/support.h"

namespace {

class TypeOpEmit : public fntest::FnFile {
protected:

    void SetUp() override {
        FnFile::SetUp();
        parse("a/IThing.as", "package a {\npublic interface IThing { function go():void; }\n}\n");
        parse("a/Thing.as", "package a {\npublic class Thing implements IThing {\npublic function go():void {}\n}\n}\n");
    }

    // The body of run(o, x, n, cls) in a fresh class of package a.
    std::string run(const std::string& code) {
        return runBody(freshClass("public function run(o:Object, x:Object, n:int, cls:Class):void {\n" + code + "\n}"));
    }
};

struct Case {
    const char* code;
    const char* expected;
};

}  // namespace

TEST_F(TypeOpEmit, IsByKindOfType) {
    const std::vector<Case> cases = {
        {"f(o is String);", "f((typeof o=='string'));"},
        {"f(n is int);", "f(((typeof n=='number') && (n|0)===n));"},
        {"f(n is uint);", "f(((typeof n=='number') && (n>>>0)===n));"},
        {"f(o is Number);", "f((typeof o=='number'));"},
        {"f(o is Boolean);", "f((typeof o=='boolean'));"},
        {"f(o is Class);", "f(Quor.__isClass(o));"},
        {"f(o is Function);", "f((typeof o=='function'));"},
        {"f(o is Object);", "f((o!=null));"},
        {"f(o is undefined);", "f((typeof o=='undefined'));"},
        {"f(o is Array);", "f((o instanceof Array));"},
        {"f(o is Date);", "f((o instanceof Date));"},
        {"f(o is Uint8Array);", "f((o instanceof Uint8Array));"},
        {"f(o.list is Array);", "f((o.list instanceof Array));"},
        {"f(o is Vector.<int>);", "f((o instanceof Array));"},
        // A class of the project by its full name, an interface through the
        // runtime, a class held by a variable through the runtime.
        {"f(o is Thing);", "f((o instanceof a.Thing ));"},
        {"f(o is IThing);", "f(Quor.__typeof(o,'a.IThing'));"},
        {"f(o is cls);", "f(Quor.__typeof(o,cls));"},
        {"f(o is getDefinitionByName(\"a.Thing\"));", "f(Quor.__typeof(o,(getDefinitionByName(\"a.Thing\"))));"},
        // Arithmetic binds more tightly than is; other operators end the
        // left operand. A left operand of several tokens is bracketed.
        {"f(n + x is int);", "f(((typeof (n + x)=='number') && ((n + x)|0)===(n + x)));"},
        {"f(n == 1 || x is int);", "f(n == 1 || ((typeof x=='number') && (x|0)===x));"},
        {"f(!x is Boolean);", "f((typeof (!x)=='boolean'));"},
        {"f(o.items[0] is String);", "f((typeof (o.items[0])=='string'));"},
        {"f(o is String ? 1 : 2, x is Boolean);", "f((typeof o=='string') ? 1 : 2, (typeof x=='boolean'));"},
        {"f(n ? o is String : x is Boolean);", "f(n ? (typeof o=='string') : (typeof x=='boolean'));"},
        {"f({k: o is Thing, j: 1});", "f({k: (o instanceof a.Thing ), j: 1});"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;
}

TEST_F(TypeOpEmit, XmlTestsRecordTheXmlClasses) {
    static std::vector<std::string> used;
    used.clear();
    auto saved = Token::RecordClassUse;
    Token::RecordClassUse = [](TokenPackage*, const char* name) { used.push_back(name); };
    const std::string xml = run("f(o is XML);");
    const std::string list = run("f(o is XMLList);");
    Token::RecordClassUse = saved;
    EXPECT_EQ(xml, "f((o instanceof XML));");
    EXPECT_EQ(list, "f((o instanceof XMLList));");
    EXPECT_EQ(used, (std::vector<std::string>{"oskel.xml.XMLElement", "oskel.xml.XMLElementList"}));
}

TEST_F(TypeOpEmit, RightOperandEndsWithItsLine) {
    // Without a ";" the statement after the test is not part of its type.
    const std::string body = run("var b:Boolean = o is String\nf(b);");
    EXPECT_NE(body.find("(typeof o=='string')\nf(b);"), std::string::npos) << body;
}

TEST_F(TypeOpEmit, AsByBuildKind) {
    EXPECT_EQ(run("f(o as Thing);"), "f(o);");
    EXPECT_EQ(run("f((o) as Thing);"), "f((o));");
    EXPECT_EQ(run("f(o as Thing as IThing);"), "f(o );");
    // A cast to a value type is tested at run time: another value gives null.
    EXPECT_EQ(run("f(o as String, 5 as int, o.n as Number, o as Boolean);"),
              "f(Quor.__as(o,String), Quor.__as(5,int), Quor.__as(o.n,Number), Quor.__as(o,Boolean));");
    // The whole operand is cast, as in standalone builds.
    EXPECT_EQ(run("f(o.g().n as uint, n + 5 as String, (n) as int);"),
              "f(Quor.__as((o.g().n),uint), Quor.__as((n + 5),String), Quor.__as((n),int));");

    __ISDEBUG__ = true;
    EXPECT_EQ(run("f(o as Thing);"), "f(__DEBUGAS__(o,Thing));");
    __ISDEBUG__ = false;

    // TypeScript: through any, as AS3 casts any operand.
    __ISTOTS = true;
    EXPECT_EQ(run("f((o) as Thing);"), "f((o) as any as Thing );");
    __ISRELEASE__ = true;
    EXPECT_EQ(run("f(o as String);"), "f(o as any as string );");
}

TEST_F(TypeOpEmit, StandaloneCastsToProjectTypesAreChecked) {
    _ompilerOptions_.useOskel = false;
    const std::vector<Case> cases = {
        {"f(o as Thing);", "f(Quor.__as(o,a.Thing));"},
        {"f(o as IThing);", "f(Quor.__as(o,'a.IThing'));"},
        // The whole operand is cast, not its last token.
        {"f(o.list[n] as Thing);", "f(Quor.__as((o.list[n]),a.Thing));"},
        {"f(x || o as Thing);", "f(x || Quor.__as(o,a.Thing));"},
        // A line that begins a statement ends the operand (no ";" before).
        {"f(1)\nvar t:Thing = o\n  .child as Thing;", "f(1)\nvar  t = Quor.__as(o.child,a.Thing);"},
        {"f(1)\no as Thing;", "f(1)\nQuor.__as(o,a.Thing);"},
        // Value types are tested by the runtime too, other built-in types
        // stay plain values.
        {"f(o as String);", "f(Quor.__as(o,String));"},
        {"f(o.list[n] as int);", "f(Quor.__as((o.list[n]),int));"},
        {"f(o as Array);", "f(o);"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;
}

TEST_F(TypeOpEmit, OperatorsAtTheEdgesOfTheSource) {
    // Nothing to cast or test: no crash, nothing lost after them.
    for (const char* code : {"as Thing;", "f(o as);", "is String;", "f(o is);", "o as", "o is"}) {
        const std::string body = run(code);
        EXPECT_EQ(body.find("<no run>"), std::string::npos) << code;
    }
}

// is and as at run time: primitives, classes along the super chain,
// interfaces, vectors and casts.
TEST(TypeOpNode, TestsAndCastsRun) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    support::TempDir dir("vellox_typeop");
    dir.write("app.as3proj", support::projectFile());
    dir.write("src/zoo/IPet.as", "package zoo {\n public interface IPet { function name():String; }\n}\n");
    dir.write("src/zoo/Animal.as",
              "package zoo {\n public class Animal {\n  public function legs():int { return 4; }\n }\n}\n");
    dir.write("src/zoo/Dog.as",
              "package zoo {\n public class Dog extends Animal implements IPet {\n"
              "  public function name():String { return \"dog\"; }\n }\n}\n");
    dir.write("src/Main.as",
              "package {\n import zoo.*;\n public class Main {\n"
              "  public function Main() {\n"
              "   var d:Dog = new Dog();\n"
              "   var a:Animal = new Animal();\n"
              "   var o:Object = d;\n"
              "   trace(d is Animal, d is Dog, a is Dog, d is IPet, a is IPet);\n"
              "   trace(\"s\" is String, 3 is int, 3.5 is int, 3.5 is Number, false is Boolean, a is Object);\n"
              "   var none:Object = null;\n"
              "   trace(\"s\" is Object, none is Object, -1 is uint, 7 is uint, -1 is int);\n"
              "   var v:Vector.<int> = new Vector.<int>();\n"
              "   trace(v is Vector.<int>, [1] is Array, o is String);\n"
              "   var back:Dog = o as Dog;\n"
              "   trace(back.name(), (o as Animal).legs(), IPet(o).name());\n"
              "   var n:int = 2;\n"
              "   var ok:Boolean = n + 1 is int\n"
              "   trace(ok);\n"
              "  }\n }\n}\n");
    const support::RunResult run = support::buildAndRun(dir.path() / "app.as3proj");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "true true false true false\n"
              "true true false true true true\n"
              "true false false true true\n"
              "true true false\n"
              "dog 4 dog\n"
              "true\n");
}
