// Interfaces: naming and registration, the extended interfaces, the runtime
// registration and the TypeScript declaration, the file weight that puts
// interface files first; a project with interfaces runs under Node.js.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFile.h"
#include "TokenClass.h"
#include "diagnostics.h"
#include "ordering.h"
#include "support/classes.h"
#include "support/support.h"

namespace {

using as3::emit;
using support::contains;

using IfaceDecl = cls::ClassFiles;
using IfaceOrder = cls::ClassFiles;
using IfaceTs = cls::ClassFiles;

// A null result covers two outcomes: the lookup returned null, or the token found is not an
// interface. Callers therefore assert on it before they read its fields.
TokenInterface* interfaceOf(const std::string& fullName) {
    return dynamic_cast<TokenInterface*>(TokenClass::GetTokenClass(fullName.c_str()));
}

TEST_F(IfaceDecl, RegistersAndWritesTheRegistration) {
    Parse* p = parse("a/b/IFoo.as",
                     "package a.b {\n public interface IFoo {\n  function run():void;\n  function get size():int;\n"
                     " }\n}\n");
    TokenInterface* k = interfaceOf("a.b.IFoo");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->shortName, "IFoo");
    // In JavaScript output the mini name is the full dotted name; WritesTypeScriptInterface
    // expects the short name for the same declaration.
    EXPECT_EQ(k->miniName, "a.b.IFoo");
    EXPECT_EQ(k->declaredFullName, "a.b.IFoo");
    EXPECT_EQ(k->extendsList, "");
    EXPECT_EQ(TokenClass::_interfacesMap_().at("a.b.IFoo"), "a.b.IFoo");
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.at("a.b.IFoo"), p->scriptFile);
    // The file has no class of its own.
    EXPECT_EQ(p->package->mainClass, nullptr);

    // The name and the body are the interface's; the body is left alone.
    ASSERT_EQ(k->childs.size(), 2u);
    EXPECT_EQ(k->childs[0]->value, "IFoo");
    ASSERT_EQ(k->childs[1]->type, TOKEN_BLOCK);
    // This runs before emit, so it sees the functions as parsing left them. Children of other
    // token types fail the cast and are skipped.
    for (Token* c : k->childs[1]->childs) {
        if (auto* f = dynamic_cast<TokenFunction*>(c)) {
            EXPECT_EQ(f->pretreated, 0);
        }
    }

    const std::string js = emit(p);
    EXPECT_TRUE(contains(js, "\nQuor.interface('a.b.IFoo');\n\n")) << js;
    EXPECT_FALSE(contains(js, "__class")) << js;
    EXPECT_FALSE(contains(js, "run")) << js;
    const double w = p->scriptFile->weight;
    // For a.b.IFoo the character sum is 3118, so the fraction is 0.9999999 / 3118, about 0.00032.
    // The base of 1e9 marks an interface file, and the fraction only orders such files among
    // themselves, which is why the total has to stay below 1e9 + 1.
    EXPECT_DOUBLE_EQ(w, 1e9 + TokenInterface::nameWeight("a.b.IFoo"));
    EXPECT_LT(w, 1e9 + 1);
    EXPECT_TRUE(newErrors().empty());
}

