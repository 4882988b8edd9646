// Project files: the XML attribute reader, the FlashDevelop and JSON readers
// and their class-path rules, and the statuses of unusable project files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "diagnostics.h"
#include "support/options.h"
#include "xfilemethod.h"

using namespace opt_test;

TEST(ProjXml, FirstAttributeOfTagOrSubtag) {
    // The subtag counts only between the start tag and the closing tag of tag. A null subtag reads
    // the attribute from the start tag of tag itself. Whatever cannot be found gives an empty
    // string, never an error.
    struct Case {
        const char* text;
        const char* tag;
        const char* subtag;
        const char* attribute;
        const char* want;
    } cases[] = {
        {"<compileTargets><compile path=\"src\\Main.as\" /></compileTargets>", "compileTargets", "compile", "path",
         "src\\Main.as"},
        {"<compileTargets>\n  <compile path='src/Main.as'/>\n</compileTargets>", "compileTargets", "compile", "path",
         "src/Main.as"},
        // a quote of the other kind inside the value is dropped
        {"<t><s a=\"x'y\"/></t>", "t", "s", "a", "xy"},
        // entities stay as written
        {"<t><s a=\"a&amp;b\"/></t>", "t", "s", "a", "a&amp;b"},
        // the first element that has the attribute
        {"<build><option x=\"1\" /><option additional=\"-define=A,1\" /></build>", "build", "option", "additional",
         "-define=A,1"},
        // the tag with attributes of its own
        {"<output kind=\"swf\"><movie width=\"800\" /></output>", "output", "movie", "width", "800"},
        // subtags after the closing tag do not count; no closing tag, nothing
        {"<t></t><s a=\"1\"/>", "t", "s", "a", ""},
        {"<t><s a=\"1\"/>", "t", "s", "a", ""},
        {"<x><s a=\"1\"/></x>", "t", "s", "a", ""},
        // the element ends before its closing quote
        {"<t><s a=\"1/><s a=\"2\"/></t>", "t", "s", "a", ""},
        // without a subtag: the attribute of the tag's own start tag
        {"<actionScriptProperties mainApplicationPath=\"Game.as\" version=\"3\">", "actionScriptProperties", nullptr,
         "mainApplicationPath", "Game.as"},
        {"<t a=\"1\"><s a=\"2\"/></t>", "t", nullptr, "a", "1"},
        {"<t><s a=\"2\"/></t>", "t", nullptr, "a", ""},
        {"", "t", "s", "a", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // With a null list the reader returns the first value that it finds.
        EXPECT_EQ(readFromeXML(text, c.tag, c.subtag, c.attribute, nullptr), c.want) << c.text;
    }
}

TEST(ProjXml, AllValuesInDocumentOrder) {
    struct Case {
        const char* text;
        // An element without the attribute adds nothing, but an empty attribute adds an empty
        // value, so the first case ends with "".
        std::vector<std::string> want;
    } cases[] = {
        {"<classpaths>\n<class path=\"src\" />\n<class path='lib' />\n<class other=\"x\" />\n<class path=\"\" />\n"
         "</classpaths>",
         {"src", "lib", ""}},
        // an element closed by a separate tag reaches to the next "/>"
        {"<classpaths><class path=\"a\"></class><class path=\"b\"/><class path=\"c\"/></classpaths>", {"a", "c"}},
        // an unterminated value ends the list
        {"<classpaths><class path=\"a\"/><class path=\"b/></classpaths>", {"a"}},
        {"<classpaths><class path=\"a\"", {}},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        std::vector<std::string> values;
        // With a list the values go there, and the return value stays empty.
        EXPECT_EQ(readFromeXML(text, "classpaths", "class", "path", &values), "") << c.text;
        EXPECT_EQ(values, c.want) << c.text;
    }
}

namespace {

// The values go into the XML as they are, without escaping. A caller can thus pass "&#xA;" to put
// a line break into the arguments, and movie has to be complete lines of XML.
std::string fdProject(const std::string& compile, const std::vector<std::string>& classPaths,
                      const std::string& additional = "", const std::string& movie = "") {
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project version=\"2\">\n";
    // The first movie element has no width, so a width passed in movie stands in a later element
    // and the reader has to look past the first. The two option elements below are laid out the
    // same way.
    x += "  <output>\n    <movie outputType=\"Application\" />\n" + movie + "  </output>\n";
    x += "  <classpaths>\n";
    for (const auto& c : classPaths) x += "    <class path=\"" + c + "\" />\n";
    x += "  </classpaths>\n";
    x += "  <build>\n    <option accessible=\"False\" />\n    <option additional=\"" + additional + "\" />\n  </build>\n";
    x += "  <compileTargets>\n    <compile path=\"" + compile + "\" />\n  </compileTargets>\n</project>\n";
    return x;
}

}  // namespace

TEST(ProjFD, ReadsTheProject) {
    TempFolder tmp;
    TempFolder outside;
    tmp.write("src/Main.as", "package { public class Main {} }");
    // The library folder is listed last in the project and has to come out first.
    const std::string oskel = xfilemethod::getBinPath() + "libs/oskel/src/";
    // "lib/../more" must be reduced to "more/", and the absolute folder outside the project has to
    // stay absolute. The backslash in the name of the main class becomes a slash.
    const std::string file = tmp.write(
        "game.as3proj",
        fdProject("src\\Main.as", {"src", "x", "lib/../more", outside.path + "shared", oskel},
                  "-define+=CONFIG::debug,true&#xA;-define+=CONFIG::release,false&#xA;-default-size 1024 768",
                  "    <movie width=\"800\" />\n"));
    // The reader fills global options, so the lambda returns the values as one text, which arrives
    // in r.report.
    RunResult r = isolated([&] { return readerResults(file); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(field(r.report, "fd"), "1");
    EXPECT_EQ(field(r.report, "outputName"), "game");
    EXPECT_EQ(field(r.report, "outputDir"), tmp.path + "bin/h5/");
    // The project folder is kept without the slash in which tmp.path ends.
    EXPECT_EQ(field(r.report, "projectDir"), tmp.path.substr(0, tmp.path.size() - 1));
    EXPECT_EQ(field(r.report, "mainClassFile"), tmp.path + "src/Main.as");
    // The library folder comes first and only once; a one-letter value is skipped.
    EXPECT_EQ(field(r.report, "classPaths"),
              oskel + "|" + tmp.path + "src/|" + tmp.path + "more/|" + outside.path + "shared/|");
    // The folder under libs/ulmet is excluded although the project does not list that library.
    EXPECT_EQ(field(r.report, "excludePaths"),
              oskel + "oskel/quor/driver/flash/|" + xfilemethod::getBinPath() + "libs/ulmet/src/ulmet/driver/flash/|");
    // The movie width wins over the argument; the height comes from it.
    EXPECT_EQ(field(r.report, "size"), "800x768");
    EXPECT_EQ(field(r.report, "defines"), "CONFIG::debug:true|CONFIG::release:false|");
    EXPECT_TRUE(contains(r.out, "Main Class: " + tmp.path + "src/Main.as\n")) << r.out;
}

TEST(ProjFD, CompilerConstantsAndArgumentsDefine) {
    TempFolder tmp;
    tmp.write("src/Main.as", "package { public class Main {} }");
    std::string project = fdProject("src\\Main.as", {"src"}, "-define=CONFIG::release,true");
    // Replacing zero characters inserts the option in front of the closing tag, next to the
    // additional option that is already there.
    project.replace(project.find("</build>"), 0,
                    "    <option compilerConstants=\"CONFIG::debug,true&#xA;CONFIG::release,false\" />\n  ");
    const std::string file = tmp.write("game.as3proj", project);
    RunResult r = isolated([&] { return readerResults(file); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The extra arguments come after the constants and win.
    EXPECT_EQ(field(r.report, "defines"), "CONFIG::debug:true|CONFIG::release:true|");
}

TEST(ProjFD, OutputNameAndPlayerOnlyExclusions) {
    TempFolder tmp;
    tmp.write("Main.as", "class Main {}");
    const std::string file = tmp.write("p.as3proj", fdProject("Main.as", {}));
    // Options follow the project path after semicolons, in the form used on the command line.
    RunResult r = isolated([&] { return readerResults(file + ";out=game.js;onlyquorplayer=true"); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // A relative ";out=" name lies in the project folder.
    EXPECT_EQ(field(r.report, "outputName"), tmp.path + "/game.js");
    const std::string oskel = xfilemethod::getBinPath() + "libs/oskel/src/";
    const std::string excludes = field(r.report, "excludePaths");
    // These folders are excluded because of onlyquorplayer=true.
    for (const char* sub : {"oskel/quor/display/unit/", "oskel/display/plug/", "oskel/display/unit/"})
        EXPECT_TRUE(contains(excludes, oskel + sub + "|")) << excludes;
}

TEST(ProjJSON, ReadsTheProject) {
    TempFolder tmp;
    tmp.write("src/Main.as", "package { public class Main {} }");
    // The first entry of files is the main class. In source-path the number 7 and the one-letter
    // "y" are skipped, and the double slash in "/abs//lib/" is reduced to one. That folder does
    // not exist, which does not keep it off the list.
    const std::string file = tmp.write(
        "app.json",
        R"({"files":["src/Main.as","src/Other.as"],"other":1,)"
        R"("compilerOptions":{"source-path":["src","/abs//lib/",7,"y"]}})");
    RunResult r = isolated([&] { return readerResults(file + ";oskel=false"); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(field(r.report, "fd"), "0");
    EXPECT_EQ(field(r.report, "outputName"), "app");
    EXPECT_EQ(field(r.report, "outputDir"), tmp.path + "bin/h5/");
    EXPECT_EQ(field(r.report, "mainClassFile"), tmp.path + "src/Main.as");
    // With oskel=false the library folder is not put in front.
    EXPECT_EQ(field(r.report, "classPaths"), tmp.path + "src/|/abs/lib/|");
}

TEST(ProjJSON, DefinesInTheAsconfigForm) {
    TempFolder tmp;
    tmp.write("src/Main.as", "package { public class Main {} }");
    // Only an object with a name and a value defines something, so the last four entries (empty
    // name, no name, no value, a bare number) are dropped without an error. A string value keeps
    // its inner quotes, which make it a string literal.
    const std::string file = tmp.write(
        "app.json",
        R"({"files":["src/Main.as"],"compilerOptions":{"source-path":["src"],"define":[)"
        R"({"name":"CONFIG::debug","value":true},{"name":"CONFIG::level","value":3},)"
        R"({"name":"CONFIG::title","value":"\"Game\""},{"name":"","value":1},{"value":true},{"name":"N"},7]}})");
    RunResult r = isolated([&] { return readerResults(file + ";oskel=false"); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(field(r.report, "defines"), "CONFIG::debug:true|CONFIG::level:3|CONFIG::title:\"Game\"|");
}

TEST(ProjJSON, WithoutSourcePathsOrWithAnAbsoluteDocumentClass) {
    TempFolder tmp;
    // write returns the full path, so the project names its main class by an absolute path outside
    // its own folder.
    const std::string main = tmp.write("elsewhere/Main.as", "class Main {}");
    const std::string file = tmp.write("proj/app.json", "{\"files\":[\"" + main + "\"]}");
    RunResult r = isolated([&] { return readerResults(file + ";out=/x/main.js"); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The absolute path is taken as it is and not put behind the project folder, and the same goes
    // for the output name.
    EXPECT_EQ(field(r.report, "mainClassFile"), main);
    EXPECT_EQ(field(r.report, "outputName"), "/x/main.js");
    // No source-path is given, so the library folder is the only class path.
    EXPECT_EQ(field(r.report, "classPaths"), xfilemethod::getBinPath() + "libs/oskel/src/|");
}

namespace {

// The message is a part of standard error, so a case can leave out the details that the JSON
// parser adds.
struct BadProject {
    const char* name;
    const char* text;  // null: nothing is written
    const char* message;
};

}  // namespace

TEST(ProjFailures, UnusableProjectFilesEndWithStatusOne) {
    // The cases go from files that are missing or empty, through text that is not JSON, to valid
    // JSON without a usable files list. "empty.JSON" shows that capitals in the ending make no
    // difference. A missing file of an unknown kind has a message of its own.
    const BadProject cases[] = {
        {"missing.as3proj", nullptr, "Error: Read FD Project error"},
        {"empty.as3proj", "", "Error: Read FD Project error"},
        {"missing.json", nullptr, "Error: Readjson error!"},
        {"empty.JSON", "", "Error: Readjson error!"},
        {"bad.json", "{\"files\": [", "Error: Readjson error! [json.exception.parse_error"},
        {"text.json", "files: Main.as", "Error: Readjson error! "},
        {"nofiles.json", "{\"compilerOptions\":{}}", "error(0): Error: No main class file! \n"},
        {"emptyfiles.json", "{\"files\":[]}", "error(0): Error: No main class file! "},
        {"filesobject.json", "{\"files\":{\"a\":\"Main.as\"}}", "error(0): Error: No main class file! "},
        {"array.json", "[\"Main.as\"]", "error(0): Error: No main class file! "},
        {"missing.actionScriptProperties", nullptr, "Error: "},
        {"missing.txt", nullptr, "Error: Project file not found"},
        {".actionScriptProperties", "<actionScriptProperties/>", "Error: Read FB Project error"},
    };
    for (const auto& c : cases) {
        TempFolder tmp;
        // The main class exists in each case, so a failure can come only from the project file.
        tmp.write("Main.as", "class Main {}");
        const std::string path = tmp.path + c.name;
        if (c.text) tmp.write(c.name, c.text);
        RunResult r = support::runCompiler({path + ";oskel=false"});
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.out << r.err;
        EXPECT_TRUE(contains(r.err, c.message)) << c.name << "\n" << r.err;
        // "Build failed." has 13 characters and must be the very last output, with no line break
        // after it.
        EXPECT_EQ(r.out.substr(r.out.size() - 13), "Build failed.") << c.name;
        // This line is printed once a project has been read, so its absence shows that the build
        // stopped before that.
        EXPECT_FALSE(contains(r.out, "Main Class:")) << c.name;
        if (c.text) {
            EXPECT_EQ(slurp(path), c.text) << c.name;  // left as it was
        }
    }
}

TEST(ProjFailures, ProjectPathsThatNameNoFile) {
    TempFolder tmp;
    tmp.mkdir("folder.as3proj");
    const std::string fifo = tmp.path + "pipe.json";
    // Opening a pipe for reading waits until someone writes to it, and nobody does here. The
    // compiler has to look at the kind of file before it opens it, or this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A folder with the name of a project, a pipe, a path that ends in a slash, and an empty path.
    for (const std::string& path : {tmp.path + "folder.as3proj", fifo, tmp.path, std::string()}) {
        RunResult r = support::runCompiler({path});
        EXPECT_EQ(r.status, 1) << path << "\n" << r.out << r.err;
        EXPECT_TRUE(contains(r.err, "): Error: ")) << path << "\n" << r.err;
        EXPECT_TRUE(contains(r.out, "Build failed.")) << path;
    }
}

TEST(ProjFailures, AFileOfNoKnownKindIsNotRead) {
    TempFolder tmp;
    // The content would do for a FlashDevelop project, but the kind is decided by the name. A file
    // that exists is passed over with status 0 and empty options, whereas the missing.txt case
    // above is an error.
    const std::string file = tmp.write("project.txt", "<compileTargets><compile path=\"Main.as\"/></compileTargets>");
    RunResult r = isolated([&] { return readerResults(file + ";oskel=false"); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(field(r.report, "mainClassFile"), "");
    EXPECT_EQ(field(r.report, "outputDir"), "");
    EXPECT_EQ(field(r.report, "classPaths"), "");
}

TEST(ProjModules, ClassPathsOutsideTheProjectDeclareTheirModule) {
    TempFolder tmp;
    TempFolder outside;
    tmp.write("src/Main.as", "class Main {}");
    // The three files show the accepted forms: the word module with a quoted name, to which ".js"
    // is added, a bare file name, and a quoted file name. The folder "none" has no module.txt and
    // falls to the main module.
    outside.write("quoted/module.txt", "module \"name\"\n");
    outside.write("plain/module.txt", "game.js\n");
    outside.write("js/module.txt", "\"ui.js\"");
    outside.mkdir("none");
    const std::vector<std::string> paths = {"src", outside.path + "quoted", outside.path + "plain",
                                            outside.path + "js", outside.path + "none"};
    std::string classPaths;
    std::string sourcePaths;
    // Both project formats get the same folders in the same order, so the two results can be
    // compared entry by entry.
    for (const auto& p : paths) {
        classPaths += "<class path=\"" + p + "\" />";
        sourcePaths += (sourcePaths.empty() ? "\"" : ",\"") + p + "\"";
    }
    const std::string fd = tmp.write("a.as3proj", "<project><classpaths>" + classPaths +
                                                      "</classpaths><compileTargets><compile path=\"src/Main.as\" />"
                                                      "</compileTargets></project>");
    const std::string json =
        tmp.write("b.json", "{\"files\":[\"src/Main.as\"],\"compilerOptions\":{\"source-path\":[" + sourcePaths + "]}}");
    // Reads a project and asks for the module of a class in each class path. A.as is never
    // written: the folder alone decides.
    auto modules = [&](const std::string& file) {
        _ompilerOptions_.read(file.c_str(), nullptr);
        std::string r;
        for (const auto& p : paths) r += moduleOf((p[0] == '/' ? p : tmp.path + p) + "/A.as") + "|";
        return r;
    };
    RunResult r = isolated([&] { return modules(fd); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // "src" lies in the project and so belongs to the main module without a number. In this format
    // the declared modules carry -1.
    EXPECT_EQ(r.report, "main|name.js:-1|game.js:-1|ui.js:-1|main|");
    // JSON projects number the modules by the position of their class path.
    r = isolated([&] { return modules(json); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The number is 100 plus the position in source-path: "src" is at 0, so the first declared
    // module, at position 1, gets 101.
    EXPECT_EQ(r.report, "main|name.js:101|game.js:102|ui.js:103|main|");
}

TEST(ProjModules, EngineLibraryFolders) {
    TempFolder tmp;
    TempFolder outside;
    tmp.write("src/Main.as", "class Main {}");
    // One engine folder inside the project and one folder outside it without a module.txt, since
    // the two are treated differently once the library is in use.
    tmp.mkdir("libs/quor/src");
    outside.mkdir("lib");
    const std::string file = tmp.write(
        "a.as3proj", "<project><classpaths><class path=\"src\" /><class path=\"libs/quor/src\" /><class path=\"" +
                         outside.path + "lib\" /></classpaths><compileTargets><compile path=\"src/Main.as\" />"
                         "</compileTargets></project>");
    // The same project is read with different options, and the report lists four places: the
    // sources, the inner engine folder, the outer folder and the library.
    auto modules = [&](const std::string& options) {
        _ompilerOptions_.read((file + options).c_str(), nullptr);
        return moduleOf(tmp.path + "src/A.as") + "|" + moduleOf(tmp.path + "libs/quor/src/A.as") + "|" +
               moduleOf(outside.path + "lib/A.as") + "|" +
               moduleOf(_ompilerOptions_.oskelSourceDir + "oskel/A.as");
    };
    // Without the library the engine folders go to the engine module.
    RunResult r = isolated([&] { return modules(";outquor=true;oskel=false"); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.report, "main|quor.js:-1:engine|quor.js:-1:engine|main");
    EXPECT_EQ(r.err, "");
    // With it the library folder is the engine module; a folder outside the
    // project without module.txt is reported.
    r = isolated([&] { return modules(";outquor=true"); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The inner folder now counts as part of the main module, and so does the outer one. The
    // message on standard error does not change the status, which stays 0.
    EXPECT_EQ(r.report, "main|main|main|quor.js:0:engine");
    EXPECT_EQ(r.err, outside.path + "lib/(0): Error: outlsys err:true\n");
    r = isolated([&] { return modules(""); });
    // Without outquor there is no engine module, and the outer folder is not reported either.
    EXPECT_EQ(r.report, "main|main|main|main");
    EXPECT_EQ(r.err, "");
}

TEST(ProjModules, AMainModuleInModuleDefBringsTheEngineModule) {
    TempFolder tmp;
    tmp.write("src/Main.as", "class Main {}");
    // The main module takes the name "app" and comes out as js/app.js.
    tmp.write("module.def", "mainmodule \"app\" path \"src\"\n");
    const std::string file = tmp.write("a.json", "{\"files\":[\"src/Main.as\"]}");
    // A relative project path: module.def is read from the same folder as
    // the project file.
    const std::string install = xfilemethod::getBinPath();
    std::string up;
    // One "../" for each slash after the first character leads from the install folder up to the
    // root: "/a/b/" gives "../../". The file follows without its leading slash, so the result is
    // the same file by a relative path.
    for (size_t i = 1; i < install.size(); ++i)
        if (install[i] == '/') up += "../";
    // The absolute path, the relative path and the engine option have to lead to the same main
    // module.
    for (const std::string& request : {file, up + file.substr(1), file + ";outquor=true"}) {
        RunResult r = isolated([&] {
            _ompilerOptions_.read(request.c_str(), nullptr);
            return moduleOf(tmp.path + "src/A.as") + "|" + moduleOf(_ompilerOptions_.oskelSourceDir + "A.as");
        });
        ASSERT_EQ(r.status, 0) << request << "\n" << r.out << r.err;
        const bool outquor = contains(request, "outquor");
        // The engine module is there in all three runs. Its number is 0 when outquor asks for it
        // and 1 when it comes from module.def alone.
        EXPECT_EQ(r.report, std::string("js/app.js:-1|quor.js:") + (outquor ? "0" : "1") + ":engine") << request;
    }
}

namespace {

// The constructor prints "game" in any case and the other two words only where their constant is
// true, so the output shows which defines reached the compiler.
const char* const kDefinesGame =
    "package {\n"
    "\tpublic class Game {\n"
    "\t\tpublic function Game() {\n"
    "\t\t\tCONFIG::debug {\n\t\t\t\ttrace(\"debug\");\n\t\t\t}\n"
    "\t\t\tCONFIG::release {\n\t\t\t\ttrace(\"release\");\n\t\t\t}\n"
    "\t\t\ttrace(\"game\");\n"
    "\t\t}\n\t}\n}\n";

// Neither game uses this class. It reaches the script only because its folder is a class path and
// outalllib=true is set.
const char* const kHelper =
    "package {\n\tpublic class Helper {\n\t\tpublic function name():String { return \"helper\"; }\n\t}\n}\n";

}  // namespace

TEST(ProjEndToEnd, FlashDevelopProjectRunsUnderNode) {
    TempFolder tmp;
    tmp.write("src/Game.as", kDefinesGame);
    tmp.write("lib/Helper.as", kHelper);
    // Defines after other arguments and on lines of their own, as written
    // by the editor.
    const std::string file = tmp.write(
        "game.as3proj",
        fdProject("src\\Game.as", {"src", "lib"},
                  "-locale en_US -define=CONFIG::debug,true&#xA;-define+=CONFIG::release,false"));
    // subpath=web takes the place of the usual h5 in the output folder.
    RunResult r = support::runCompiler({file + ";oskel=false;outalllib=true;subpath=web"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string script = tmp.path + "bin/web/game.max.js";
    // This is checked before Node.js is needed, so it also counts on machines without it.
    EXPECT_TRUE(contains(slurp(script), "function Helper(")) << "the second class path is compiled";
    const std::string out = support::runModule(script);
    // runModule reports a missing Node.js by this text instead of failing.
    if (out == "<no node>") GTEST_SKIP() << "Node.js is not installed";
    // "release" is missing since its constant is false; its block must not be compiled in as live
    // code.
    EXPECT_EQ(out, "debug\ngame\n");
}

TEST(ProjEndToEnd, JsonProjectRunsUnderNode) {
    TempFolder tmp;
    TempFolder outside;
    tmp.write("src/Game.as", "package {\n\tpublic class Game {\n\t\tpublic function Game() {\n"
                             "\t\t\ttrace(\"json game\");\n\t\t}\n\t}\n}\n");
    outside.write("shared/Helper.as", kHelper);
    const std::string file = tmp.write("app.json", "{\"files\":[\"src/Game.as\"],\"compilerOptions\":"
                                                   "{\"source-path\":[\"src\",\"" + outside.path + "shared\"]}}");
    // The outer folder has no module.txt, so its class belongs to the main module and has to
    // appear in app.max.js.
    RunResult r = support::runCompiler({file + ";oskel=false;outalllib=true"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string script = tmp.path + "bin/h5/app.max.js";
    EXPECT_TRUE(contains(slurp(script), "function Helper(")) << "the class path outside the project is compiled";
    const std::string out = support::runModule(script);
    if (out == "<no node>") GTEST_SKIP() << "Node.js is not installed";
    EXPECT_EQ(out, "json game\n");
}
