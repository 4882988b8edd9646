// The settings record: compiler arguments, exclusions, document class
// directives and the option string of a build request.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "diagnostics.h"
#include "support/options.h"
#include "xfilemethod.h"

using namespace opt_test;

namespace {

// Each call starts from a fresh CompilerOptions, so no define carries over between rows. The
// result is copied into an ordered map, which compares with a table row by == whatever container
// the record itself uses.
std::map<std::string, std::string> definesOf(const std::string& arguments) {
    CompilerOptions o;
    o._addDefines(arguments);
    return std::map<std::string, std::string>(o.defines.begin(), o.defines.end());
}

using Defines = std::map<std::string, std::string>;

}  // namespace

// Rows compare the whole map, so a define that should be dropped fails the row just as a lost one
// does. A definition needs a name, a comma and a value: "A" and ",1" give nothing, and so does
// "A,1,2", because a second comma is accepted only inside quotes. In "-define=A,x&amp;y" the
// entity cuts the value, which leaves A = "x".
TEST(OptDefines, ReadsDefinesFromCompilerArguments) {
    struct Case {
        const char* arguments;
        Defines want;
    } cases[] = {
        {"-define=CONFIG::debug,true", {{"CONFIG::debug", "true"}}},
        {"-define+=CONFIG::debug,true", {{"CONFIG::debug", "true"}}},
        {"-define=A,1,2", {}},
        {"-define=A", {}},
        {"", {}},
        // other arguments before the define, in the same entry
        {"-locale en_US -define=CONFIG::debug,true", {{"CONFIG::debug", "true"}}},
        {"-define+=A,1 -define=B,2", {{"A", "1"}, {"B", "2"}}},
        {"-define=A,1 -locale en_US", {{"A", "1"}}},
        // entries at ';', line breaks and their entity forms
        {"-define=A,1;-define=B,2", {{"A", "1"}, {"B", "2"}}},
        {"-define=A,1\n-define=B,2\r\n-define=C,3\r-define=D,4", {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}}},
        {"-define+=A,1&#xA;-define+=B,2&#xD;&#xA;-define=C,3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
        // blanks around the comma belong to the definition
        {"-define=A, 1", {{"A", "1"}}},
        {"-define= A ,1", {{"A", "1"}}},
        // a later definition wins
        {"-define=A,1;-define=A,2", {{"A", "2"}}},
        // a quoted value keeps its blanks and commas
        {"-define=CONFIG::name,'a b' -define=B,2", {{"CONFIG::name", "'a b'"}, {"B", "2"}}},
        {"-define=CONFIG::list,\"'x,y'\"", {{"CONFIG::list", "\"'x,y'\""}}},
        // quotes written as entities, as project files store them
        {"-define=CONFIG::version,&quot;1.2&quot;&#xA;-define=B,2", {{"CONFIG::version", "\"1.2\""}, {"B", "2"}}},
        {"-define=CONFIG::name,&apos;a, b&apos;", {{"CONFIG::name", "'a, b'"}}},
        // an entity other than a line break ends the definition
        {"-define=A,x&amp;y", {{"A", "x"}}},
        {"-define=,1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(definesOf(c.arguments), c.want) << c.arguments;
}

// This form has no "-define=" prefix: each line is one "name,value" pair. The blank line in
// "A,1\r\n\r\nB,'x y'\n" adds no entry, and "A" without a comma is dropped, as with the compiler
// arguments.
TEST(OptDefines, FlashDevelopCompilerConstants) {
    struct Case {
        const char* constants;
        Defines want;
    } cases[] = {
        {"CONFIG::debug,true", {{"CONFIG::debug", "true"}}},
        {"CONFIG::debug,true&#xA;CONFIG::release,false", {{"CONFIG::debug", "true"}, {"CONFIG::release", "false"}}},
        {"A,1\r\n\r\nB,'x y'\n", {{"A", "1"}, {"B", "'x y'"}}},
        {"", {}},
        {"A", {}},
    };
    for (const auto& c : cases) {
        // The record is created inside the loop because defines accumulate in it; one shared by
        // the rows would carry CONFIG::debug into the later comparisons.
        CompilerOptions o;
        o.addCompilerConstants(c.constants);
        EXPECT_EQ(Defines(o.defines.begin(), o.defines.end()), c.want) << c.constants;
    }
}

// Both sizes are strings, and "-1" marks one that is not set yet. A number goes to the first size
// still unset, width before height. So "640" followed by a second call with "480" gives 640 x 480,
// while "1024 768" after "800 600" finds both filled and changes nothing.
TEST(OptDefines, DefaultSizeFillsWidthThenHeightOnce) {
    struct Case {
        // These are applied in order to one record, so a row can show what an earlier call leaves
        // for a later one.
        std::vector<const char*> calls;
        const char* width;
        const char* height;
    } cases[] = {
        {{"-default-size 800 600"}, "800", "600"},
        {{"-default-size  800   600"}, "800", "600"},
        {{"-default-size=800,600"}, "800", "600"},
        {{"-default-size 800 600", "-default-size 1024 768"}, "800", "600"},
        {{"-default-size 800 600;-default-size 1024 768"}, "800", "600"},
        {{"-default-size 640"}, "640", "-1"},
        {{"-default-size 640", "-default-size 480"}, "640", "480"},
        {{"-define=A,1 -default-size 800 600"}, "800", "600"},
        {{"-default-size 800 600 -define=A,1"}, "800", "600"},
        {{"-default-size 800 600&#xA;-define=A,1"}, "800", "600"},
        // no number: nothing is taken
        {{"-default-size -locale en_US"}, "-1", "-1"},
    };
    for (const auto& c : cases) {
        CompilerOptions o;
        for (const char* call : c.calls) o._addDefines(call);
        EXPECT_EQ(o.width, c.width) << c.calls[0];
        EXPECT_EQ(o.height, c.height) << c.calls[0];
    }
    // The table looks at the sizes only; this checks that a define in front of the size argument
    // is still stored when both share one entry.
    CompilerOptions o;
    o._addDefines("-define=A,1 -default-size 800 600");
    EXPECT_EQ(o.defines.at("A"), "1");
}

// An entry matches as a plain prefix of the path, so one list can hold folders and single files. A
// folder entry should keep its closing slash, or it would also match sibling names that begin the
// same way.
TEST(OptExclude, PathsBeginningWithAnEntryAreExcluded) {
    CompilerOptions o;
    EXPECT_FALSE(o.excludeThisFile("/p/src/A.as"));
    o.excludePaths = {"/lib/oskel/quor/driver/flash/", "/p/src/Main.as"};
    EXPECT_TRUE(o.excludeThisFile("/lib/oskel/quor/driver/flash/X.as"));
    EXPECT_TRUE(o.excludeThisFile("/p/src/Main.as"));
    EXPECT_FALSE(o.excludeThisFile("/p/src/Game.as"));
    // The path is shorter than the entry. The comparison runs one way only: a parent folder of an
    // excluded folder is not itself excluded.
    EXPECT_FALSE(o.excludeThisFile("/lib/oskel/quor/driver/"));
    EXPECT_FALSE(o.excludeThisFile(nullptr));
    // An empty string is a prefix of every path, so a single empty entry excludes everything. Code
    // that fills this list has to keep empty entries out unless that is wanted.
    o.excludePaths.push_back("");
    EXPECT_TRUE(o.excludeThisFile("/anything.as"));
}

namespace {

// Restores the build-mode switches that the directives change.
struct ModeGuard {
    // Member initialisers run before the constructor body, so these hold the caller's values and
    // not the false that the body then assigns.
    bool debug = __ISDEBUG__, release = __ISRELEASE__, show = __SHOWDEBUG__;
    ModeGuard() { __ISDEBUG__ = __ISRELEASE__ = __SHOWDEBUG__ = false; }
    ~ModeGuard() {
        __ISDEBUG__ = debug;
        __ISRELEASE__ = release;
        __SHOWDEBUG__ = show;
    }
};

}  // namespace

// The directive replaces the mode the run started with: "debug" and "normal" turn a starting
// release off, while "showdebug" alone leaves it on. Rows without a complete directive keep the
// starting value, which is why they begin with release set. In the ForcedCompile row the later
// "release" has no effect, so all three switches stay false.
TEST(OptDirectives, BuildModeFromTheFirstOptionsDirective) {
    TempFolder tmp;
    struct Case {
        const char* text;
        bool startRelease;
        bool debug, release, show;
    } cases[] = {
        {"/**[COMPILER OPTIONS:debug]*/ class A {}", true, true, false, false},
        {"/**[COMPILER OPTIONS:normal]*/", true, false, false, false},
        {"/**[COMPILER OPTIONS:release]*/", false, false, true, false},
        {"/**[COMPILER OPTIONS:release,showdebug]*/", false, false, true, true},
        {"/**[COMPILER OPTIONS:showdebug]*/", true, false, true, true},
        {"/**[COMPILER OPTIONS:debug,showdebug]*/", false, true, false, true},
        // only the first directive counts
        {"/**[COMPILER OPTIONS:ForcedCompile]*/\n/**[COMPILER OPTIONS:release]*/", false, false, false, false},
        // no closing bracket: nothing
        {"/**[COMPILER OPTIONS:debug", true, false, true, false},
        {"package { class A {} }", true, false, true, false},
    };
    for (const auto& c : cases) {
        // The guard has to come before the next line, since its constructor clears all three
        // switches and would wipe the starting release value. It is made anew for each row, so no
        // mode leaks into the next one.
        ModeGuard guard;
        __ISRELEASE__ = c.startRelease;
        CompilerOptions o;
        o.mainClassFile = tmp.write("A.as", c.text);
        o.readCompilerOptions();
        EXPECT_EQ(__ISDEBUG__, c.debug) << c.text;
        EXPECT_EQ(__ISRELEASE__, c.release) << c.text;
        EXPECT_EQ(__SHOWDEBUG__, c.show) << c.text;
    }
}

// The id is the text between the colon and the closing bracket, and the first directive wins. An
// empty id, an unclosed bracket or a directive at the very start of the file leaves the setting as
// it was.
TEST(OptDirectives, WxAppCanvasId) {
    TempFolder tmp;
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"/**[COMPILER WXAPP:canvas1]*/", "canvas1"},
        {"x/*[COMPILER WXAPP:a]*/ /*[COMPILER WXAPP:b]*/", "a"},
        {"/**[COMPILER WXAPP:]*/", "keep"},
        {"*[COMPILER WXAPP:first]", "keep"},  // must not start the file
        {"/**[COMPILER WXAPP:open", "keep"},
    };
    for (const auto& c : cases) {
        ModeGuard guard;
        CompilerOptions o;
        // A preset value tells "left alone" apart from "set to an empty string", which a default
        // of "" could not show.
        o.wxApp = "keep";
        o.mainClassFile = tmp.write("A.as", c.text);
        o.readCompilerOptions();
        EXPECT_EQ(o.wxApp, c.want) << c.text;
    }
    // A missing or empty document class file changes nothing.
    ModeGuard guard;
    // One record goes through both reads, first with a file that does not exist and then with an
    // empty one. The guard above has cleared the switches, so any mode set by either read shows up
    // in the last check.
    CompilerOptions o;
    o.wxApp = "keep";
    o.mainClassFile = tmp.path + "missing.as";
    o.readCompilerOptions();
    o.mainClassFile = tmp.write("Empty.as", "");
    o.readCompilerOptions();
    EXPECT_EQ(o.wxApp, "keep");
    EXPECT_FALSE(__ISDEBUG__ || __ISRELEASE__ || __SHOWDEBUG__);
}

