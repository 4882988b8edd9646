// Flash Builder projects: the reader, the workspace folder behind
// "${DOCUMENTS}", unusable project files, and whole builds run under Node.js.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "support/options.h"
#include "xfilemethod.h"

using namespace opt_test;

namespace {

// What a test can vary in a project file; the defaults describe an ordinary project with its
// sources in src. The values go into XML attributes as they are, so a test that needs a special
// character has to write it as a reference, such as "&#xA;" for a line break.
struct FbProject {
    std::string version = "11";
    std::string mainApplicationPath = "Main.as";
    std::string sourceFolderPath = "src";
    std::string outputFolderPath = "bin-debug";
    std::string outputFolderLocation;  // empty: not written
    std::string arguments = "-locale en_US";
    std::vector<std::string> sourcePaths;
};

// A project file laid out the way the editor writes it.
std::string fbProject(const FbProject& p) {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    x += "<actionScriptProperties analytics=\"false\" mainApplicationPath=\"" + p.mainApplicationPath +
         "\" projectUUID=\"0c5e\" version=\"" + p.version + "\">\n";
    x += "  <compiler additionalCompilerArguments=\"" + p.arguments +
         "\" autoRSLOrdering=\"true\" copyDependentFiles=\"true\" ";
    // Left out when empty, so that a test can tell a missing attribute from one with a value;
    // outputFolderPath, by contrast, is written even when it is empty.
    if (!p.outputFolderLocation.empty()) x += "outputFolderLocation=\"" + p.outputFolderLocation + "\" ";
    x += "outputFolderPath=\"" + p.outputFolderPath + "\" sourceFolderPath=\"" + p.sourceFolderPath +
         "\" strict=\"true\" warn=\"true\">\n";
    x += "    <compilerSourcePath>\n";
    // An empty path still gets its entry, with path="", because the reader gives that entry a
    // meaning of its own.
    for (const auto& s : p.sourcePaths)
        x += "      <compilerSourcePathEntry kind=\"1\" linkType=\"1\" path=\"" + s + "\"/>\n";
    x += "    </compilerSourcePath>\n";
    // Fixed library entries with path attributes of their own, one of them empty and one with a
    // variable. None of them may turn up among the class paths.
    x += "    <libraryPath defaultLinkType=\"0\">\n      <libraryPathEntry kind=\"4\" path=\"\">\n"
         "        <excludedEntries>\n"
         "          <libraryPathEntry kind=\"3\" linkType=\"1\" path=\"${PROJECT_FRAMEWORKS}/libs/flex.swc\"/>\n"
         "        </excludedEntries>\n      </libraryPathEntry>\n"
         "      <libraryPathEntry kind=\"1\" linkType=\"1\" path=\"libs\"/>\n    </libraryPath>\n";
    x += "    <sourceAttachmentPath/>\n  </compiler>\n";
    x += "  <applications>\n    <application path=\"" + p.mainApplicationPath + "\"/>\n  </applications>\n";
    x += "  <modules/>\n  <buildCSSFiles/>\n</actionScriptProperties>\n";
    return x;
}

const char* const kPrefs = "configuration/.settings/org.eclipse.ui.ide.prefs";

// Makes home name workspace as the latest workspace of the release
// ("4.5", "4.6" or "4.7").
void addWorkspace(const TempFolder& home, const std::string& release, const std::string& workspace) {
    // The doubled backslash puts a backslash and the letter n into the file, not a line break:
    // with "/ws" the line reads RECENT_WORKSPACES=/ws\n/older. The reader has to stop at that mark
    // and take the first entry; "/older" is there to be noticed if it does not.
    home.write("Documents/Adobe Flash Builder " + release + "/cascaded/x/" + kPrefs,
               "MAX_RECENT_WORKSPACES=5\nRECENT_WORKSPACES=" + workspace + "\\n/older\nSHOW=true\n");
}

// The reader's results for request with HOME set to home.
std::string readerResults(const std::string& request, const std::string& home) {
    // This changes the environment of the running process, and the reader may end that process on
    // an error, so the tests call it inside isolated().
    setenv("HOME", home.c_str(), 1);
    // The qualifier is needed: the two-argument function of the same name in this namespace hides
    // the one in opt_test.
    return opt_test::readerResults(request);
}

}  // namespace

