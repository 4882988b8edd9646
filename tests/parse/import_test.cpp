// Import statements: rows of the import table, the Flash policy, wildcard
// imports and the 3D switch.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TokenImport.h"
#include "support/as3.h"

namespace {

// Sources are written to a test folder and parsed there, so that imports, folder scans and file
// dependencies work on real paths. The tests then read the package's import table, the global
// class tables and the emitted text.
class ImportTest : public as3::SourceFiles {
protected:
    ImportTest() : SourceFiles("vellox_import") {}
    void SetUp() override {
        // The base class goes first, so the options set below stand whatever it sets.
        SourceFiles::SetUp();
        // The common case is a build with the library. A test of the refusal turns this off before
        // it parses.
        _ompilerOptions_.useOskel = true;
        _ompilerOptions_.enable3D = false;
        // Tests compare the whole list, so paths from an earlier test must not remain.
        _ompilerOptions_.excludePaths.clear();
    }

    // Pre-scans the whole source folder, as the driver does for a class path.
    void prescanSources() { TokenPackage::ParseOnlyClassEx(pathOf("src").c_str(), true); }
};

// Copied into an ordered map so that the comparison and any failure message do not depend on the
// order of the table. The package must exist, which callers with odd input check first.
std::map<std::string, std::string> rowsOf(const Parse* p) {
    return std::map<std::string, std::string>(p->package->importMap.begin(), p->package->importMap.end());
}

using as3::translate;

}  // namespace

TEST_F(ImportTest, FlashImportBecomesOskelWithTheLibrary) {
    Parse* p = parse("src/a/C.as", "package a {\n import flash.display.Sprite;\n public class C {}\n}\n");
    TokenPackage* pkg = p->package;
    ASSERT_NE(pkg, nullptr);
    // The row holds the new name, so later lookups of Sprite lead to the oskel class and not to
    // the flash one.
    EXPECT_EQ(rowsOf(p), (std::map<std::string, std::string>{{"Sprite", "oskel.display.Sprite"}}));
    ASSERT_EQ(pkg->importTokens.size(), 1u);
    EXPECT_EQ(pkg->importTokens[0]->value, "oskel.display.Sprite");
    // The class is entered under its full name although no source file for it exists in the test.
    EXPECT_EQ(TokenClass::_classMap_().count("oskel.display.Sprite"), 1u);
    // The name and the ';' are gone; the import writes nothing.
    ASSERT_GE(pkg->childs.size(), 3u);
    EXPECT_EQ(pkg->childs[0], pkg->importTokens[0]);
    EXPECT_EQ(pkg->childs[1], nullptr);
    EXPECT_EQ(pkg->childs[2], nullptr);
    const std::string js = translate(p);
    EXPECT_EQ(js.find("Sprite"), std::string::npos) << js;
    EXPECT_TRUE(_ompilerOptions_.excludePaths.empty());
    EXPECT_TRUE(newErrorRecords().empty());
}

// Refused, reported once as an editor error and as a warning that fails the
// build, though the package emits its imports twice.
TEST_F(ImportTest, FlashImportWithoutTheLibraryIsRefusedAndReported) {
    // Must precede the parse: the import is accepted or refused there, and the table is already
    // empty before anything is translated.
    _ompilerOptions_.useOskel = false;
    Parse* p = parse("src/a/C.as", "package a {\n import flash.display.Sprite;\n public class C {}\n}\n");
    TokenPackage* pkg = p->package;
    ASSERT_NE(pkg, nullptr);
    EXPECT_TRUE(pkg->importMap.empty());
    EXPECT_EQ(TokenClass::_classMap_().count("oskel.display.Sprite"), 0u);
    EXPECT_TRUE(_ompilerOptions_.excludePaths.empty());  // not before translation

    // Capture begins after the parse, so the text checked below comes from the translation.
    testing::internal::CaptureStderr();
    const std::string js = translate(p);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(js.find("Sprite"), std::string::npos) << js;
    // Comparing the whole vector also shows that the path is listed once, although the imports are
    // emitted twice.
    EXPECT_EQ(_ompilerOptions_.excludePaths, std::vector<std::string>{p->path});
    const auto errors = newErrorRecords();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->message, "\nPelmora not allow import flash.display.Sprite");
    EXPECT_FALSE(errors[0]->annotate);
    EXPECT_EQ(errors[0]->parse, p);
    // The error marks the package as well, besides the record for the editor and the text for the
    // build.
    EXPECT_TRUE(pkg->hasError);
    EXPECT_NE(err.find(p->path + "(2): Error: "), std::string::npos) << err;
    EXPECT_NE(err.find("flash.display.Sprite"), std::string::npos) << err;
    const auto& warnings = p->scriptFile->warnings;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("file:///" + p->path + " (2):warning:"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("flash.display.Sprite"), std::string::npos) << warnings[0];
}