namespace {

// A JSON project with a document class in a temp folder.
struct Project {
    TempFolder tmp;
    std::string file;
    // The source file is written as well because reading the project reports the document class by
    // its full path. The "files" entry is relative to the project folder, so it resolves to
    // tmp.path + "src/Main.as".
    Project() {
        tmp.write("src/Main.as", "package { public class Main {} }\n");
        file = tmp.write("game.json", R"({"files":["src/Main.as"],"compilerOptions":{"source-path":["src"]}})");
    }
};

// Flags become "1" or "0" so that flags, numbers and paths can all be compared as strings in one
// table.
std::string yes(bool b) { return b ? "1" : "0"; }

// The settings after reading a request, one "name=value" per line.
std::string settingsAfterRead(const std::string& request, const char* library) {
    // This fills the global settings record and also changes globals outside it, such as
    // __ISTOTS__ and __ISRELEASE__. Callers therefore run it inside isolated() and get the text
    // back as the report, apart from what read() prints.
    _ompilerOptions_.read(request.c_str(), library);
    const CompilerOptions& o = _ompilerOptions_;
    std::string r;
    r += "onlyPlayer=" + yes(o.onlyPlayer) + "\n";
    r += "enableDic=" + yes(o.enableDic) + "\n";
    r += "closures=" + yes(o.closures) + "\n";
    r += "ts=" + yes(__ISTOTS) + "\n";
    r += "startHtml=" + o.startHtml + "\n";
    r += "subPath=" + o.subPath + "\n";
    r += "wxApp=" + o.wxApp + "\n";
    r += "postBuildCommand=" + o.postBuildCommand + "\n";
    r += "outFile=" + o.outFile + "\n";
    r += "showFileIndex=" + yes(o.showFileIndex) + "\n";
    // Written as a number and not through yes(), because it is more than a flag:
    // quickcompiletest=true sets it to 2.
    r += "quickCompile=" + std::to_string(o.quickCompile) + "\n";
    r += "useMsgBox=" + yes(o.useMsgBox) + "\n";
    r += "useOskel=" + yes(o.useOskel) + "\n";
    r += "autoBind=" + yes(o.autoBind) + "\n";
    r += "reservedComment=" + yes(CompilerOptions::ReservedComment) + "\n";
    r += "release=" + yes(__ISRELEASE__) + "\n";
    r += "outEngineLib=" + yes(o.outEngineLib) + "\n";
    r += "language=" + o.language + "\n";
    r += "oskel=" + o.oskelSourceDir + "\n";
    // An empty list is reported as an empty value, since indexing its first element would be
    // undefined.
    r += "firstClassPath=" + (o.classPaths.empty() ? std::string() : o.classPaths[0]) + "\n";
    r += "outputDir=" + o.outputDir + "\n";
    r += "outputName=" + o.outputName + "\n";
    r += "project=" + projectFileNBame + "\n";
    return r;
}

}  // namespace