TEST(FB, ReadsTheProject) {
    TempFolder root;  // the project and a folder beside it
    TempFolder home;
    TempFolder workspace;
    TempFolder outside;
    root.write("game/src/Main.as", "package { public class Main {} }");
    // The workspace is named without its closing slash, and the class path expected below still
    // has exactly one slash between it and lib/src.
    addWorkspace(home, "4.7", workspace.path.substr(0, workspace.path.size() - 1));
    outside.write("ui/module.txt", "module \"ui\"\n");
    const std::string oskel = xfilemethod::getBinPath() + "libs/oskel/src/";
    FbProject p;
    // Two spellings of the define argument, parted by a character reference that an XML reader
    // turns into a line break. Both have to be recognised, and the line break has to separate
    // arguments as a blank does.
    p.arguments = "-locale en_US -define=CONFIG::debug,true&#xA;-define+=CONFIG::mobile,false";
    // One entry of each kind: below the workspace, beside the project's folder, relative to the
    // project, absolute, the library folder itself and an empty path.
    p.sourcePaths = {
        "${DOCUMENTS}/lib/src", "${PARENT-1-PROJECT_LOC}/shared/src", "libs/local", outside.path + "ui", oskel, ""};
    const std::string file = root.write("game/.actionScriptProperties", fbProject(p));
    RunResult r = isolated([&] {
        const std::string report = readerResults(file, home.path);
        // moduleOf is asked in the same isolated run as the reader, because it answers from what
        // the reader has just stored.
        return report + "module=" + moduleOf(outside.path + "ui/A.as") + "\n";
    });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string game = root.path + "game/";
    EXPECT_EQ(field(r.report, "fd"), "0");
    EXPECT_EQ(field(r.report, "outputName"), "Main");
    EXPECT_EQ(field(r.report, "outputDir"), game + "bin-debug/h5/");
    EXPECT_EQ(field(r.report, "projectDir"), root.path + "game");
    EXPECT_EQ(field(r.report, "mainClassFile"), game + "src/Main.as");
    // The library folder first and once, then the source folder, then the
    // source paths in order (an empty path is the project folder).
    EXPECT_EQ(field(r.report, "classPaths"), oskel + "|" + game + "src/|" + workspace.path + "lib/src/|" + root.path +
                                                 "shared/src/|" + game + "libs/local/|" + outside.path + "ui/|" + game +
                                                 "|");
    // Only the Oskel exclusion: Flash Builder projects keep Ulmet.
    EXPECT_EQ(field(r.report, "excludePaths"), oskel + "oskel/quor/driver/flash/|");
    // The comma between name and value comes out as a colon: "CONFIG::debug,true" becomes
    // "CONFIG::debug:true".
    EXPECT_EQ(field(r.report, "defines"), "CONFIG::debug:true|CONFIG::mobile:false|");
    // module.txt numbers the module by the source path's position.
    EXPECT_EQ(field(r.report, "module"), "ui.js:103");
    EXPECT_TRUE(contains(r.out, "Main Class: " + game + "src/Main.as\n")) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(FB, OutputFolder) {
    TempFolder home;
    TempFolder workspace;
    // The folder ws is never created; the output path is worked out from the text of the
    // preferences alone.
    addWorkspace(home, "4.7", workspace.path + "ws");
    const struct {
        const char* location;
        const char* path;
        const char* options;
        std::string want;  // "P/" stands for the project folder, "W/" for the workspace
    } cases[] = {
        {"", "bin-debug", "", "P/bin-debug/h5/"},
        {"", "bin-debug", ";subpath=web", "P/bin-debug/web/"},
        {"", "../out", "", "P/../out/h5/"},
        // neither attribute: the project folder and the sub-path
        {"", "", "", "P/h5/"},
        // an absolute path is taken as it is
        {"", "/srv/www//game", ";subpath=web", "/srv/www/game/"},
        // a location wins over the path; one character is no location
        {"x", "bin", "", "P/bin/h5/"},
        {"out/web", "bin", "", "P/out/web/h5/"},
        {"/srv/site/", "bin", "", "/srv/site/h5/"},
        {"DOCUMENTS/site/www", "bin", ";subpath=m", "W/ws/site/www/m/"},
    };
    // Each row gets a fresh project and an isolated run, so that nothing found for one row can
    // serve the next. As an example, path "bin-debug" with ";subpath=web" gives P/bin-debug/web/:
    // the option takes the place of h5, it is not added below it.
    for (const auto& c : cases) {
        TempFolder proj;
        proj.write("src/Main.as", "class Main {}");
        FbProject p;
        p.outputFolderLocation = c.location;
        p.outputFolderPath = c.path;
        const std::string file = proj.write(".actionScriptProperties", fbProject(p));
        RunResult r = isolated([&] { return readerResults(file + ";oskel=false" + c.options, home.path); });
        ASSERT_EQ(r.status, 0) << c.location << c.path << "\n" << r.out << r.err;
        // The short forms are expanded in a copy. "P/" goes through getFile_Path, because one row
        // contains "..", while "W/" is plain joining; a row with neither prefix, such as
        // /srv/site/h5/, is compared as it stands.
        std::string want = c.want;
        if (want.compare(0, 2, "P/") == 0)
            want = xfilemethod::getFile_Path((proj.path + want.substr(2)).c_str(), false);
        if (want.compare(0, 2, "W/") == 0) want = workspace.path + want.substr(2);
        EXPECT_EQ(field(r.report, "outputDir"), want) << c.location << " " << c.path;
    }
}

// Every row sets up a home folder with preferences for some releases and asks which workspace a
// project of the given version is matched with.
TEST(FB, WorkspaceFolderByProjectVersion) {
    const struct {
        const char* version;
        // v45exists tells whether the folder that the 4.5 preferences name is really there; it has
        // no effect when v45 is false.
        bool v45, v45exists, v46, v47;
        const char* want;  // the release whose workspace is taken, "missing" or ""
    } cases[] = {
        {"10", true, true, true, true, "4.5"},
        // a Flash Builder 4.5 workspace that is gone: 4.6
        {"10", true, false, true, true, "4.6"},
        {"10", false, false, true, true, "4.6"},
        // nothing better: the gone folder stays
        {"10", true, false, false, true, "missing"},
        {"11", true, true, true, true, "4.7"},
        {"12", true, true, true, true, "4.7"},
        {"", true, true, true, false, ""},
    };
    for (const auto& c : cases) {
        TempFolder home;
        TempFolder spaces;
        const std::string gone = spaces.path + "gone";
        // With v45exists false the preferences name a folder that was never made. In the second
        // row this makes the reader pass over 4.5 and take 4.6; in the fourth there is no 4.6, and
        // the version 10 project keeps the missing folder although a 4.7 workspace exists.
        if (c.v45) addWorkspace(home, "4.5", c.v45exists ? spaces.mkdir("4.5") : gone);
        if (c.v46) addWorkspace(home, "4.6", spaces.mkdir("4.6"));
        if (c.v47) addWorkspace(home, "4.7", spaces.mkdir("4.7"));
        std::string project = "<actionScriptProperties version=\"" + std::string(c.version) + "\">";
        // DOCUMENTSPATH is a global that keeps the first folder found, so each row needs its own
        // isolated run; otherwise the first row's answer would be returned for all of them.
        RunResult r = isolated([&] {
            setenv("HOME", home.path.c_str(), 1);
            readDOCUMENTSPATH(project);
            return DOCUMENTSPATH;
        });
        // Three cases: "missing" stands for the folder that is gone, a release such as "4.6" for
        // that folder under spaces with a closing slash, and an empty string for no workspace at
        // all.
        const std::string want = std::string(c.want) == "missing" ? gone : *c.want ? spaces.path + c.want + "/" : "";
        EXPECT_EQ(r.report, want) << c.version << " " << c.v45 << c.v45exists << c.v46 << c.v47;
    }

    // Once found, the folder is kept for the run.
    TempFolder home;
    addWorkspace(home, "4.7", "/first");
    std::string project = "<actionScriptProperties version=\"12\">";
    // Both calls must be in one isolated run, since the kept value lives in that process. The
    // preferences change between them, so a second reading of the file would give "/second".
    RunResult r = isolated([&] {
        setenv("HOME", home.path.c_str(), 1);
        readDOCUMENTSPATH(project);
        addWorkspace(home, "4.7", "/second");
        readDOCUMENTSPATH(project);
        return DOCUMENTSPATH;
    });
    EXPECT_EQ(r.report, "/first");
}

TEST(FB, ClassPathInAnUnknownWorkspaceFailsTheBuild) {
    // Unresolved, "${DOCUMENTS}/" would be the machine's root folder: the
    // build stops before any folder is walked.
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"${DOCUMENTS}/", "Flash Builder workspace folder not found for the class path ${DOCUMENTS}/"},
        {"${DOCUMENTS}/lib", "Flash Builder workspace folder not found for the class path ${DOCUMENTS}/lib"},
        {"${FRAMEWORKS}/src", "unknown path variable in the class path ${FRAMEWORKS}/src"},
    };
    for (const auto& c : cases) {
        TempFolder proj;
        TempFolder home;  // no Flash Builder preferences
        proj.write("src/Main.as", "package { public class Main { public function Main() { trace(1); } } }");
        FbProject p;
        // A path that needs no variable comes first, so the error must arise from the second entry
        // and name it as it is written in the project, not a half-resolved form.
        p.sourcePaths = {"libs/local", c.path};
        const std::string file = proj.write(".actionScriptProperties", fbProject(p));
        // The real program is run here, so HOME is set for that one command in the shell; the
        // quotes keep the folder's name in one piece.
        const RunResult r = support::runCompiler({file + ";oskel=false"}, {}, "HOME=" + quote(home.path) + " ");
        EXPECT_EQ(r.status, 1) << c.path << r.out << r.err;
        EXPECT_TRUE(contains(r.err, file + "(0): Error: Read FB Project error: " + c.message)) << r.err;
        EXPECT_TRUE(contains(r.out, "Build failed.")) << r.out;
        // That the output folder does not exist shows that the build stopped before it wrote
        // anything.
        EXPECT_FALSE(xfilemethod::pathExist((proj.path + "bin-debug").c_str())) << c.path;
    }
}

