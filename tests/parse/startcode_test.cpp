// The main class's start code and reachability root, and the quick-compile
// declaration stub and cached script of a class.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "support/classes.h"

using cls::ClassFiles;
using cls::emitClass;

namespace {

// Also forgets the reachability roots that a test's main class entered.
class StartFiles : public ClassFiles {
public:
    // The map of roots is global and keyed by path, so entries from this test would reach later
    // ones. Those whose path begins with the test's directory are removed; erase returns the next
    // iterator, so the loop does not step past an element after a removal.
    void TearDown() override {
        for (auto it = ScriptFile::firstFiles.begin(); it != ScriptFile::firstFiles.end();)
            it = it->first.rfind(dir_.string(), 0) == 0 ? ScriptFile::firstFiles.erase(it) : std::next(it);
        ClassFiles::TearDown();
    }
};

using StartCodeMain = StartFiles;
using StartCodeStub = StartFiles;
using StartCodeReuse = StartFiles;

// Has a main class and an internal one in the same file, so a test can show that just the first
// counts as the program's main class.
const char kMain[] = "package game {\n public class Main {}\n}\nclass Helper {}\n";

// Translating the configured main file records three things: the code that starts the program, the
// main class, and the file as a root for reachability.
TEST_F(StartCodeMain, RecordedByTheMainClassOfTheMainFile) {
    struct Case {
        const char* what;
        bool useOskel;
        const char* wxApp;
        const char* code;
    };
    // With the Oskel runtime the size from the options is built into the call, giving 800,600. The
    // last row records no code, yet the main class and the root are still expected below.
    const std::vector<Case> cases = {
        {"Oskel runtime", true, "", "Oskel.Start();Oskel.Run(new game.Main(),800,600)"},
        {"plain runtime", false, "", "\r\n\t/**QuorGameStart**/\r\n\tnew game.Main();\r\n"},
        {"mini-game: the module writer starts it", false, "canvas1", ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // State left by the previous row would hide a missing record, so it is cleared first and
        // the options are filled in afterwards.
        buildState().reset();
        // A folder per row gives each main file its own path, and so its own entry in the map of
        // roots.
        const std::string rel = "g" + std::to_string(i) + "/game/Main.as";
        write(rel, kMain);
        _ompilerOptions_.mainClassFile = pathOf(rel);
        _ompilerOptions_.useOskel = c.useOskel;
        _ompilerOptions_.wxApp = c.wxApp;
        _ompilerOptions_.width = "800";
        _ompilerOptions_.height = "600";
        _ompilerOptions_.mainStartCode.clear();
        Parse* p = parse(rel);
        std::string js;
        p->toJsScript(js, p, 0, 0);
        EXPECT_EQ(_ompilerOptions_.mainStartCode, c.code);
        EXPECT_EQ(TokenClass::__pMainClass__, mainOf(p));
        ASSERT_EQ(ScriptFile::firstFiles.count(p->scriptFile->path), 1u);
        EXPECT_EQ(ScriptFile::firstFiles[p->scriptFile->path], p->scriptFile);
    }
}

TEST_F(StartCodeMain, OtherFilesRecordNothing) {
    write("game/Main.as", kMain);
    Parse* other = parse("game/Other.as", "package game {\n public class Other {}\n}\n");
    _ompilerOptions_.mainClassFile = pathOf("game/Main.as");
    // A known text, so that a write of any kind, even of an empty string, would be noticed.
    _ompilerOptions_.mainStartCode = "kept";
    emitClass(mainOf(other));
    EXPECT_EQ(_ompilerOptions_.mainStartCode, "kept");
    EXPECT_EQ(TokenClass::__pMainClass__, nullptr);
    EXPECT_EQ(ScriptFile::firstFiles.count(other->scriptFile->path), 0u);

    // The main file's internal class is not the main class either.
    Parse* p = parse("game/Main.as");
    emitClass(p->package->internalClassList[0], -111);
    EXPECT_EQ(TokenClass::__pMainClass__, nullptr);
    EXPECT_EQ(_ompilerOptions_.mainStartCode, "kept");
}

// The parts of a class that the stub declares, and the stub itself.
TEST_F(StartCodeStub, DeclaresThePublicMembersWithoutBodies) {
    // Stub and cached script are stored during quick compile, so the switch has to be on before
    // the class is written.
    _ompilerOptions_.quickCompile = 1;
    _ompilerOptions_.useOskel = false;
    parse("a/IA.as", "package a { public interface IA { function run():void; } }");
    parse("a/IB.as", "package a { public interface IB { function stop():void; } }");
    parse("a/Bar.as", "package a { public class Bar {} }");
    Parse* p = parse("a/Foo.as",
                     "package a {\n import b.Tool;\n public class Foo extends Bar implements IB, IA {\n"
                     "  trace('static init');\n"
                     "  public function run():void { }\n"
                     "  public function stop():void { }\n"
                     "  private function hidden():void { }\n"
                     "  public static function make():Foo { return null; }\n"
                     "  private static function secret():void { }\n"
                     "  public function get value():int { return 1; }\n"
                     "  private function set value(v):void { }\n"
                     "  public static function get total():int { return 2; }\n"
                     "  public static function set total(v):void { }\n"
                     " }\n}\n");
    TokenClass* foo = mainOf(p);
    ASSERT_NE(foo, nullptr);
    ASSERT_EQ(foo->implementsMap.size(), 2u);
    // Set by hand; the text is expected to be copied into the stub as it stands, ahead of the
    // methods.
    foo->declarationStub = "\tpublic var count;\r\n";
    const std::string js = emitClass(foo);
    // Private members are left out, among them the private setter of value, whose public getter
    // remains. Parameters and types are dropped or become *. The interfaces come out as IA, IB
    // though the source lists IB first. Both accessors of total also give a static function line,
    // hence the repeated one.
    EXPECT_EQ(p->scriptFile->cachedStub,
              "\r\npackage a{\r\n" + p->package->importToAs3Script() +
                  "public class Foo extends a.Bar implements  a.IA, a.IB{\r\n"
                  "QUORSYSTEM_USE_STATIC;\r\n"
                  "\tpublic var count;\r\n"
                  "\tpublic function run(){};\r\n"
                  "\tpublic function stop(){};\r\n"
                  "\tpublic static function make(){};\r\n"
                  "\tpublic static function total(){};\r\n"
                  "\tpublic static function total(){};\r\n"
                  "\tpublic function get value():*{};\r\n"
                  "\tpublic static function set total(value:*):void{};\r\n"
                  "\tpublic static function get total():*{};\r\n"
                  "\r\n}\r\n}\r\n");
    // The expected text above calls the same function for its imports, so its real content is
    // pinned down here.
    EXPECT_NE(p->package->importToAs3Script().find("import b.Tool;\r\n"), std::string::npos);
    EXPECT_EQ(p->scriptFile->cachedJs, js);
    EXPECT_TRUE(p->scriptFile->cacheable);

    // The stub is read back as the class's source on the next run.
    buildState().reset();
    parse("a/IA.as");
    parse("a/IB.as");
    parse("a/Bar.as");
    // Parsed under another folder, so that the stub does not replace the original source of the
    // class.
    TokenClass* again = mainOf(parse("c/a/Foo.as", p->scriptFile->cachedStub));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->fullName, "a.Foo");
    EXPECT_EQ(again->superName, "a.Bar");
    EXPECT_EQ(again->implementsMap.size(), 2u);
    EXPECT_TRUE(again->usesStaticInit);
    // These are run and stop. The hidden method is gone, and the static functions and accessors
    // are kept in maps of their own.
    EXPECT_EQ(again->methods.size(), 2u);
    EXPECT_EQ(again->staticMembers.count("make"), 1u);
    EXPECT_EQ(again->staticMembers.count("secret"), 0u);
    EXPECT_EQ(again->getSetMap.count("value"), 1u);
    EXPECT_EQ(again->staticGetSetMap.count("total"), 1u);
}

// Each row changes one thing after parsing and before the class is written, then checks whether
// the stub and the cacheable mark survive.
TEST_F(StartCodeStub, KeptOnlyForCleanFilesOtherThanTheMainFile) {
    struct Case {
        const char* what;
        void (*spoil)(Parse*, CompilerOptions&);
        bool stub;
        bool cacheable;
    };
    const std::vector<Case> cases = {
        {"clean file", [](Parse*, CompilerOptions&) {}, true, true},
        {"file with a warning", [](Parse* p, CompilerOptions&) { p->scriptFile->warnings.push_back("w"); }, false,
         false},
        {"package with an error", [](Parse* p, CompilerOptions&) { p->package->hasError = 1; }, false, false},
        {"the main class file", [](Parse* p, CompilerOptions& o) { o.mainClassFile = p->path; }, false, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        buildState().reset();
        _ompilerOptions_.quickCompile = 1;
        Parse* p = parse("k" + std::to_string(i) + "/a/Foo.as", "package a {\n public class Foo {}\n}\n");
        c.spoil(p, _ompilerOptions_);
        // Old text shows the difference between clearing and leaving alone: a file that may not be
        // cached must end with an empty stub, not with the previous one.
        p->scriptFile->cachedStub = "old";
        emitClass(mainOf(p));
        EXPECT_EQ(!p->scriptFile->cachedStub.empty(), c.stub);
        EXPECT_EQ(p->scriptFile->cacheable, c.cacheable);
    }

    // Without quick compile nothing is stored or changed.
    buildState().reset();
    Parse* p = parse("off/a/Foo.as", "package a {\n public class Foo {}\n}\n");
    p->scriptFile->warnings.push_back("w");
    emitClass(mainOf(p));
    EXPECT_EQ(p->scriptFile->cachedStub, "");
    EXPECT_EQ(p->scriptFile->cachedJs, "");
    // The warning on this file would have cleared the mark during quick compile; without it the
    // mark stays as it was.
    EXPECT_TRUE(p->scriptFile->cacheable);
}

// A file-internal class clears the stub while its main class is written; the
// main class writes it afterwards.
TEST_F(StartCodeStub, FileInternalClassLeavesTheStubToTheMainClass) {
    _ompilerOptions_.quickCompile = 1;
    Parse* p = parse("a/Main.as", "package a {\n public class Main {}\n}\nclass Util {}\n");
    p->scriptFile->cachedStub = "old";
    // The internal class is written first on purpose, so the cleared stub can be seen before the
    // main class fills it.
    emitClass(p->package->internalClassList[0], -111);
    EXPECT_EQ(p->scriptFile->cachedStub, "");
    const std::string js = emitClass(mainOf(p));
    EXPECT_NE(p->scriptFile->cachedStub.find("public class Main "), std::string::npos);
    EXPECT_EQ(p->scriptFile->cachedStub.find("Util"), std::string::npos);
    EXPECT_EQ(p->scriptFile->cachedJs, js);
    // The script of the main class includes the internal one, although the stub does not mention
    // it.
    EXPECT_NE(js.find("//class Util"), std::string::npos);
}

TEST_F(StartCodeReuse, CachedScriptKeepsTheNewNameAndComment) {
    _ompilerOptions_.quickCompile = 1;
    // The order decides the names: z.Foo comes first and keeps Foo, so a.Foo becomes Foo$1, which
    // differs from the name in the cached script.
    prescan("z/Foo.as", "package z { public class Foo {} }");
    prescan("a/Foo.as", "package a { public class Foo {} }\nclass Util {}\n");
    parse("z/Foo.as");
    Parse* p = parse("a/Foo.as");
    TokenClass* foo = mainOf(p);
    ASSERT_EQ(foo->miniName, "Foo$1");
    ScriptFile* sf = p->scriptFile;
    sf->cachedStub = "stub";
    sf->cachedJs = "\n//class old\nvar Foo=(function(){\nCACHED\n})()\n";
    const std::string js = emitClass(foo);
    // The heading comment and the variable name are replaced by the current ones, while the
    // closure's body is taken from the cache. The stored copy keeps its old text, as checked
    // below.
    EXPECT_EQ(js, "\n//class a.Foo\nvar Foo$1=(function(){\nCACHED\n})()\n");
    EXPECT_EQ(sf->cachedStub, "stub");
    EXPECT_EQ(sf->cachedJs, "\n//class old\nvar Foo=(function(){\nCACHED\n})()\n");
    EXPECT_FALSE(foo->usesStaticInit);
}

// A cached script without the expected closure cannot be given a new name, so the class's error
// text is shown in a message box and the class is translated from its source.
TEST_F(StartCodeReuse, BrokenCachedScriptIsTranslatedAgain) {
    // Collects the message boxes, so the test can compare their title and text.
    as3::ShownBoxes boxes;
    _ompilerOptions_.quickCompile = 1;
    Parse* p = parse("a/Foo.as", "package a {\n public class Foo {}\n}\n");
    TokenClass* foo = mainOf(p);
    foo->errorText = "cached text unusable";
    p->scriptFile->cachedStub = "stub";
    p->scriptFile->cachedJs = "no closure here";
    const std::string js = emitClass(foo);
    EXPECT_EQ(js, "\n//class a.Foo\nvar Foo=(function(){\nfunction Foo(){\n}\n__class(Foo,'a.Foo',true);\n\n"
                  "return Foo;\n})()\n");
    EXPECT_EQ(boxes.shown(), std::vector<std::string>{"compile err|cached text unusable"});
    // Translated afresh, the class stores a fresh cache.
    EXPECT_EQ(p->scriptFile->cachedJs, js);
    EXPECT_NE(p->scriptFile->cachedStub.find("public class Foo "), std::string::npos);
}

}  // namespace
