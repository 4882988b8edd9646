// The document class of a project: the wrapper that starts the engine with
// another class, and the statuses of unusable document classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "diagnostics.h"
#include "support/options.h"

using namespace opt_test;

namespace {

const char* const kWrapper =
    "package {\n"
    "\timport flash.display.Sprite;\n"
    "\tpublic class Main extends Sprite {\n"
    "\t\tpublic function Main() {\n"
    "\t\t\tWindow.start(this, Game);\n"
    "\t\t}\n"
    "\t}\n"
    "}\n";

const char* const kGame = "package {\n\tpublic class Game {\n\t\tpublic function Game() {}\n\t}\n}\n";

// A FlashDevelop project whose document class is src/Main.as.
struct DocProject {
    TempFolder tmp;
    std::string file;
    explicit DocProject(const char* mainText) {
        if (mainText) tmp.write("src/Main.as", mainText);
        file = tmp.write("game.as3proj",
                         "<project><classpaths><class path=\"src\" /></classpaths>"
                         "<compileTargets><compile path=\"src/Main.as\" /></compileTargets></project>");
    }
    std::string src() const { return tmp.path + "src/"; }
};

std::string excludesAfterRead(const std::string& request) {
    _ompilerOptions_.read(request.c_str(), nullptr);
    std::string r = _ompilerOptions_.mainClassFile + "\n";
    for (const auto& e : _ompilerOptions_.excludePaths) r += e + "\n";
    return r;
}

}  // namespace