// Each row names only the fields it cares about. Some keys depend on their ending: ";ts=true" is
// ignored but ";ts=true;" works, and closures=false behaves the same way. Others accept a prefix,
// as "msgbox=truex" shows, and key names are case-sensitive. Keys also interact: ts=true keeps
// quickCompile at 0, and outalllib=true stops oskel=false from switching release on, whichever of
// the two comes first.
TEST(OptRead, OptionStringKeys) {
    Project p;
    const std::string install = xfilemethod::getBinPath();
    const std::string oskel = install + "libs/oskel/src/";
    struct Case {
        std::string options;
        std::vector<std::pair<const char*, std::string>> want;
    } cases[] = {
        {"",
         {{"enableDic", "1"}, {"closures", "1"}, {"ts", "0"}, {"startHtml", "index.html"}, {"subPath", "h5/"},
          {"quickCompile", "0"}, {"useOskel", "1"}, {"autoBind", "1"}, {"release", "0"}, {"language", "JS"},
          {"oskel", oskel}, {"firstClassPath", oskel}, {"outputDir", p.tmp.path + "bin/h5/"},
          {"outputName", "game"}, {"project", p.file}}},
        {";ts=true", {{"ts", "0"}}},
        {";ts=true;", {{"ts", "1"}}},
        {";closures=false", {{"closures", "1"}}},
        {";closures=false;", {{"closures", "0"}}},
        {";subpath=web", {{"subPath", "web/"}, {"outputDir", p.tmp.path + "bin/web/"}}},
        {";subpath=", {{"subPath", "/"}}},
        {";quickcompiletest=true", {{"quickCompile", "2"}}},
        {";ts=true;quickcompiletest=true", {{"quickCompile", "0"}, {"ts", "1"}}},
        {";oskel=false",
         {{"useOskel", "0"}, {"autoBind", "1"}, {"enableDic", "0"}, {"release", "1"}, {"reservedComment", "1"},
          {"firstClassPath", p.tmp.path + "src/"}}},
        {";outalllib=true;oskel=false", {{"release", "0"}, {"useOskel", "0"}}},
        {";oskel=false;outalllib=true", {{"release", "0"}}},
        {";msgbox=truex", {{"useMsgBox", "1"}}},
        {";Msgbox=true", {{"useMsgBox", "0"}}},
        {";starthtml=play.html;WXApp=cv1;ShowFileIndex=true;enableDic=false;onlyquorplayer=true",
         {{"startHtml", "play.html"}, {"wxApp", "cv1"}, {"showFileIndex", "1"}, {"enableDic", "0"},
          {"onlyPlayer", "1"}}},
        {";PostBuildCommand=make all;out=game.js",
         {{"postBuildCommand", "make all"}, {"outFile", "game.js"}, {"outputName", p.tmp.path + "/game.js"}}},
        {";out=/abs/out.js", {{"outputName", "/abs/out.js"}}},
        {";out=", {{"outFile", ""}, {"outputName", "game"}}},
        {";oskellib=mylibs", {{"oskel", install + "mylibs/oskel/src/"}, {"firstClassPath", install + "mylibs/oskel/src/"}}},
        {";oskellib=\\mylibs", {{"oskel", install + "mylibs/oskel/src/"}}},
        {";oskellib=", {{"oskel", oskel}}},
        {";outquor=true", {{"outEngineLib", "1"}}},
    };
    for (const auto& c : cases) {
        // The request is one string, the project path followed directly by the options, for
        // example "game.json;ts=true;". That is why the rows begin with a semicolon.
        RunResult r = isolated([&] { return settingsAfterRead(p.file + c.options, nullptr); });
        // A failed run leaves no report worth comparing, so this ends the test at that row instead
        // of listing a mismatch for every field.
        ASSERT_EQ(r.status, 0) << c.options << "\n" << r.out << r.err;
        for (const auto& w : c.want) EXPECT_EQ(field(r.report, w.first), w.second) << c.options << " " << w.first;
        // The quick-compile message appears only when the request carries options, so the row with
        // an empty string must not print it.
        EXPECT_EQ(contains(r.out, "Quick Compile: "), !c.options.empty()) << c.options;
    }
}

