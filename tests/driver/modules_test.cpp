// Output modules: registration, module definitions, init and end scripts,
// import lines, rendering layouts and writing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "UseClass.h"
#include "prelude.h"
#include "support/as3.h"

namespace {

namespace fs = std::filesystem;

// This text is compared byte for byte, so its uneven spacing and its CRLF line ends are part of
// the expectation. In the layout cases it follows the alias line only when useOskel is set and the
// module gets a wrapper.
const char* const kEmptyFunctions =
    "\tvar QUORFNVOID=function(){};\r\n\tvar QUORFNSTR=function(){return '';}\r\n"
    "\tvar QUORFNNULL=function(){return null;}\r\n\tvar QUORFNTRUE=function(){return true;}\r\n"
    "\tvar QUORFNFALSE=function(){return false;}\r\n\tvar QUORFN0=function(){return 0;}\r\n"
    "\tvar QUORFNARRAY = function() { return []; }\r\n\tvar GETEACH = function(a) { return a?a:[]; }\r\n";
const char* const kAliases =
    "\tvar __un=Quor.un,__uns=Quor.uns,__static=Quor.static,__class=Quor.class,__getset=Quor.getset,"
    "__newvec=Quor.__newvec";

// Modules are registered in static state (jsModleMap, Modules, Main, Tindle and the default
// MainOneScriptFile). A test that runs several cases therefore calls ResetForTests between them,
// then sets the options and the default module's file name again before it saves.
class ModTest : public as3::ModuleFolder {
protected:
    ModTest() : ModuleFolder("vellox_mod", "out") {}
    void SetUp() override {
        ModuleFolder::SetUp();
        // Set after the base class has done its own set-up. The tests look for the default module
        // under this name in the output folder.
        MainOneScriptFile.fileName = "main.max.js";
    }

    std::string out(const std::string& name) const { return support::slurp(outDir_ / name); }
    bool written(const std::string& name) const { return fs::exists(outDir_ / name); }

    // The trailing slash matters: LoadModuleDef gets this string as its folder, and the tests
    // build map keys by plain concatenation, such as project() + "src/core/".
    std::string project() const { return (dir_ / "proj").string() + "/"; }
    // Each call overwrites the previous module.def, so a table of cases can reuse the one project
    // folder. Binary mode passes the line ends to the reader exactly as the case spells them.
    int loadDef(const std::string& text) {
        fs::create_directories(dir_ / "proj");
        std::ofstream(dir_ / "proj" / "module.def", std::ios::binary) << text;
        return LoadModuleDef(project().c_str());
    }