// The refusal is tied to names that begin with flash. An import already written as oskel passes,
// and so does b.Flash, where the word is merely the class name.
TEST_F(ImportTest, ImportsOfOtherNamesWorkWithoutTheLibrary) {
    _ompilerOptions_.useOskel = false;
    Parse* p = parse("src/a/C.as", "package a {\n import oskel.display.Sprite;\n import b.Flash;\n}\n");
    EXPECT_EQ(rowsOf(p),
              (std::map<std::string, std::string>{{"Sprite", "oskel.display.Sprite"}, {"Flash", "b.Flash"}}));
    testing::internal::CaptureStderr();
    translate(p);
    // Empty output and no warnings show that the names were accepted without a remark, not merely
    // tolerated.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(_ompilerOptions_.excludePaths.empty());
    EXPECT_TRUE(p->scriptFile->warnings.empty());
}

TEST_F(ImportTest, EventsWildcardStandsForTheFixedEventClasses) {
    for (const char* import : {"flash.events.*", "oskel.events.*"}) {
        // Both rounds use the same path, so the rows and classes of the first must be cleared or
        // they could satisfy the checks of the second.
        buildState().reset();
        Parse* p = parse("src/a/C.as", std::string("package a {\n import ") + import + ";\n}\n");
        const auto rows = rowsOf(p);
        // The count fixes the size of the list and the names below are samples from it. Both
        // spellings must give rows that lead to oskel.events.
        EXPECT_EQ(rows.size(), 24u) << import;
        for (const auto& row : rows) EXPECT_EQ(row.second, "oskel.events." + row.first);
        for (const char* name : {"ActivityEvent", "Event", "EventDispatcher", "EventPhase", "IMEEvent", "MouseEvent",
                                 "SecurityErrorEvent", "TimerEvent"})
            EXPECT_EQ(rows.count(name), 1u) << name;
        EXPECT_EQ(rows.count("UncaughtErrorEvent"), 0u);
        // The wildcard is replaced by its classes at once and is not kept as a package to look
        // through later.
        EXPECT_TRUE(p->package->wildcardPackages.empty()) << import;
    }
}

// Only the package's own classes and functions: not those of a sub-package,
// which the wildcard's folder scan registers, nor those of a package whose
// name merely begins the same way.
TEST_F(ImportTest, WildcardMapsOnlyThePackageItself) {
    // The files cover the cases that can be confused: a class and a function of a.b itself, a
    // class one level below, one in a.bc, which a plain comparison with "a.b" would let in, and
    // one in the package above.
    write("src/a/b/B.as", "package a.b { public class B {} }");
    write("src/a/b/helper.as", "package a.b { public function helper():void {} }");
    write("src/a/b/c/X.as", "package a.b.c { public class X {} }");
    write("src/a/bc/Y.as", "package a.bc { public class Y {} }");
    write("src/a/Z.as", "package a { public class Z {} }");
    // a.bc and a are known from elsewhere; a.b.c only through the folder scan.
    TokenPackage::ParseOnlyClassEx(pathOf("src/a/bc/Y.as").c_str(), false);
    TokenPackage::ParseOnlyClassEx(pathOf("src/a/Z.as").c_str(), false);

    // Parsing this import is what scans the folder of a.b.
    Parse* p = parse("src/m/Main.as", "package m {\n import a.b.*;\n public class Main {}\n}\n");
    TokenPackage* pkg = p->package;
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.count("a.b.B"), 1u);
    // The scan did register the class of the sub-package, so its absence from the rows below is
    // the mapping's doing and not a sign that it was unknown.
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.count("a.b.c.X"), 1u);
    EXPECT_EQ(rowsOf(p), (std::map<std::string, std::string>{{"B", "a.b.B"}, {"helper", "a.b.helper"}}));
    // A wildcard of an ordinary package is remembered, unlike the one for the events package.
    EXPECT_EQ(pkg->wildcardPackages, (std::unordered_map<std::string, std::string>{{"a.b", "."}}));
    EXPECT_EQ(TokenPackage::GetConversionTable().count("a.b.B"), 1u);
    EXPECT_EQ(TokenClass::_classMap_().count("a.b.*"), 1u);
    EXPECT_EQ(pkg->childs[1], nullptr);
}