TEST_F(IfaceDecl, ExtendedInterfacesAreResolved) {
    struct Case {
        const char* extends;
        const char* list;
    };
    // IBar is found through the interface's own package and IBaz through the import, and both come
    // out as full names in the order written. A repeated name is kept once, at its first place:
    // "IBaz, IBar, IBaz" gives "c.IBaz,a.b.IBar". The flash. prefix becomes oskel., and a name
    // that cannot be resolved stays as written.
    const Case cases[] = {
        {"IBar, IBaz", "a.b.IBar,c.IBaz"},
        {"IBaz, IBar, IBaz", "c.IBaz,a.b.IBar"},
        {"flash.events.IEventDispatcher, IBar", "oskel.events.IEventDispatcher,a.b.IBar"},
        {"c.IBaz", "c.IBaz"},
        {"INowhere", "INowhere"},
        // An interface implements nothing.
        {"IBar implements IBaz", "a.b.IBar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extends);
        // Every case declares the same three names again, so each one starts from a reset build
        // state.
        buildState().reset();
        // Both extended interfaces are made known before IFoo is parsed, because their short names
        // have to be resolved to full ones.
        prescan("a/b/IBar.as", "package a.b {\n public interface IBar {}\n}\n");
        prescan("c/IBaz.as", "package c {\n public interface IBaz {}\n}\n");
        Parse* p = parse("a/b/IFoo.as", std::string("package a.b {\n import c.IBaz;\n public interface IFoo extends ") +
                                            c.extends + " {\n  function run():void;\n }\n}\n");
        TokenInterface* k = interfaceOf("a.b.IFoo");
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->extendsList, c.list);
        // The resolved list goes out as one string argument, separated by commas without spaces,
        // exactly as extendsList holds it.
        EXPECT_TRUE(contains(emit(p), std::string("\nQuor.interface('a.b.IFoo','") + c.list + "');\n\n"));
    }
}

// In release builds the files of the extended interfaces go into the output
// with the file that extends them.
TEST_F(IfaceDecl, ExtendedInterfacesAreUsedByTheFile) {
    const bool release = __ISRELEASE__;
    // The flag is global, so its old value is put back right after emit, once parsing and writing
    // have both run with it set.
    __ISRELEASE__ = true;
    prescan("a/b/IBar.as", "package a.b {\n public interface IBar {}\n}\n");
    prescan("c/IBaz.as", "package c {\n public interface IBaz {}\n}\n");
    Parse* p =
        parse("a/b/IFoo.as", "package a.b {\n import c.IBaz;\n public interface IFoo extends IBar, IBaz {}\n}\n");
    emit(p);
    __ISRELEASE__ = release;
    const auto& used = p->scriptFile->usedFiles;
    // The set is keyed by file name in the form that FormatFileName gives, so the expected path
    // must pass through the same function before the lookup.
    EXPECT_EQ(used.count(ScriptFile::FormatFileName(pathOf("a/b/IBar.as").c_str())), 1u);
    EXPECT_EQ(used.count(ScriptFile::FormatFileName(pathOf("c/IBaz.as").c_str())), 1u);
}

TEST_F(IfaceDecl, MalformedInterfacesStopNothing) {
    // Without a name: reported, nothing written.
    Parse* p = parse("a/X.as", "package a {\n interface {\n  function f():void;\n }\n}\n");
    EXPECT_FALSE(contains(emit(p), "Quor.interface")) << emit(p);
    // The emit call in the failure message above is evaluated only when that expectation fails. A
    // passing run writes the file once and this list holds the error once.
    EXPECT_EQ(newErrors(), std::vector<std::string>{"The interface has no name"});

    // Without a body, the class after it is still a class.
    buildState().reset();
    // The extends list has to end at the word public on the next line. If the missing brace let it
    // run on, the class would be swallowed by the interface.
    p = parse("a/IFoo.as", "package a {\n public interface IFoo extends IBar\n public class C {\n }\n}\n");
    const std::string js = emit(p);
    // IBar is not declared anywhere after the reset, so it is written under its bare name.
    EXPECT_TRUE(contains(js, "\nQuor.interface('a.IFoo','IBar');\n\n")) << js;
    EXPECT_TRUE(contains(js, "//class a.C")) << js;
}