    // Every written module passes node --check.
    void checkSyntax() {
        // Without node the check does nothing and the test goes on, so the text comparisons still
        // count on such a machine.
        if (!support::haveNode()) return;
        for (const auto& e : fs::recursive_directory_iterator(outDir_)) {
            if (!e.is_regular_file()) continue;
            const fs::path copy = dir_ / "check.js";
            // One copy name serves every module, hence the overwrite. The copy lies beside the
            // output folder, not in it, so the walk over the written modules does not meet it.
            fs::copy_file(e.path(), copy, fs::copy_options::overwrite_existing);
            const support::RunResult r = support::checkScript(copy);
            EXPECT_EQ(r.status, 0) << e.path() << "\n" << r.out << r.err;
        }
    }
};

// ---- registration and lookup

TEST_F(ModTest, FoldersNameAndFindTheirModules) {
    // With a null file name the name comes from the last two folder parts: /p/game/src gives
    // game_src.js, while src/ has a single part and gives src.js.
    OneScriptFile* game = OneScriptFile::AddJsModule("/p/game/src", nullptr, false, false, -1);
    OneScriptFile* outer = OneScriptFile::AddJsModule("/p/game/", "outer.js", false, false, 7);
    OneScriptFile* single = OneScriptFile::AddJsModule("src/", nullptr, false, false, -1);
    ASSERT_TRUE(game && outer && single);
    EXPECT_EQ(game->fileName, "game_src.js");
    EXPECT_EQ(single->fileName, "src.js");
    EXPECT_EQ(outer->moduleIndex, 7);
    EXPECT_TRUE(game->noPrelude);
    // The folder was registered without a closing slash but is stored with one.
    EXPECT_EQ(OneScriptFile::jsModleMap.count("/p/game/src/"), 1u);

    // The most specific folder wins, whatever the map's order.
    EXPECT_EQ(OneScriptFile::getOneScriptFile("/p/game/src/a/B.as"), game);
    // C.as lies under /p/game/ but not under /p/game/src/, so the outer module takes it. A path
    // under no registered folder, and a null path, fall back to the default module.
    EXPECT_EQ(OneScriptFile::getOneScriptFile("/p/game/lib/C.as"), outer);
    EXPECT_EQ(OneScriptFile::getOneScriptFile("/elsewhere/D.as"), &MainOneScriptFile);
    EXPECT_EQ(OneScriptFile::getOneScriptFile(nullptr), &MainOneScriptFile);

    // Registering a folder again replaces its module; the first is not written.
    OneScriptFile* again = OneScriptFile::AddJsModule("/p/game/", "again.js", false, false, -1);
    // Only the entry of /p/game/ changes hands. The module of the nested folder /p/game/src/ stays
    // registered and is still written below, although it has no script at all.
    EXPECT_EQ(OneScriptFile::getOneScriptFile("/p/game/lib/C.as"), again);
    ASSERT_TRUE(OneScriptFile::saveAll());
    EXPECT_FALSE(written("outer.js"));
    EXPECT_TRUE(written("again.js"));
    EXPECT_TRUE(written("game_src.js"));
    EXPECT_TRUE(written("main.max.js"));
}

// The third argument of AddJsModule asks for the engine-library module, held in Tindle. The first
// such call creates it and fixes its name and index; later calls, through either function, only
// map one more folder to the same object.
TEST_F(ModTest, EngineLibraryModuleIsCreatedOnce) {
    OneScriptFile* t = OneScriptFile::AddJsModule("/lib/a/", "quor.js", true, false, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(OneScriptFile::Tindle, t);
    EXPECT_FALSE(t->noPrelude);
    EXPECT_EQ(OneScriptFile::AddJsModule("/lib/b", "quor.js", true, false, 1), t);
    EXPECT_EQ(OneScriptFile::AddTindleModule("/lib/c/"), t);
    // Three folders lead to the module by now, but it is listed once. Its index also stays 0,
    // although the second call passed 1.
    EXPECT_EQ(OneScriptFile::Modules.size(), 1u);
    EXPECT_EQ(OneScriptFile::getOneScriptFile("/lib/b/X.as"), t);
    EXPECT_EQ(OneScriptFile::getOneScriptFile("/lib/c/Y.as"), t);
    EXPECT_EQ(t->moduleIndex, 0);

    // The reset makes AddTindleModule create the module instead of returning the existing one,
    // which shows its defaults: quor.js, index -1 and the prelude kept.
    OneScriptFile::ResetForTests();
    OneScriptFile* made = OneScriptFile::AddTindleModule("/engine");
    EXPECT_EQ(made->fileName, "quor.js");
    EXPECT_EQ(made->moduleIndex, -1);
    EXPECT_FALSE(made->noPrelude);
    EXPECT_EQ(OneScriptFile::getOneScriptFile("/engine/Z.as"), made);

    // An empty folder is never mapped: it would take every file.
    OneScriptFile::ResetForTests();
    // The module itself is still created and returned; only the map entry is left out, so the
    // lookup ends at the default module.
    ASSERT_NE(OneScriptFile::AddJsModule("", "quor.js", true, false, 1), nullptr);
    EXPECT_TRUE(OneScriptFile::jsModleMap.empty());
    EXPECT_EQ(OneScriptFile::getOneScriptFile("/any/File.as"), &MainOneScriptFile);
}

TEST_F(ModTest, NamesOutsideTheOutputFolderAreRefused) {
    // The refused names cover a climb out of the folder, absolute paths, a drive letter and
    // backslashes as separators. The name a/../../b.js goes down one level and up two, so it ends
    // above the output folder.
    for (const char* bad : {"../x.js", "/abs/x.js", "a/../../b.js", "C:x.js", "..\\x.js", "js/..", ".."}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(OneScriptFile::AddJsModule("/p/lib/", bad, false, false, -1), nullptr) << bad;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Error:"), std::string::npos) << bad;
        EXPECT_NE(err.find(bad), std::string::npos) << err;
    }
    // A refusal must leave no map entry behind, or files of that folder would be looked up in a
    // module that does not exist.
    EXPECT_TRUE(OneScriptFile::jsModleMap.empty());
    // The folder's files stay in the default module.
    EXPECT_EQ(OneScriptFile::getOneScriptFile("/p/lib/A.as"), &MainOneScriptFile);
    // Two dots are refused only as a whole path part: ..x.js and a..b.js are ordinary names. Each
    // name gets a folder of its own, so no registration replaces another.
    for (const char* good : {"sub/x.js", "..x.js", "a..b.js", "js/x...js"})
        EXPECT_NE(OneScriptFile::AddJsModule(("/ok/" + std::string(good) + "/").c_str(), good, false, false, -1),
                  nullptr)
            << good;
}

// ---- module.def

struct DefEntry {
    // Ends with a slash, because it is used as the tail of a map key or, when absolute, as the
    // whole key.
    std::string folder;  // relative to the project folder unless absolute
    // The reader builds this from the quoted name: "core" becomes js/core.js.
    std::string file;
    // Numbers start at 1000 and the main module keeps -1. An entry can be numbered without its own
    // usequorlib: core gets 1000 in the first case, while a and b keep -1 in a file that has
    // neither that word nor a main entry.
    int index;
    bool main;
};

// The result is 1 exactly in the cases where a main module was registered. A later error does not
// take it back: the case with a good mainmodule entry and then an unclosed quote still returns 1.
TEST_F(ModTest, ModuleDefEntries) {
    struct Case {
        const char* text;
        int result;
        std::vector<DefEntry> entries;
        const char* stdoutText;
    };
    // Two cases depend on positions. In "ainmodule" the word module starts at offset 3, which
    // leaves no room for the four letters of main before it, so the entry is an ordinary one. In
    // "modul module" the cut word is passed over and the entry starts at offset 6; no blanks are
    // needed around path either.
    const Case cases[] = {
        {"module \"core\" path \"src/core\"\nmainmodule \"game\" path \"src/game\"\n"
         "module \"ui\" path \"/abs/ui\" usequorlib\n",
         1,
         {{"src/core/", "js/core.js", 1000, false}, {"src/game/", "js/game.js", -1, true},
          {"/abs/ui/", "js/ui.js", 1001, false}},
         ""},
        {"module \"a\" path \"a\"\nmodule \"b\" path \"b\"\n", 0,
         {{"a/", "js/a.js", -1, false}, {"b/", "js/b.js", -1, false}}, ""},
        // a keyword in the first four characters is never main
        {"ainmodule \"x\" path \"y\"", 0, {{"y/", "js/x.js", -1, false}}, ""},
        {"mainmodule \"m\" path \"m\"", 1, {{"m/", "js/m.js", -1, true}}, ""},
        {"modul module \"x\"path\"y\" usequorlib", 0, {{"y/", "js/x.js", 1000, false}}, ""},
        // a missing quote ends the reading; what was registered stays
        {"module \"a\" path \"a\"\nmodule \"b", 0, {{"a/", "js/a.js", -1, false}}, "ModuleDef  err\r\n"},
        {"module \"a\" path \"a", 0, {}, "ModuleDef  err\r\n"},
        {"mainmodule \"m\" path \"m\"\nmodule \"b\" path \"b", 1, {{"m/", "js/m.js", -1, true}},
         "ModuleDef  err\r\n"},
        // a main entry without a path registers nothing
        {"mainmodule \"m\"", 0, {}, ""},
        {"", 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The number of map entries is compared below, so nothing may be left from the case
        // before.
        OneScriptFile::ResetForTests();
        testing::internal::CaptureStdout();
        EXPECT_EQ(loadDef(c.text), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.stdoutText);
        EXPECT_EQ(OneScriptFile::jsModleMap.size(), c.entries.size());
        for (const DefEntry& e : c.entries) {
            // An absolute folder such as /abs/ui/ is the key as it stands; any other one is placed
            // under the project folder.
            const std::string key = e.folder[0] == '/' ? e.folder : project() + e.folder;
            auto it = OneScriptFile::jsModleMap.find(key);
            // This has to be an ASSERT, since the lines after it read through the iterator.
            ASSERT_NE(it, OneScriptFile::jsModleMap.end()) << key;
            EXPECT_EQ(it->second->fileName, e.file);
            EXPECT_EQ(it->second->moduleIndex, e.index);
            // The comparison works both ways: an ordinary entry must also not have become Main.
            EXPECT_EQ(OneScriptFile::Main == it->second, e.main);
        }
    }
    OneScriptFile::ResetForTests();
    // A folder without a module.def counts as having no main module and is no crash.
    EXPECT_EQ(LoadModuleDef((dir_ / "nowhere").string().append("/").c_str()), 0);
}

TEST_F(ModTest, ModuleDefRefusesNamesThatLeaveTheOutputFolder) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadDef("module \"../../evil\" path \"x\"\nmainmodule \"/abs\" path \"m\"\nmodule \"ok\" path \"y\"\n"),
              0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("module.def(1): Error:"), std::string::npos) << err;
    EXPECT_NE(err.find("../../evil"), std::string::npos) << err;
    EXPECT_NE(err.find("module.def(2): Error:"), std::string::npos) << err;
    // The refusal alone sets the flag, before any module is written, while the reading still goes
    // on to the third entry.
    EXPECT_TRUE(OneScriptFile::WriteFailed);
    EXPECT_EQ(OneScriptFile::Main, nullptr);
    ASSERT_EQ(OneScriptFile::jsModleMap.size(), 1u);
    EXPECT_EQ(OneScriptFile::jsModleMap.begin()->second->fileName, "js/ok.js");
    // The folder of a refused entry is not mapped, so its files go to the default module.
    EXPECT_EQ(OneScriptFile::getOneScriptFile((project() + "x/A.as").c_str()), &MainOneScriptFile);
}

// ---- init and end scripts

TEST_F(ModTest, InitListsAndEndScripts) {
    OneScriptFile m;
    m.initClassList = "A,B,";
    // The list is collected with a comma after each name; the call drops the last comma and turns
    // "A,B," into a script line. A second call must leave that line alone, and an empty list must
    // stay empty rather than become a call with no classes.
    m.endInitScript();
    EXPECT_EQ(m.initClassList, "\tQuor.__init([A,B]);");
    m.endInitScript();
    EXPECT_EQ(m.initClassList, "\tQuor.__init([A,B]);");
    OneScriptFile empty;
    empty.endInitScript();
    EXPECT_EQ(empty.initClassList, "");

    OneScriptFile* lib = OneScriptFile::AddJsModule("/p/lib/", "lib.js", false, false, -1);
    OneScriptFile* quiet = OneScriptFile::AddJsModule("/p/quiet/", "quiet.js", false, false, -1);
    // Set explicitly so that the check after EndInitScript shows whether the call changed it.
    MainOneScriptFile.noPrelude = false;
    MainOneScriptFile.initClassList = "Main,";
    lib->initClassList = "Tool,";
    OneScriptFile::EndInitScript();
    EXPECT_FALSE(MainOneScriptFile.noPrelude) << "no engine-library module: the default module keeps the prelude";
    EXPECT_EQ(MainOneScriptFile.initClassList, "\tQuor.__init([Main]);");
    EXPECT_EQ(lib->initClassList, "\tQuor.__init([Tool]);");

    MainOneScriptFile.script = "S";
    MainOneScriptFile.endScript = "E";
    lib->script = "L";
    lib->endScript = "e";
    quiet->script = "Q";
    // The default module gets its end script as it is ("S" and "E" give "SE"), while another
    // module gets a line end after it ("L" and "e" give "Le" and CRLF). A module without an end
    // script is not touched, not even by a line end.
    OneScriptFile::AddEndScript();
    EXPECT_EQ(MainOneScriptFile.script, "SE");
    EXPECT_EQ(lib->script, "Le\r\n");
    EXPECT_EQ(quiet->script, "Q");

    // With the engine-library module the prelude moves there.
    OneScriptFile::AddTindleModule("/oskel/");
    // Called a second time on lists that are already finished, which is harmless because
    // endInitScript leaves them as they are. Only the place of the prelude changes now.
    OneScriptFile::EndInitScript();
    EXPECT_TRUE(MainOneScriptFile.noPrelude);
}

// ---- import line

TEST_F(ModTest, ImportLine) {
    OneScriptFile* lib = OneScriptFile::AddJsModule("/p/lib/", "lib.js", false, false, -1);
    // The home module of each class file is set by hand, because the import line depends on it:
    // Own lives in the importing module and needs no import, Tool lives in lib and needs one.
    ScriptFile own("/p/main/Own.as", "");
    own.oneScriptFile = &MainOneScriptFile;
    ScriptFile other("/p/lib/Tool.as", "");
    other.oneScriptFile = lib;
    OneScriptFile& m = MainOneScriptFile;
    EXPECT_EQ(m.importClassToString(), "");
    m.usedClasses["Own"] = new UseCLass("m.Own", &own);
    m.usedClasses["Quor"] = new UseCLass("Quor", nullptr);
    EXPECT_EQ(m.importClassToString(), "");
    m.usedClasses["Tool"] = new UseCLass("lib.Tool", &other);
    m.usedClasses["Bare"] = new UseCLass("Bare", nullptr);
    m.usedClasses["Abc"] = new UseCLass("x.y.Abc", nullptr);
    // The entries come out sorted by key, not in the order of insertion. A name without a package
    // is taken from Quor, so Bare becomes Quor.Bare, while a dotted name is used as it is, even
    // when the class has no file.
    EXPECT_EQ(m.importClassToString(), "\r\n\tvar Abc=x.y.Abc,Bare=Quor.Bare,Tool=lib.Tool;\r\n");

    // Long lines are broken into several var statements.
    for (int i = 0; i < 12; ++i) {
        // The keys ClassA to ClassL sort between Bare and Tool, so Tool remains the last entry of
        // the whole import.
        const std::string key = "Class" + std::string(1, static_cast<char>('A' + i));
        m.usedClasses[key] = new UseCLass("some.long.pkg." + key, nullptr);
    }
    const std::string line = m.importClassToString();
    EXPECT_EQ(line.compare(0, 7, "\r\n\tvar "), 0);
    EXPECT_EQ(line.substr(line.size() - 3), ";\r\n");
    size_t start = 0, lines = 0;
    for (size_t at; (at = line.find("\r\n", start)) != std::string::npos; start = at + 2) {
        const std::string one = line.substr(start, at - start);
        if (one.empty()) continue;
        ++lines;
        EXPECT_EQ(one.compare(0, 5, "\tvar "), 0) << one;
        EXPECT_EQ(one.back(), ';') << one;
        // A line may run past the break length by the entry that crosses it. An entry here, such
        // as "ClassA=some.long.pkg.ClassA,", takes 28 characters, which the extra 40 cover.
        EXPECT_LT(one.size(), 101u + 40u) << one;
    }
    // The entries add up to 377 characters: 12 times 28, and 41 for Abc, Bare and Tool. With every
    // line below 141 characters, two lines cannot hold them.
    EXPECT_GE(lines, 3u);
    EXPECT_NE(line.find("ClassL=some.long.pkg.ClassL,Tool=lib.Tool;\r\n"), std::string::npos) << line;
}

// ---- rendering layouts

TEST_F(ModTest, LayoutsOfModulesWithoutThePrelude) {
    struct Case {
        bool oskel;
        bool closures;
        int index;
        std::string expected;
    };
    const std::string wrapperOpen =
        "(function(window,document,Quor){\r\n" + std::string(kAliases) + ",__bind=Quor.bind";
    // The stub defines quorlib only where none exists yet; that version just queues the function
    // with its index. The text ends in the bare name quor$g.quorlib, so the wrapper that follows
    // in parentheses becomes its first argument and the closing ",1000)" the second.
    const std::string stub =
        "var quor$g=typeof window!=='undefined'?window:typeof global!=='undefined'?global:"
        "typeof globalThis!=='undefined'?globalThis:this;"
        "if(!quor$g.quorlib){quor$g.quorlib=function(f,i){(quor$g._quorlibs || (quor$g._quorlibs=[]))"
        ".push({f:f,i:i});}}\r\nquor$g.quorlib";
    const std::string import = "\r\n\tvar Tool=t.Tool;\r\n";
    // With the Oskel runtime a module of its own file gets the wrapper too.
    const std::string oskelOpen = "(function(window,document,Quor){\r\n" + std::string(kAliases) +
                                  ",__bind=BREVANE.bind;\r\n" + kEmptyFunctions;
    // The index matters only together with closures: then -1 gives a wrapper that is called at
    // once, and 1000 gives the stub. Without closures no import line is written, and the index
    // changes nothing: 1001 gives the same text as -1. With useOskel and no closures, the module
    // with index 1000 has no wrapper at all, just its script and init line.
    const Case cases[] = {
        {true, true, -1, "\r\n" + oskelOpen + import + "S\tQuor.__init([A]);\r\n})(window,document,Quor);\r\n"},
        {true, true, 1000, "\r\n" + stub + oskelOpen + import + "S\tQuor.__init([A]);\r\n},1000);\r\n"},
        {true, false, 1000, "\r\nS\tQuor.__init([A]);\r\n"},
        {false, true, -1, "\r\n" + wrapperOpen + ";\r\n" + import + "S\tQuor.__init([A]);\r\n})(window,document,Quor);\r\n"},
        {false, true, 1000, "\r\n" + stub + wrapperOpen + ";\r\n" + import + "S\tQuor.__init([A]);\r\n},1000);\r\n"},
        {false, false, -1, "\r\n" + wrapperOpen + ";\r\n\r\nS\tQuor.__init([A]);\r\n})(window,document,Quor);\r\n"},
        {false, false, 1001, "\r\n" + wrapperOpen + ";\r\n\r\nS\tQuor.__init([A]);\r\n})(window,document,Quor);\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oskel) + std::to_string(c.closures) + " " + std::to_string(c.index));
        OneScriptFile::ResetForTests();
        MainOneScriptFile.fileName = "main.max.js";
        _ompilerOptions_.useOskel = c.oskel;
        _ompilerOptions_.closures = c.closures;
        OneScriptFile* m = OneScriptFile::AddJsModule("/p/m/", "m.js", false, false, c.index);
        m->script = "S";
        m->initClassList = "A,";
        m->usedClasses["Tool"] = new UseCLass("t.Tool", nullptr);
        // Must run before saveAll: it turns the list "A," into the __init line that every expected
        // text contains.
        OneScriptFile::EndInitScript();
        ASSERT_TRUE(OneScriptFile::saveAll());
        EXPECT_EQ(out("m.js"), c.expected);
        // Rendering again returns the same text and writes nothing.
        fs::remove(dir_ / "out" / "m.js");
        EXPECT_EQ(m->save(), c.expected);
        EXPECT_FALSE(written("m.js"));
    }
}

TEST_F(ModTest, ThePreludeModule) {
    const std::string alias = std::string(kAliases) + ",__bind=BREVANE.bind;\r\n";
    MainOneScriptFile.noPrelude = false;
    MainOneScriptFile.script = "\tvar main=1;\r\n";
    OneScriptFile* other = OneScriptFile::AddJsModule("/p/o/", "o.js", false, false, -1);
    other->script = "O";
    // The warning text is global and ends up in a comment at the very end of the prelude module.
    CompileWarning = "1 warning\r\n";
    ASSERT_TRUE(OneScriptFile::saveAll());
    const std::string text = out("main.max.js");
    EXPECT_EQ(text.compare(0, 3, "\n/*"), 0);
    EXPECT_NE(text.find("\nvar Quor=window.Quor=(function(window,document){\n"), std::string::npos);
    EXPECT_NE(text.find(prelude::oskelHead()), std::string::npos);
    // The prelude closes first, and only then does the default module open its own wrapper in the
    // same file, since that wrapper receives the Quor object the prelude has just made.
    EXPECT_NE(text.find(prelude::kClose + std::string("\r\n(function(window,document,Quor){\r\n") + alias +
                        "\tvar QUORFNVOID=function(){};\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\tvar GETEACH = function(a) { return a?a:[]; }\r\n\r\n\tvar main=1;\r\n\r\n"
                        "})(window,document,Quor);\r\n\r\n\r\n/*\r\n1 warning\r\n*/"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "*/");
    // Neither marker may reach the output of this build; the ENABLE3D line belongs to builds with
    // enable3D set, as the next test shows.
    EXPECT_EQ(text.find("__DEBUGTYPE__"), std::string::npos);
    EXPECT_EQ(text.find("ENABLE3D"), std::string::npos);
    EXPECT_EQ(out("o.js"), "\r\n(function(window,document,Quor){\r\n" + alias + kEmptyFunctions +
                               "O\r\n})(window,document,Quor);\r\n")
        << "the warning goes only to the prelude module";
    checkSyntax();
}

TEST_F(ModTest, MiniGameAnd3DBuilds) {
    _ompilerOptions_.wxApp = "cv1";
    _ompilerOptions_.enable3D = true;
    // The start code is built from the class that __pMainClass__ points to, so this local has to
    // live until saveAll has run. The name used is the full one, g.Main.
    TokenClass main(TOKEN_CLASS, "Main", 0, 0, nullptr);
    main.fullName = "g.Main";
    TokenClass::__pMainClass__ = &main;
    MainOneScriptFile.noPrelude = false;
    ASSERT_TRUE(OneScriptFile::saveAll());
    const std::string text = out("main.max.js");
    EXPECT_EQ(text.compare(0, std::strlen(prelude::kMiniGamePrefix), prelude::kMiniGamePrefix), 0);
    EXPECT_NE(text.find("BREVANE.ENABLE3D=true;\r\n"), std::string::npos);
    // Both branches create the main class: where window.Page exists this waits for onLoad and sets
    // the canvas id from wxApp first, elsewhere it happens at once. The text is compared with the
    // end of the file, so nothing may follow it.
    const std::string start =
        "\r\n\r\nif (window.Page){\r\n    Page({onLoad: function() {\r\n                window.MainCanvasID ='cv1';\r\n"
        "                new g.Main();\r\n            }\r\n        });\r\n}\r\nelse new g.Main();\r\n";
    EXPECT_EQ(text.substr(text.size() - start.size()), start);
    checkSyntax();
}

// With a main module, its file holds the engine library, the main module and
// the default module; the start page and manifest name that file.
TEST_F(ModTest, MainModuleMergesTheEngineAndDefaultModules) {
    for (bool oskel : {true, false}) {
        SCOPED_TRACE(oskel);
        OneScriptFile::ResetForTests();
        fs::remove_all(dir_ / "out");
        _ompilerOptions_.useOskel = oskel;
        _ompilerOptions_.enableDic = oskel;
        MainOneScriptFile.fileName = "main.max.js";
        MainOneScriptFile.noPrelude = false;
        ASSERT_EQ(loadDef("mainmodule \"game\" path \"src/game\"\nmodule \"ui\" path \"src/ui\""), 1);
        OneScriptFile::AddJsModule("/oskel/", "quor.js", true, false, 1);
        OneScriptFile* game = OneScriptFile::getOneScriptFile((project() + "src/game/G.as").c_str());
        ASSERT_EQ(game, OneScriptFile::Main);
        // Each of the three scripts reads a global set by the one before it, which gives 1, 2 and
        // 3. Any other order of the parts would fail when the merged file runs.
        OneScriptFile::Tindle->script = "\twindow.ENGINE=1;\r\n";
        game->script = "\twindow.GAME=ENGINE+1;\r\n";
        MainOneScriptFile.script = "\twindow.RESULT=GAME+1;\r\n";
        OneScriptFile::EndInitScript();
        ASSERT_TRUE(OneScriptFile::saveAll());
        EXPECT_EQ(OneScriptFile::MainFileName(), "js/game.js");
        // Modules merged into the main file are not written on their own, while ui, an ordinary
        // module, keeps its file.
        EXPECT_FALSE(written("quor.js"));
        EXPECT_FALSE(written("main.max.js"));
        EXPECT_TRUE(written("js/ui.js"));
        const std::string text = out("js/game.js");
        const size_t e = text.find("ENGINE=1"), g = text.find("GAME=ENGINE"), m = text.find("RESULT=GAME");
        EXPECT_TRUE(e < g && g < m) << text;
        // First and last occurrence being the same means that the merge does not repeat the
        // prelude.
        EXPECT_EQ(text.find("var Quor=window.Quor"), text.rfind("var Quor=window.Quor"));
        checkSyntax();
        if (support::haveNode()) {
            std::string result;
            // Making window the global object itself lets the scripts read window.ENGINE and
            // window.GAME by their bare names, as a browser would.
            EXPECT_TRUE(support::runNodeScript(dir_ / "run.js",
                                               "globalThis.window=globalThis;globalThis.document={};\n" + text +
                                                   "\nconsole.log(window.RESULT);\n",
                                               result))
                << result;
            EXPECT_EQ(result, "3\n");
        }
    }
}

// A main module whose folder a later entry takes over still holds the main
// script and the engine library.
TEST_F(ModTest, MainModuleOutOfTheMapStillWritesTheMainScript) {
    MainOneScriptFile.noPrelude = false;
    MainOneScriptFile.script = "\tvar MAIN=1;\r\n";
    // Both entries name folder g, so the second takes over the only map key. The main module can
    // then be reached through OneScriptFile::Main alone, and saveAll still has to write it, next
    // to js/other.js.
    ASSERT_EQ(loadDef("mainmodule \"game\" path \"g\"\nmodule \"other\" path \"g\""), 1);
    OneScriptFile::AddJsModule("/oskel/", "quor.js", true, false, 1);
    OneScriptFile::EndInitScript();
    ASSERT_TRUE(OneScriptFile::saveAll());
    EXPECT_EQ(OneScriptFile::MainFileName(), "js/game.js");
    const std::string text = out("js/game.js");
    EXPECT_NE(text.find("var Quor=window.Quor"), std::string::npos);
    EXPECT_NE(text.find("var MAIN=1;"), std::string::npos);
    EXPECT_TRUE(written("js/other.js"));
    checkSyntax();
}

// Wrapped modules import each other's classes and run in load order.
TEST_F(ModTest, WrappedModulesLoadAndImport) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    _ompilerOptions_.useOskel = false;
    _ompilerOptions_.enableDic = false;
    OneScriptFile::AddTindleModule("/oskel/");
    OneScriptFile* lib = OneScriptFile::AddJsModule("/p/lib/", "lib.js", false, false, -1);
    MainOneScriptFile.noPrelude = false;
    // Tool is a local variable of this module's wrapper, so other modules can reach it only
    // through the name t.Tool given to __class. The init function sets ready, which shows later
    // whether the init list has run.
    lib->script =
        "//class t.Tool\r\nvar Tool=(function(){\r\nfunction Tool(){this.n=41;}\r\n__class(Tool,'t.Tool');\r\n"
        "Tool.__init$=function(){Tool.ready=true;}\r\nreturn Tool;\r\n})()\r\n";
    lib->initClassList = "Tool,";
    ScriptFile toolFile("/p/lib/Tool.as", "");
    // Places the class in lib, so that the default module gets an import line for it.
    toolFile.oneScriptFile = lib;
    MainOneScriptFile.usedClasses["Tool"] = new UseCLass("t.Tool", &toolFile);
    // The constructor gives 41 and the finished init adds 1. A result of 41 would mean that the
    // class was imported but never initialised.
    MainOneScriptFile.script = "\twindow.RESULT=new Tool().n+(Tool.ready?1:0);\r\n";
    OneScriptFile::EndInitScript();
    ASSERT_TRUE(OneScriptFile::saveAll());
    checkSyntax();
    std::string result;
    // The files are joined in load order: the library makes Quor, lib registers t.Tool with it,
    // and the default module imports the class.
    EXPECT_TRUE(support::runNodeScript(dir_ / "run.js",
                                       "globalThis.window=globalThis;globalThis.document={};\n" + out("quor.js") +
                                           out("lib.js") + out("main.max.js") + "\nconsole.log(window.RESULT);\n",
                                       result))
        << result;
    EXPECT_EQ(result, "42\n");
}

TEST_F(ModTest, EveryConfigurationWritesValidScript) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // The eight rounds are the combinations of three bits: 1 turns on useOskel and enableDic, 2
    // closures, and 4 the debug flag together with a separate engine-library module. Round 5, for
    // example, has everything but closures.
    for (int config = 0; config < 8; ++config) {
        SCOPED_TRACE(config);
        OneScriptFile::ResetForTests();
        fs::remove_all(dir_ / "out");
        _ompilerOptions_.useOskel = config & 1;
        _ompilerOptions_.enableDic = config & 1;
        _ompilerOptions_.closures = config & 2;
        __ISDEBUG__ = config & 4;
        MainOneScriptFile.fileName = "main.max.js";
        MainOneScriptFile.noPrelude = false;
        MainOneScriptFile.script = "\tvar a=1;\r\n";
        MainOneScriptFile.initClassList = "";
        if (config & 4) OneScriptFile::AddTindleModule("/oskel/")->script = "\tvar t=1;\r\n";
        OneScriptFile* a = OneScriptFile::AddJsModule("/p/a/", "a.js", false, false, 1000);
        OneScriptFile* b = OneScriptFile::AddJsModule("/p/b/", nullptr, false, false, -1);
        a->script = "\tvar x=1;\r\n";
        b->script = "\tvar y=2;\r\n";
        a->usedClasses["Y"] = new UseCLass("q.Y", nullptr);
        OneScriptFile::EndInitScript();
        ASSERT_TRUE(OneScriptFile::saveAll());
        checkSyntax();
    }
    // The debug flag is a global that outlives this test, so it is put back for the tests that
    // follow.
    __ISDEBUG__ = false;
}

TEST_F(ModTest, OutputIsTheSameWhateverTheRegistrationOrder) {
    std::string first;
    for (int round = 0; round < 2; ++round) {
        OneScriptFile::ResetForTests();
        fs::remove_all(dir_ / "out");
        _ompilerOptions_.useOskel = false;
        MainOneScriptFile.fileName = "main.max.js";
        MainOneScriptFile.noPrelude = false;
        std::vector<std::string> folders = {"/p/a/", "/p/b/", "/p/c/", "/p/d/"};
        // The second round reverses both the folders and, further down, the used classes, so
        // neither the module map nor the import line may depend on the order of insertion.
        if (round) std::reverse(folders.begin(), folders.end());
        for (const std::string& f : folders) OneScriptFile::AddJsModule(f.c_str(), nullptr, false, false, -1);
        std::vector<std::string> names = {"Zed", "Alpha", "Mid", "Beta", "Omega"};
        if (round) std::reverse(names.begin(), names.end());
        for (const std::string& n : names) MainOneScriptFile.usedClasses[n] = new UseCLass("pkg." + n, nullptr);
        ASSERT_TRUE(OneScriptFile::saveAll());
        std::string all;
        // The file names follow from the null names above: /p/a/ gives p_a.js. The bar between the
        // parts keeps text that moves from the end of one file to the start of the next from going
        // unnoticed.
        for (const char* f : {"main.max.js", "p_a.js", "p_b.js", "p_c.js", "p_d.js"}) all += out(f) + "|";
        if (round == 0)
            first = all;
        else
            EXPECT_EQ(all, first);
    }
}

TEST_F(ModTest, UnwritableModuleFailsTheBuild) {
    // A regular file stands where the output path needs a folder, so the folder below it cannot be
    // created. Unlike a folder without write permission, this fails for a privileged user too.
    std::ofstream(dir_ / "blocker", std::ios::binary) << "x";
    _ompilerOptions_.outputDir = (dir_ / "blocker" / "sub").string();
    MainOneScriptFile.noPrelude = false;
    OneScriptFile::AddJsModule("/p/a/", "a.js", false, false, -1);
    testing::internal::CaptureStderr();
    // The messages checked below name both files, so one failed module does not stop saveAll from
    // trying the others.
    EXPECT_FALSE(OneScriptFile::saveAll());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(OneScriptFile::WriteFailed);
    const std::string path = (dir_ / "blocker" / "sub" / "main.max.js").string();
    EXPECT_NE(err.find(path + "(0): Error:"), std::string::npos) << err;
    EXPECT_NE(err.find((dir_ / "blocker" / "sub" / "a.js").string()), std::string::npos) << err;

    // Absolute names are used as they are.
    OneScriptFile::ResetForTests();
    _ompilerOptions_.outputDir = (dir_ / "out").string();
    // AddJsModule refuses absolute names, but here the field of the default module is set
    // directly. The test does not create the folder elsewhere; saveAll has to do that.
    MainOneScriptFile.fileName = (dir_ / "elsewhere" / "main.js").string();
    EXPECT_TRUE(OneScriptFile::saveAll());
    EXPECT_TRUE(fs::exists(dir_ / "elsewhere" / "main.js"));
    EXPECT_EQ(OneScriptFile::MainFileName(), (dir_ / "elsewhere" / "main.js").string());
}

}  // namespace