// File A names classes of other files through an import, a wildcard import
// and a full name.
TEST_F(ImportTest, FileNamesClassesOfOtherFiles) {
    __ISRELEASE__ = true;
    write("src/lib/one/Alpha.as", "package lib.one { public class Alpha {} }");
    write("src/lib/two/Beta.as", "package lib.two { public class Beta {} }");
    write("src/lib/two/Delta.as", "package lib.two { public class Delta {} }");
    write("src/lib/three/Gamma.as", "package lib.three { public class Gamma {} }");
    // Makes the classes known before Main is parsed. The full name lib.three.Gamma has no import
    // that would lead to its file.
    prescanSources();
    Parse* p =
        parse("src/app/Main.as",
              "package app {\n import lib.one.Alpha;\n import lib.two.*;\n public class Main {\n"
              "  public function Main() { var a = new Alpha(); var b = new Beta(); var g = new lib.three.Gamma(); }\n"
              " }\n}\n");
    TokenPackage* pkg = p->package;
    ASSERT_NE(pkg, nullptr);
    // Delta gets a row although nothing uses it, because a wildcard maps the package's classes as
    // a whole. Gamma has none, since a full name needs no short one.
    EXPECT_EQ(rowsOf(p), (std::map<std::string, std::string>{
                             {"Alpha", "lib.one.Alpha"}, {"Beta", "lib.two.Beta"}, {"Delta", "lib.two.Delta"}}));
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.count("lib.three.Gamma"), 1u);
    // The single import records the file dependency at once.
    ScriptFile* alpha = ScriptFile::find(pathOf("src/lib/one/Alpha.as"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(p->scriptFile->usedFiles.count(alpha->path), 1u);
    // The wildcard is written as one import for each class it stood for, with the unused Delta
    // among them, and the lines end with CR and LF.
    EXPECT_EQ(pkg->importToAs3Script(), "import lib.one.Alpha;\r\nimport lib.two.Beta;\r\nimport lib.two.Delta;\r\n");
}

TEST_F(ImportTest, LaterImportOfTheSameShortNameWins) {
    Parse* p = parse("src/m/M.as", "package m {\n import a.B;\n import c.B;\n import c.D\n import e.F;\n}\n");
    EXPECT_EQ(rowsOf(p), (std::map<std::string, std::string>{{"B", "c.B"}, {"D", "c.D"}, {"F", "e.F"}}));
    // The import of a.B is still in this list although its row was overwritten by c.B: the table
    // keeps one row for a short name, the list keeps the statements.
    ASSERT_EQ(p->package->importTokens.size(), 4u);
    // Without its ';' an import takes only its name; the next import stays.
    Token* d = p->package->importTokens[2];
    EXPECT_EQ(d->value, "c.D");
    EXPECT_EQ(p->package->childAt(d, 1), nullptr);
    // The slot directly after the name holds the next import. Had c.D taken one more token for its
    // ';', this import would be gone.
    EXPECT_EQ(p->package->childAt(d, 2), p->package->importTokens[3]);
}

TEST_F(ImportTest, Context3DImportSwitchesOn3DOnlyInTheMainClassFile) {
    struct Case {
        const char* import;
        bool main;
        bool on;
    };
    const Case cases[] = {
        {"flash.display3D.Context3D", true, true},
        {"oskel.display3D.Context3D", true, true},
        {"flash.display3D.Context3D", false, false},
        {"flash.display3D.Context3DBlendFactor", true, false},
    };
    for (const Case& c : cases) {
        // The cases share one path, so the state of the case before is cleared.
        buildState().reset();
        // An earlier case may have turned this on, and the cases that expect false would then fail
        // for the wrong reason.
        _ompilerOptions_.enable3D = false;
        const std::string rel = "src/g/Game.as";
        // Has to be set before the parse, which is where the import is compared with the main
        // class file. The class name must match in full: Context3DBlendFactor begins the same way
        // and has no effect.
        _ompilerOptions_.mainClassFile = c.main ? pathOf(rel) : pathOf("src/g/Other.as");
        parse(rel, std::string("package g {\n import ") + c.import + ";\n}\n");
        EXPECT_EQ(_ompilerOptions_.enable3D, c.on) << c.import << " main=" << c.main;
    }
}

// An import of nothing, or outside any package, never reads past its list
// nor enters a row.
TEST_F(ImportTest, ImportsOfNothingAreHarmless) {
    // Bad imports may print messages. They are caught to keep the test output readable and thrown
    // away at the end, since the tables are what counts here.
    testing::internal::CaptureStderr();
    // The import is followed by a closing brace, a ';', the end of the text, a block, a name with
    // nothing after its dot, or a lone star. The last text has no package at all.
    for (const char* text : {"package a {\n import\n}\n", "package a {\n import ;\n}\n", "package a { import",
                             "package a {\n import {}\n}\n", "package a {\n import a.;\n import *;\n}\n",
                             "/* no package */ import a.B;\n"}) {
        // Lives across the rounds, so each text gets a new file name and no earlier parse is found
        // under it.
        static int n = 0;
        Parse* p = parse("src/a/N" + std::to_string(++n) + ".as", text);
        translate(p);
        // Null for the text without a package, which has no table to look at. For that one it is
        // enough that parsing and translating come to an end.
        if (p->package) {
            EXPECT_EQ(p->package->importMap.count(""), 0u) << text;
            EXPECT_EQ(p->package->importMap.count("*"), 0u) << text;
        }
    }
    testing::internal::GetCapturedStderr();
}

// Imports after the package block serve the file-internal classes.
TEST_F(ImportTest, ImportAfterThePackageBlockEntersTheFileTable) {
    Parse* p = parse("src/a/O.as", "package a {\n public class O {}\n}\nimport b.C;\nclass Helper {}\n");
    ASSERT_NE(p->package, nullptr);
    // The file has one table. An import outside the block is entered in the package's own, where
    // the helper class after it can use it.
    EXPECT_EQ(rowsOf(p), (std::map<std::string, std::string>{{"C", "b.C"}}));
    EXPECT_EQ(translate(p).find("b.C"), std::string::npos);
}