TEST_F(IfaceOrder, InterfaceFilesSortFirstByTheirNames) {
    // 1 + 'a'*1 + '.'*2 + 'I'*3 + 'A'*4; positions count modulo 200.
    EXPECT_DOUBLE_EQ(TokenInterface::nameWeight("a.IA"), 0.9999999 / 669);
    // With no characters the divisor is just the starting 1, which makes this the largest weight a
    // name can get and still keeps it below 1.
    EXPECT_DOUBLE_EQ(TokenInterface::nameWeight(""), 0.9999999);
    std::string longName(201, 'x');
    // Factors 1..199, 0 at position 200, 1 at position 201.
    EXPECT_DOUBLE_EQ(TokenInterface::nameWeight(longName), 0.9999999 / (1 + 'x' * (199 * 200 / 2 + 1)));

    // The files are collected in the reverse of the expected order, so a sort that did nothing
    // would fail the test.
    Parse* c = parse("a/C.as", "package a {\n public class C implements IB {\n }\n}\n");
    Parse* ib = parse("a/IB.as", "package a {\n public interface IB {}\n}\n");
    Parse* ia = parse("a/IA.as", "package a {\n public interface IA {}\n}\n");
    std::vector<ScriptFile*> files;
    for (Parse* p : {c, ib, ia}) {
        emit(p);
        files.push_back(p->scriptFile);
    }
    // The order of calls matters: classes are weighed first, then each file's weight is adjusted,
    // and only then are the files sorted by it.
    weighAndSortClasses();
    for (ScriptFile* f : files) adjustOutputFileWeight(f);
    sortOutputFiles(files);
    // a.IA hashes to 669 and a.IB to 673: the smaller hash comes first.
    ASSERT_EQ(files.size(), 3u);
    // Heavier files come first. 0.9999999 / 669 is about 0.001495 and 0.9999999 / 673 about
    // 0.001486, so a.IA is ahead of a.IB, and the class, which lacks the interface base weight, is
    // last.
    EXPECT_EQ(files[0], ia->scriptFile);
    EXPECT_EQ(files[1], ib->scriptFile);
    EXPECT_EQ(files[2], c->scriptFile);
}