TEST(FB, OutputInAnUnknownWorkspaceFailsTheBuild) {
    TempFolder proj;
    TempFolder home;  // no Flash Builder preferences
    proj.write("src/Main.as", "class Main {}");
    FbProject p;
    // In a location the workspace is written as a leading DOCUMENTS without the "${ }" of a class
    // path, and it has to be resolved in the same way.
    p.outputFolderLocation = "DOCUMENTS/site/www";
    const std::string file = proj.write(".actionScriptProperties", fbProject(p));
    RunResult r = isolated([&] { return readerResults(file + ";oskel=false", home.path); });
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    // Compared as a whole and not searched, so a second message or a further line on the error
    // stream also fails the test.
    EXPECT_EQ(r.err, file + "(0): Error: Read FB Project error: Flash Builder workspace folder not found for the "
                            "output folder DOCUMENTS/site/www\n");
    EXPECT_NE(r.out.find("Build failed."), std::string::npos) << r.out;
}

TEST(FB, OutFileAndPlayerOnlyExclusions) {
    TempFolder proj;
    proj.write("src/Main.as", "class Main {}");
    const std::string file = proj.write(".actionScriptProperties", fbProject(FbProject()));
    // The project folder serves as HOME; it holds no preferences, and this project refers to no
    // workspace.
    RunResult r = isolated([&] { return readerResults(file + ";out=game.js;onlyquorplayer=true", proj.path); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(field(r.report, "outputName"), proj.path + "/game.js");
    const std::string oskel = xfilemethod::getBinPath() + "libs/oskel/src/";
    // The first folder is excluded for a plain Flash Builder project too; the option
    // onlyquorplayer=true adds the other three after it, in this order.
    EXPECT_EQ(field(r.report, "excludePaths"), oskel + "oskel/quor/driver/flash/|" + oskel +
                                                   "oskel/quor/display/unit/|" + oskel + "oskel/display/plug/|" +
                                                   oskel + "oskel/display/unit/|");
}

TEST(FB, UnusableProjectFiles) {
    // Everything but the main application stays in place, so the file is well formed and the build
    // gets as far as looking for a document class.
    FbProject noMain;
    noMain.mainApplicationPath = "";
    const struct {
        const char* text;  // null: no file
        int status;
        const char* message;
    } cases[] = {
        {nullptr, 1, "Error: Project file not found"},
        {"", 1, "Error: Read FB Project error: the project file is empty or unreadable"},
        {"<actionScriptProperties/>", 1, "Error: Read FB Project error: no actionScriptProperties element"},
        {"<project version=\"2\"><compileTargets/></project>", 1, "no actionScriptProperties element"},
        {"\x01\x02garbage\xFF", 1, "no actionScriptProperties element"},
        // a project without a main application has no document class
        {"", 5, "Error: No Document Class"},
    };
    for (const auto& c : cases) {
        TempFolder proj;
        proj.write("src/Main.as", "class Main {}");
        const std::string file = proj.path + ".actionScriptProperties";
        std::string text = c.text ? c.text : "";
        // Status 5 marks the row whose text is made at run time and so cannot stand in the table.
        // The other row with an empty text has status 1 and really writes an empty file.
        if (c.status == 5) text = fbProject(noMain);
        // Only the row with a null text gets past this without a file being written, which is how
        // the missing project is tried.
        if (c.text || c.status == 5) proj.write(".actionScriptProperties", text);
        RunResult r = support::runCompiler({file + ";oskel=false"});
        EXPECT_EQ(r.status, c.status) << text << "\n" << r.out << r.err;
        EXPECT_TRUE(contains(r.err, c.message)) << text << "\n" << r.err;
        // "Build failed." has 13 characters and has to be the very end of the output. The size is
        // tested first because substr throws when it starts beyond the end, as the subtraction
        // would make it do for a shorter text.
        EXPECT_TRUE(r.out.size() >= 13 && r.out.substr(r.out.size() - 13) == "Build failed.") << r.out;
        EXPECT_FALSE(contains(r.out, "Main Class:")) << text;
    }
    // A folder in place of the project file.
    TempFolder proj;
    // A folder can be found under the name but not read as a file, so a check that the path exists
    // is not enough to catch it.
    proj.mkdir(".actionScriptProperties");
    RunResult r = support::runCompiler({proj.path + ".actionScriptProperties;oskel=false"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
}

TEST(FB, WorkspaceProjectRunsUnderNode) {
    TempFolder root;
    TempFolder home;
    TempFolder workspace;
    addWorkspace(home, "4.7", workspace.path);
    // Main depends on all three sources of settings at once: the defines choose which trace is
    // kept, Helper comes from the workspace and Shared from the folder beside the project.
    root.write("game/src/Main.as",
               "package {\n\timport util.Helper;\n\tpublic class Main {\n\t\tpublic function Main() {\n"
               "\t\t\tCONFIG::debug {\n\t\t\t\ttrace(\"debug\");\n\t\t\t}\n"
               "\t\t\tCONFIG::release {\n\t\t\t\ttrace(\"release\");\n\t\t\t}\n"
               "\t\t\ttrace(new Helper().name() + \" \" + Shared.WORD);\n\t\t}\n\t}\n}\n");
    workspace.write("lib/src/util/Helper.as",
                    "package util {\n\tpublic class Helper {\n"
                    "\t\tpublic function name():String { return \"workspace\"; }\n\t}\n}\n");
    root.write("shared/src/Shared.as",
               "package {\n\tpublic class Shared {\n"
               "\t\tpublic static const WORD:String = \"beside\";\n\t}\n}\n");
    FbProject p;
    p.version = "12";
    p.outputFolderPath = "bin-release";
    // One define is true and the other false, so the output shows both that a block is kept and
    // that one is dropped.
    p.arguments = "-define=CONFIG::debug,true -define=CONFIG::release,false";
    p.sourcePaths = {"${DOCUMENTS}/lib/src", "${PARENT-1-PROJECT_LOC}/shared/src"};
    const std::string file = root.write("game/.actionScriptProperties", fbProject(p));
    const RunResult r = support::runCompiler({file + ";oskel=false"}, {}, "HOME=" + quote(home.path) + " ");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "Build success.")) << r.out;
    // The script is named after the main application, Main, and lies in h5 below the output folder
    // given in the project.
    const std::string script = root.path + "game/bin-release/h5/Main.max.js";
    EXPECT_TRUE(fs::exists(root.path + "game/bin-release/h5/index.html"));
    const std::string out = support::runModule(script);
    // The skip comes only now, so that the build and its files are checked on machines without
    // Node.js as well.
    if (out == "<no node>") GTEST_SKIP() << "Node.js is not installed";
    // The line "release" must be missing, and the second line joins the word from the workspace
    // with the one from the shared folder.
    EXPECT_EQ(out, "debug\nworkspace beside\n");
}