TEST(OptRead, MessagesInOrder) {
    Project p;
    RunResult r = isolated(
        [&] { return settingsAfterRead(p.file + ";onlyquorplayer=true;PostBuildCommand=cp a b;quickcompiletest=true", nullptr); });
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t player = r.out.find("Only run in Quor.Player;\r\n");
    const size_t post = r.out.find("\r\nPost build command:cp a b\r\n");
    const size_t quick = r.out.find("Quick Compile: true\n");
    const size_t project = r.out.find("Project file: " + p.file + ".\n");
    const size_t main = r.out.find("Main Class: " + p.tmp.path + "src/Main.as\n");
    // Checking the last message is enough. find() returns npos, the largest size_t, for a message
    // that was not printed, so an absent earlier one would fail its "less than" check below.
    ASSERT_NE(main, std::string::npos) << r.out;
    EXPECT_LT(player, post);
    EXPECT_LT(post, quick);
    EXPECT_LT(quick, project);
    EXPECT_LT(project, main);
}

// Repeated slashes and "." parts are removed, backslashes become slashes and a closing slash is
// added. A path that does not start with "/" is taken from the installation folder, and that
// includes "\\mylib\\src".
TEST(OptRead, LibraryFolderArgument) {
    Project p;
    const std::string install = xfilemethod::getBinPath();
    struct Case {
        const char* library;
        std::string want;
    } cases[] = {
        {"/opt//oskel/./src", "/opt/oskel/src/"},
        {"/opt/oskel/src/", "/opt/oskel/src/"},
        {"mylib/src", install + "mylib/src/"},
        {"\\mylib\\src", install + "mylib/src/"},
        {"", install + "libs/oskel/src/"},  // an empty argument is none
    };
    for (const auto& c : cases) {
        // The request always names another library through oskellib, so each row also shows that a
        // non-empty argument takes precedence over the option.
        RunResult r = isolated([&] { return settingsAfterRead(p.file + ";oskellib=other", c.library); });
        ASSERT_EQ(r.status, 0) << r.err;
        // The first character is zero only for the empty argument. In that case the oskellib
        // option decides, which gives "other/oskel/src/" under the installation folder.
        const std::string want = *c.library ? c.want : install + "other/oskel/src/";
        EXPECT_EQ(field(r.report, "oskel"), want) << c.library;
        EXPECT_EQ(field(r.report, "firstClassPath"), want) << c.library;
    }
}