TEST(DocWrapper, WithoutTheLibraryTheWrapperHandsOverToItsClass) {
    DocProject p(kWrapper);
    p.tmp.write("src/Game.as", kGame);
    RunResult r = isolated([&] { return excludesAfterRead(p.file + ";oskel=false"); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.report.substr(0, r.report.find('\n')), p.src() + "Game.as");
    EXPECT_TRUE(contains(r.report, "\n" + p.src() + "Main.as\n")) << r.report;  // the wrapper is excluded
    EXPECT_TRUE(contains(r.out, "Main Class: " + p.src() + "Game.as\n")) << r.out;

    // The same through the compiler.
    RunResult run = support::runCompiler({p.file + ";oskel=false"});
    EXPECT_TRUE(contains(run.out, "Main Class: " + p.src() + "Game.as\n")) << run.out << run.err;
}

TEST(DocWrapper, KeptAsItIs) {
    struct Case {
        const char* text;
        const char* options;
    } cases[] = {
        // with the library the wrapper is the document class
        {kWrapper, ""},
        // Sprite at the very first character
        {"flash.display.Sprite; Window.start(this, Game);", ";oskel=false"},
        // no Window.start call
        {"package { import flash.display.Sprite; public class Main extends Sprite {} }", ";oskel=false"},
    };
    for (const auto& c : cases) {
        DocProject p(c.text);
        RunResult r = isolated([&] { return excludesAfterRead(p.file + c.options); });
        ASSERT_EQ(r.status, 0) << c.text << "\n" << r.out << r.err;
        EXPECT_EQ(r.report.substr(0, r.report.find('\n')), p.src() + "Main.as") << c.text;
        EXPECT_FALSE(contains(r.report, "\n" + p.src() + "Main.as\n")) << r.report;
        EXPECT_TRUE(contains(r.out, "Main Class: " + p.src() + "Main.as\n")) << r.out;
    }
}

TEST(DocStatus, UnusableDocumentClasses) {
    struct Case {
        const char* mainText;  // null: no file
        const char* gameText;  // null: no file
        int status;
        std::string message;
    } cases[] = {
        {"package { import flash.display.Sprite; class Main extends Sprite { function Main() { Window.start(stage, Game); } } }",
         kGame, 3, "Pelmora Document Class set err,exsample:Window.start(this,pelmoraDocumentClass);\n"},
        {"x import flash.display.Sprite; Window.start(this);", kGame, 3, "Pelmora Document Class set err"},
        {"x import flash.display.Sprite; Window.start", kGame, 3, "Pelmora Document Class set err"},
        {kWrapper, nullptr, 4, "src/Game.as(0): Error: Load Document class file err:"},
        {kWrapper, "", 4, "src/Game.as(0): Error: Load Document class file err:"},
        {"", kGame, 5, "src/Main.as(0): Error: No Document Class\n"},
        {nullptr, kGame, 5, "src/Main.as(0): Error: No Document Class\n"},
    };
    for (const auto& c : cases) {
        DocProject p(c.mainText);
        if (c.gameText) p.tmp.write("src/Game.as", c.gameText);
        RunResult r = support::runCompiler({p.file + ";oskel=false"});
        const std::string label = c.mainText ? c.mainText : "<none>";
        EXPECT_EQ(r.status, c.status) << label << "\n" << r.out << r.err;
        EXPECT_TRUE(contains(r.err, c.message)) << label << "\n" << r.err;
        EXPECT_EQ(r.out.substr(r.out.size() - 13), "Build failed.") << label;
        EXPECT_FALSE(contains(r.out, "Main Class:")) << r.out;
    }
}

TEST(DocStatus, ProjectsThatNameNoDocumentClass) {
    TempFolder tmp;
    const std::vector<std::string> projects = {
        tmp.write("a.as3proj", "<project><compileTargets></compileTargets></project>"),
        tmp.write("b.as3proj", "<project/>"),
        tmp.write("c.json", "{\"files\":[\"\"]}"),
        tmp.write("d.json", "{\"files\":[3]}"),
    };
    for (const auto& file : projects) {
        RunResult r = support::runCompiler({file});
        EXPECT_EQ(r.status, 5) << file << "\n" << r.out << r.err;
        EXPECT_TRUE(contains(r.err, tmp.path + "(0): Error: No Document Class")) << r.err;
    }
}

TEST(DocText, ReturnsTheClassTextWithoutBlanks) {
    TempFolder tmp;
    const std::string file = tmp.write("dir/Main.as", "package {\r\n\tpublic class Main {}\n}\n");
    RunResult r = isolated([&] {
        std::string path = tmp.path + "dir/./../dir//Main.as";
        std::string text = "stale";
        const bool ok = loadMainClass(path, text);
        return std::string(ok ? "1" : "0") + "\n" + path + "\n" + text;
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.report, "1\n" + file + "\npackage{publicclassMain{}}");
}

TEST(DocWrapper, TheHandedOverClassRunsUnderNode) {
    DocProject p(kWrapper);
    p.tmp.write("src/Game.as", "package {\n\tpublic class Game {\n\t\tpublic function Game() {\n"
                               "\t\t\ttrace(\"game started\");\n\t\t}\n\t}\n}\n");
    RunResult r = support::runCompiler({p.file + ";oskel=false"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string out = support::runModule(p.tmp.path + "bin/h5/game.max.js");
    if (out == "<no node>") GTEST_SKIP() << "Node.js is not installed";
    EXPECT_EQ(out, "game started\n");
}

namespace {

void recordBox(const char* text, const char* title) { printf("BOX[%s|%s]\n", text, title); }

}  // namespace

TEST(DocStatus, MessageBoxWhenTheHookIsSet) {
    struct Case {
        const char* mainText;
        const char* gameText;
        int status;
        std::string box;
        bool stderrText;  // the malformed-wrapper text also on standard error
    } cases[] = {
        {"x flash.display.Sprite Window.start(stage,Game);", kGame, 3,
         "BOX[Pelmora Document Class set err,exsample:Window.start(this,pelmoraDocumentClass);|compile err]", false},
        {kWrapper, nullptr, 4, "BOX[Load Document class file err:", true},
        {"", nullptr, 5, "BOX[must set Document Class!|compile err]", true},
    };
    for (const auto& c : cases) {
        DocProject p(c.mainText);
        if (c.gameText) p.tmp.write("src/Game.as", c.gameText);
        RunResult r = isolated([&] {
            _ompilerOptions_.useOskel = false;
            MsgBox = recordBox;
            std::string file = p.src() + "Main.as", text;
            loadMainClass(file, text);
            return std::string("returned");
        });
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_TRUE(contains(r.out, c.box)) << r.out;
        EXPECT_EQ(contains(r.err, "Error: "), c.stderrText) << r.err;
        EXPECT_FALSE(contains(r.err, "Pelmora")) << r.err;
    }
    // The project reader's box.
    TempFolder tmp;
    const std::string file = tmp.write("empty.as3proj", "");
    RunResult r = isolated([&] {
        MsgBox = recordBox;
        _ompilerOptions_.readFDFile(file.c_str(), "/lib/oskel/src/", "/lib/ulmet/src/", "/lib/quormini/src/");
        return std::string("returned");
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.out, "BOX[Read FD Project err:" + file + "|Quor Compiler]")) << r.out;
    EXPECT_TRUE(contains(r.err, file + "(0): Error: Read FD Project error\n")) << r.err;
}