TEST_F(IfaceTs, WritesTypeScriptInterface) {
    const bool ts = __ISTOTS;
    __ISTOTS = true;
    prescan("a/b/IBar.as", "package a.b {\n public interface IBar {}\n}\n");
    prescan("c/IBaz.as", "package c {\n public interface IBaz {}\n}\n");
    parse("a/b/IBar.as");
    parse("c/IBaz.as");
    Parse* p = parse("a/b/IFoo.as",
                     "package a.b {\n import c.IBaz;\n public interface IFoo extends IBar, IBaz {\n"
                     "  function run(n:int):void;\n  function get size():int;\n  function set size(v:int):void;\n"
                     "  function stop():Boolean;\n }\n}\n");
    const std::string js = emit(p);
    // The flag is restored before the first ASSERT, which would leave the test on failure and let
    // TypeScript mode leak into later tests.
    __ISTOTS = ts;
    // The lookup still goes by the declared name, although fullName now names the output module
    // instead of the package.
    TokenInterface* k = interfaceOf("a.b.IFoo");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->miniName, "IFoo");
    EXPECT_EQ(k->fullName, "quor.IFoo");
    EXPECT_EQ(k->declaredFullName, "a.b.IFoo");
    // The module knows the extended interfaces, of any package, by their
    // mini names; nothing is imported.
    EXPECT_TRUE(contains(js, "module quor{\nexport interface IFoo extends IBar,IBaz{\n")) << js;
    // One signature each for run, the getter and stop; the setter adds none.
    size_t lines = 0;
    // Each signature ends in a semicolon and a line break, so counting that pair counts
    // signatures. The search resumes two characters on, just past the pair it found; a signature
    // for the setter would make the count four.
    for (size_t at = js.find(";\n"); at != std::string::npos; at = js.find(";\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 3u) << js;
    EXPECT_TRUE(contains(js, " run(")) << js;
    EXPECT_TRUE(contains(js, " size")) << js;
    EXPECT_TRUE(contains(js, " stop(")) << js;
    // The first brace closes the interface and the second one the module.
    EXPECT_TRUE(contains(js, "\n}\n\n}\n\n")) << js;
    EXPECT_FALSE(contains(js, "Quor.interface")) << js;
}

// A project with interfaces across files, built by the compiler and run.
TEST(IfaceNode, ProjectWithInterfacesRuns) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    support::TempDir dir("vellox_iface");
    dir.write("p.as3proj", support::projectFile("p"));
    dir.write("src/a/INamed.as",
              "package a\n{\n\tpublic interface INamed\n\t{\n\t\tfunction get name():String;\n\t}\n}\n");
    dir.write("src/a/IShape.as",
              "package a\n{\n\tpublic interface IShape extends INamed\n\t{\n\t\tfunction area():Number;\n\t}\n}\n");
    dir.write("src/IGlobal.as", "package\n{\n\tpublic interface IGlobal\n\t{\n\t}\n}\n");
    // Square names only IShape in its implements list. That it is also an INamed has to come from
    // IShape extending INamed.
    dir.write("src/b/Square.as",
              "package b\n{\n\timport a.IShape;\n\n\tpublic class Square implements IShape\n\t{\n"
              "\t\tprivate var side:Number;\n"
              "\t\tpublic function Square(s:Number) { side = s; }\n"
              "\t\tpublic function area():Number { return side * side; }\n"
              "\t\tpublic function get name():String { return 'square'; }\n"
              "\t}\n}\n");
    // Main implements IGlobal from the unnamed package without an import, and it is the negative
    // case for IShape, as Square is for IGlobal.
    dir.write("src/Main.as",
              "package\n{\n\timport a.INamed;\n\timport a.IShape;\n\timport b.Square;\n\n"
              "\tpublic class Main implements IGlobal\n\t{\n"
              "\t\tpublic function Main()\n\t\t{\n"
              "\t\t\tvar s:Object = new Square(3);\n"
              "\t\t\ttrace(s is IShape, s is INamed, s is IGlobal);\n"
              "\t\t\ttrace(this is IShape, this is IGlobal);\n"
              "\t\t\tvar shape:IShape = IShape(s);\n"
              "\t\t\ttrace(shape.area(), shape.name);\n"
              "\t\t}\n\t}\n}\n");
    ASSERT_TRUE(support::builds(dir.path() / "p.as3proj"));
    const std::string script = (dir.path() / "bin/h5/p.max.js").string();
    const std::string js = support::slurp(script);
    // Every interface is registered before the first class.
    const size_t firstClass = js.find("//class ");
    // The order among the three registrations is left open; each one only has to come before the
    // first class.
    for (const char* reg :
         {"Quor.interface('a.INamed');", "Quor.interface('a.IShape','a.INamed');", "Quor.interface('IGlobal');"}) {
        const size_t at = js.find(reg);
        ASSERT_NE(at, std::string::npos) << reg << js;
        EXPECT_LT(at, firstClass) << reg;
    }
    // The first line tests the Square: IShape directly, INamed through extension, IGlobal not at
    // all. The second tests Main itself. The third calls through the IShape cast: 3 * 3 = 9, then
    // the getter's text.
    EXPECT_EQ(support::runModule(script), "true true false\nfalse true\n9 square\n") << js;
}

// Interfaces that extend each other fail the build with a warning; the
// compiler neither stops on them nor loops.
TEST(IfaceNode, CyclicExtendsFailsTheBuild) {
    // Only the compiler runs here, so the test does not need Node.js and is not skipped without
    // it.
    support::TempDir dir("vellox_iface");
    dir.write("p.as3proj", support::projectFile("p"));
    dir.write("src/a/IA.as", "package a { public interface IA extends IB { } }\n");
    dir.write("src/a/IB.as", "package a { public interface IB extends IA { } }\n");
    // Main implements IA, so the class itself depends on an interface inside the cycle.
    dir.write("src/Main.as", "package { import a.IA; public class Main implements IA { } }\n");
    const support::RunResult r = support::runCompiler({(dir.path() / "p.as3proj").string() + ";oskel=false"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    // The expected text stops after the package, because the cycle may be reported from either IA
    // or IB.
    EXPECT_TRUE(contains(r.err, "Cyclic inheritance: a.")) << r.err;
    EXPECT_TRUE(contains(r.out, "Build failed.")) << r.out;
}

}  // namespace