TEST(OptRead, RelativeProjectPathIsTakenFromTheInstallationFolder) {
    Project p;
    // The temp project, written relative to the installation folder.
    std::string install = xfilemethod::getBinPath();
    std::string up;
    // Starting at 1 skips the leading slash, so each slash found closes one folder. For "/opt/x/"
    // that makes two steps up, "../../", which is the root. Dropping the first slash of the
    // project path then lets the two parts join.
    for (size_t i = 1; i < install.size(); ++i)
        if (install[i] == '/') up += "../";
    const std::string relative = up + p.file.substr(1);
    RunResult r = support::runCompiler({relative});
    // The message repeats the path as it was given, while the document class below is reported by
    // its resolved path. The pair shows that the relative form was followed to the right folder.
    EXPECT_TRUE(contains(r.out, "Project file: " + relative + ".\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "Main Class: " + p.tmp.path + "src/Main.as\n")) << r.out << r.err;
    EXPECT_FALSE(contains(r.out, "cwd:")) << r.out;
}

// The report holds three digits: release after read(), then release and debug after the directive.
// Here oskel=false starts the run in release, so the first is 1; the debug directive then turns
// release off and debug on, giving "101".
TEST(OptRead, DirectiveOverridesTheStartingBuildMode) {
    Project p;
    p.tmp.write("src/Main.as", "/**[COMPILER OPTIONS:debug]*/\npackage { public class Main {} }\n");
    RunResult r = isolated([&] {
        _ompilerOptions_.read((p.file + ";oskel=false").c_str(), nullptr);
        std::string before = yes(__ISRELEASE__);
        // This must follow read(), which finds the document class file whose directive is examined
        // here.
        _ompilerOptions_.readCompilerOptions();
        return before + yes(__ISRELEASE__) + yes(__ISDEBUG__);
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.report, "101");
}
