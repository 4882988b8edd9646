// Whole builds: small projects compiled by the built compiler, checked
// through the files it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/support.h"

namespace {

namespace fs = std::filesystem;

using support::RunResult;
using support::slurp;

// The size test comes first because the subtraction would wrap around for a text shorter than the
// tail. The macros below use this to require that nothing is printed after the closing message.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The paths use backslashes, as project files written on Windows do, and must still be found here.
// The size 800 by 600 returns in the start call that the Oskel test looks for, so the two change
// together.
const char kProject[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<project version=\"2\">\n"
    "  <output>\n"
    "    <movie path=\"bin\\app.swf\" />\n"
    "    <movie width=\"800\" />\n"
    "    <movie height=\"600\" />\n"
    "  </output>\n"
    "  <classpaths>\n"
    "    <class path=\"src\" />\n"
    "  </classpaths>\n"
    "  <compileTargets>\n"
    "    <compile path=\"src\\Main.as\" />\n"
    "  </compileTargets>\n"
    "</project>\n";

// Imports Child alone. Derived and Base are reached through the extends clauses, which the release
// build test relies on to have them in the script.
const char kMain[] =
    "package\n{\n\timport game.Child;\n\n\tpublic class Main\n\t{\n"
    "\t\tpublic function Main()\n\t\t{\n\t\t\ttrace(new Child().hello());\n\t\t}\n\t}\n}\n";
const char kBase[] =
    "package game\n{\n\tpublic class Base\n\t{\n\t\tpublic function Base() {}\n"
    "\t\tpublic function hello():String { return \"base\"; }\n\t}\n}\n";
const char kDerived[] =
    "package game\n{\n\tpublic class Derived extends Base\n\t{\n\t\tpublic function Derived() { super(); }\n"
    "\t\toverride public function hello():String { return \"derived\"; }\n\t}\n}\n";

// Declares no hello of its own, so the call in Main goes through the chain to the override in
// Derived.
const char kChild[] =
    "package game\n{\n\tpublic class Child extends Derived\n\t{\n\t\tpublic function Child() { super(); }\n\t}\n}\n";

// Compared byte for byte with the written page, CRLF line ends and the repeated expires line
// included. A change to the page the compiler writes has to be repeated here.
const char kPageHead[] =
    "<html>\r\n<head>\r\n\t<meta charset='utf-8'/>\r\n\t<title>Quor HTML5 Game</title>\r\n"
    "    <meta name='renderer' content='webkit'>\r\n"
    "\t<meta name='viewport' content='width=device-width,initial-scale=1.0,minimum-scale=1.0,maximum-scale=1.0,"
    "user-scalable=no'/>\r\n"
    "\t<meta name='apple-mobile-web-app-capable' content='yes' />\r\n"
    "\t<meta name='full-screen' content='true' />\r\n"
    "\t<meta name='x5-fullscreen' content='true' />\r\n"
    "\t<meta http-equiv='expires' content='0' />\r\n"
    "\t<meta name='quor' screenorientation='landscape' />\r\n"
    "\t<meta http-equiv='X-UA-Compatible' content='IE=edge,chrome=1'>\r\n"
    "\t<meta http-equiv='expires' content='0' />\r\n"
    "\t<meta http-equiv='Cache-Control' content='no-siteapp' />\r\n"
    "</head>\r\n"
    "<body style='margin:0;overflow:none;overflow-x:hidden;overflow-y:hidden;background-color: #000;'>\r\n";

// Each script tag passed in brings its own CRLF; the page itself ends without a line break after
// </html>.
std::string page(const std::string& scriptTags) { return kPageHead + scriptTags + "</body>\r\n</html>"; }

// Unlike the page, the manifest has plain line feeds. The name goes in as it is, without JSON
// escaping, which suits the slash-separated paths used in these tests.
std::string manifest(const std::string& mainFile) {
    return "{\n\t\"scripts\":[\"" + mainFile + "\"],\n\t\"screenOrientation\":\"sensor_landscape\"\n}\n";
}

// GoogleTest makes a new fixture object for each test, so the folder and its files are not shared
// between tests.
class BuildTest : public ::testing::Test {
protected:
    support::TempDir tmp_{"vellox_build"};
    // Must stay below tmp_: members are initialised in the order of declaration, and this one
    // reads the other.
    const fs::path dir_ = tmp_.path();

    fs::path write(const std::string& rel, const std::string& text) { return tmp_.write(rel, text); }

    // Main uses game.Child, which extends game.Derived, which extends
    // game.Base: the reverse of the path order.
    fs::path project(const std::string& main = kMain) {
        // The sources are plain files, so a test can call write again after this and before the
        // build to replace one, as the cyclic inheritance test does with Base.as.
        write("src/Main.as", main);
        write("src/game/Base.as", kBase);
        write("src/game/Derived.as", kDerived);
        write("src/game/Child.as", kChild);
        return write("app.as3proj", kProject);
    }

    fs::path out(const std::string& rel = "") const { return dir_ / "bin" / "h5" / rel; }

    // Options given by a test replace the default ones rather than add to them, so a test that
    // passes its own has to repeat oskel=false to stay without the library.
    RunResult build(const fs::path& proj, const std::string& options = ";oskel=false") {
        return support::runCompiler({proj.string() + options});
    }

    // Every file below the output folder with its bytes.
    std::map<std::string, std::string> outputs() const {
        // Keyed by full path and sorted, so comparing two maps finds changed bytes as well as
        // extra or missing files, whatever order the folder is read in. Call it after a build: the
        // iterator throws when bin does not exist.
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dir_ / "bin"))
            if (e.is_regular_file()) files[e.path().string()] = slurp(e.path());
        return files;
    }
};

// A macro rather than a function, so that a failure is reported at the line of the test that used
// it. The do/while makes it one statement.
#define EXPECT_SUCCESS(r)                                                  \
    do {                                                                   \
        EXPECT_EQ((r).status, 0) << (r).out << (r).err;                    \
        EXPECT_TRUE(endsWith((r).out, "Build success.")) << (r).out;       \
    } while (0)

// Asks for exactly 1, so a compiler ended by a crash does not pass as a failed build.
#define EXPECT_FAILURE(r)                                                  \
    do {                                                                   \
        EXPECT_EQ((r).status, 1) << (r).out << (r).err;                    \
        EXPECT_TRUE(endsWith((r).out, "Build failed.")) << (r).out;        \
        EXPECT_EQ((r).out.find("Build success."), std::string::npos);      \
    } while (0)

}  // namespace

TEST_F(BuildTest, WritesMainScriptStartPageAndManifest) {
    const RunResult r = build(project());
    EXPECT_SUCCESS(r);
    EXPECT_NE(r.out.find("Info: Build out js sucess!  " + out("app.max.js").string()), std::string::npos) << r.out;
    const std::string js = slurp(out("app.max.js"));
    // Stops here on an empty script, because the searches below would say nothing useful.
    ASSERT_FALSE(js.empty());
    EXPECT_EQ(slurp(out("index.html")), page("<script src='app.max.js' loader='quor'></script>\r\n"));
    EXPECT_EQ(slurp(out("runtime.json")), manifest("app.max.js"));
    // Super classes are written before their subclasses.
    const size_t base = js.find("//class game.Base");
    const size_t derived = js.find("//class game.Derived");
    const size_t child = js.find("//class game.Child");
    ASSERT_NE(js.find("//class Main"), std::string::npos);
    // With child known to be found, the two comparisons below also prove the others are: a search
    // that fails gives npos, the largest value, and base < derived < child could not hold with it.
    ASSERT_NE(child, std::string::npos);
    EXPECT_LT(base, derived);
    EXPECT_LT(derived, child);
}

TEST_F(BuildTest, TwoBuildsWriteIdenticalBytes) {
    const fs::path proj = project();
    EXPECT_SUCCESS(build(proj));
    const auto first = outputs();
    // Needed because a page or manifest that is not empty is kept by the next build; with the old
    // folder in place the comparison would partly hold a file against itself.
    fs::remove_all(dir_ / "bin");
    EXPECT_SUCCESS(build(proj));
    EXPECT_EQ(outputs(), first);
}

TEST_F(BuildTest, KeepsEditedPageAndManifestAndRewritesEmptyOnes) {
    const fs::path proj = project();
    struct Case {
        // The third case mixes a kept page with an empty manifest, which shows that each file is
        // decided on its own.
        std::string page;
        std::string manifest;
    } cases[] = {{"my page", "my manifest"}, {"", ""}, {"kept page", ""}};
    for (const Case& c : cases) {
        write("bin/h5/index.html", c.page);
        write("bin/h5/runtime.json", c.manifest);
        EXPECT_SUCCESS(build(proj));
        EXPECT_EQ(slurp(out("index.html")),
                  c.page.empty() ? page("<script src='app.max.js' loader='quor'></script>\r\n") : c.page);
        EXPECT_EQ(slurp(out("runtime.json")), c.manifest.empty() ? manifest("app.max.js") : c.manifest);
    }
}

TEST_F(BuildTest, OptionsNameTheMainFileAndTheStartPage) {
    const fs::path proj = project();
    const std::string elsewhere = (dir_ / "dist" / "x.js").string();
    struct Case {
        // A main file inside bin/h5 is named relative to that folder, so bin/h5/game.js becomes
        // game.js. One outside it is named by the path given in the option.
        std::string options;
        fs::path written;
        std::string named;  // in the page and the manifest
    } cases[] = {
        {";out=bin/h5/game.js", out("game.js"), "game.js"},
        {";out=" + elsewhere, elsewhere, elsewhere},
    };
    for (const Case& c : cases) {
        // The manifest of the case before is not empty and would be kept, still naming the other
        // main file.
        fs::remove_all(dir_ / "bin");
        EXPECT_SUCCESS(build(proj, ";oskel=false" + c.options + ";starthtml=start.html"));
        EXPECT_FALSE(slurp(c.written).empty()) << c.options;
        EXPECT_FALSE(fs::exists(out("app.max.js"))) << c.options;
        EXPECT_FALSE(fs::exists(out("index.html"))) << c.options;
        // When the out option names the main file, the script tag has no loader attribute.
        EXPECT_EQ(slurp(out("start.html")), page("<script src='" + c.named + "'></script>\r\n")) << c.options;
        EXPECT_EQ(slurp(out("runtime.json")), manifest(c.named)) << c.options;
    }
}

TEST_F(BuildTest, MainModuleIsTheFileThePageLoads) {
    const fs::path proj = project();
    // Main.as lies outside the module's path src/game, yet its class is expected in the same file:
    // the main module takes the place of app.max.js.
    write("module.def", "mainmodule \"game\" path \"src/game\"\n");
    EXPECT_SUCCESS(build(proj));
    const std::string js = slurp(out("js/game.js"));
    EXPECT_NE(js.find("//class game.Derived"), std::string::npos);
    EXPECT_NE(js.find("//class Main"), std::string::npos);
    EXPECT_FALSE(fs::exists(out("app.max.js")));
    EXPECT_FALSE(fs::exists(out("quor.js")));
    EXPECT_EQ(slurp(out("index.html")), page("<script src='js/game.js' loader='quor'></script>\r\n"));
    EXPECT_EQ(slurp(out("runtime.json")), manifest("js/game.js"));
}

TEST_F(BuildTest, ReleaseBuildLeavesOutUnreachedFiles) {
    const fs::path proj = project();
    // Its warning does not count while nothing reaches it.
    write("src/game/Unused.as",
          "package game\n{\n\tpublic class Unused extends Unused\n\t{\n\t\tpublic function Unused() {}\n\t}\n}\n");
    EXPECT_SUCCESS(build(proj));  // without the Oskel library a build is a release build
    const std::string js = slurp(out("app.max.js"));
    EXPECT_NE(js.find("//class game.Derived"), std::string::npos);
    // Searches for the bare name, so neither the class nor a warning about it may appear in the
    // script.
    EXPECT_EQ(js.find("Unused"), std::string::npos);

    fs::remove_all(dir_ / "bin");
    // outalllib brings the unreached file in, and with it the warning about a class that extends
    // itself, which now fails the build. The script is still written, as the next check shows.
    EXPECT_FAILURE(build(proj, ";oskel=false;outalllib=true"));
    EXPECT_NE(slurp(out("app.max.js")).find("//class game.Unused"), std::string::npos);
}

TEST_F(BuildTest, FileIndexLinesShowPathAndWeights) {
    const fs::path proj = project();
    EXPECT_SUCCESS(build(proj, ";oskel=false;ShowFileIndex=true"));
    const std::string js = slurp(out("app.max.js"));
    for (const char* f : {"src/Main.as", "src/game/Base.as", "src/game/Derived.as", "src/game/Child.as"}) {
        // The path starts with a slash itself, so the line in the script has four of them after
        // "file:".
        const std::string line = "\t//file:///" + (dir_ / f).string() + "=======";
        const size_t at = js.find(line);
        ASSERT_NE(at, std::string::npos) << f;
        const size_t end = js.find("\r\n", at);
        const std::string numbers = js.substr(at + line.size(), end - at - line.size());
        double weight = 0, key = 0;
        // Both numbers must be read before they are compared: they start as 0, and two untouched
        // zeros would count as equal.
        ASSERT_EQ(sscanf(numbers.c_str(), "%lf/%lf", &weight, &key), 2) << numbers;
        EXPECT_DOUBLE_EQ(weight, key) << numbers;  // no file index
    }
}

TEST_F(BuildTest, WarningsFailTheBuildAfterEverythingIsWritten) {
    // Cyclic inheritance is reported as a warning and must not hang the build.
    const fs::path proj = project();
    // Derived already extends Base, so this closes the circle. It has to come after project(),
    // which writes the plain Base.as.
    write("src/game/Base.as",
          "package game\n{\n\tpublic class Base extends Derived\n\t{\n\t\tpublic function Base() {}\n\t}\n}\n");
    const RunResult r = build(proj);
    EXPECT_FAILURE(r);
    EXPECT_NE(r.err.find("Warning:"), std::string::npos) << r.err;
    const std::string js = slurp(out("app.max.js"));
    EXPECT_NE(js.find("//class game.Derived"), std::string::npos);
    EXPECT_NE(js.find("Cyclic inheritance"), std::string::npos);  // the warning text closes the script
    EXPECT_FALSE(slurp(out("index.html")).empty());
    EXPECT_FALSE(slurp(out("runtime.json")).empty());
}

TEST_F(BuildTest, OutputThatCannotBeWrittenFailsTheBuild) {
    const fs::path proj = project();
    // A file of that name keeps the folder bin/h5 from being made. The loop below expects an error
    // naming each of the three outputs, so the first failure must not end the writing.
    write("bin", "a file where the output folder should be");
    const RunResult r = build(proj);
    EXPECT_FAILURE(r);
    for (const char* f : {"app.max.js", "runtime.json", "index.html"})
        EXPECT_NE(r.err.find(out(f).string()), std::string::npos) << f << "\n" << r.err;
    EXPECT_NE(r.err.find("Error:"), std::string::npos) << r.err;
}

TEST_F(BuildTest, ProjectsThatCannotBeReadFailAndWriteNothing) {
    // The sources are put in place so that a missing output folder is due to the project file and
    // not to a lack of anything to compile.
    project();
    const fs::path work = dir_ / "work";
    fs::create_directories(work);
    const fs::path unknown = write("notes.txt", "not a project");
    // Two project files that do not exist, one for each format, and one that exists but has an
    // unknown extension.
    for (const fs::path& proj : {dir_ / "none.as3proj", dir_ / "none.json", unknown}) {
        const RunResult r = support::runCompiler({proj.string() + ";oskel=false"}, work);
        EXPECT_FAILURE(r);
        EXPECT_NE(r.err.find("Error:"), std::string::npos) << proj << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "bin")) << proj;
        // The folder passed to the run must stay empty too, which catches output written relative
        // to it instead of beside the project.
        EXPECT_TRUE(fs::is_empty(work)) << proj;
    }
}

TEST_F(BuildTest, WithTheOskelLibraryTheMainScriptEndsWithTheStartCall) {
    const fs::path proj = project();
    fs::create_directories(dir_ / "oskel");
    for (const char* options : {"", ";outquor=true"}) {
        // The page of the first round would be kept and would lack the quor.js tag that the second
        // round expects.
        fs::remove_all(dir_ / "bin");
        const RunResult r = support::runCompiler({proj.string() + options, (dir_ / "oskel").string()});
        EXPECT_SUCCESS(r);
        const std::string js = slurp(out("app.max.js"));
        // Main comes from the document class, 800 and 600 from the movie entries of kProject.
        EXPECT_NE(js.find("\r\n\tQuor.Main(function(){Oskel.Start();Oskel.Run(new Main(),800,600);});\r\n"),
                  std::string::npos);
        // *options is the NUL for "" and ';' otherwise, so the engine tag is expected only with
        // outquor=true. It stands before the main script, because the page runs its scripts in
        // that order.
        const std::string engine = *options ? "<script src='quor.js' loader='quor'></script>\r\n" : "";
        EXPECT_EQ(slurp(out("index.html")), page(engine + "<script src='app.max.js' loader='quor'></script>\r\n"));
        EXPECT_EQ(fs::exists(out("quor.js")), *options != 0);
    }
}

TEST_F(BuildTest, BundledExampleBuilds) {
    const fs::path src = fs::path(VELLOX_SOURCE_DIR) / "examples" / "hello";
    // Built from a copy, since the output folder is created beside the project file and would
    // otherwise land in the source tree.
    fs::copy(src, dir_, fs::copy_options::recursive);
    EXPECT_SUCCESS(build(dir_ / "hello.as3proj"));
    EXPECT_FALSE(slurp(out("hello.max.js")).empty());
}

TEST_F(BuildTest, RefusedFlashImportFailsTheBuild) {
    // Without the Oskel library a flash import leaves its file out, which
    // must never pass as a successful build.
    const fs::path proj = project(
        "package\n{\n\timport flash.display.Sprite;\n\n\tpublic class Main\n\t{\n"
        "\t\tpublic function Main()\n\t\t{\n\t\t\ttrace('x');\n\t\t}\n\t}\n}\n");
    const RunResult r = build(proj);
    EXPECT_FAILURE(r);
    EXPECT_NE(r.err.find("Error:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("flash.display.Sprite"), std::string::npos) << r.err;
}

TEST_F(BuildTest, SuperCallOfAMethodObjectLacksFailsTheBuild) {
    // Without an extends clause super is Object: toString is Object's, and a
    // method Object lacks would only fail when it runs.
    const RunResult r = build(project(
        "package\n{\n\tpublic class Main\n\t{\n"
        "\t\tpublic function Main()\n\t\t{\n\t\t\ttrace(super.toString());\n\t\t\tsuper.reset(1);\n\t\t}\n"
        "\t}\n}\n"));
    EXPECT_FAILURE(r);
    EXPECT_NE(r.err.find("Main.as(8): Error: super.reset: Object has no method reset"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("toString"), std::string::npos) << r.err;
}

TEST_F(BuildTest, OutputDoesNotDependOnWhereTheProjectLies) {
    const fs::path proj = project();
    EXPECT_SUCCESS(build(proj));
    const std::string first = slurp(out("app.max.js"));
    // The same project in a folder of another name and depth.
    const fs::path other = dir_ / "some" / "deeper" / "place";
    fs::create_directories(other);
    // Only the project file and the sources are copied, not bin, so the script compared at the end
    // comes from the second build.
    for (const char* rel : {"app.as3proj", "src"})
        fs::copy(dir_ / rel, other / rel, fs::copy_options::recursive);
    const RunResult r = support::runCompiler({(other / "app.as3proj").string() + ";oskel=false"});
    EXPECT_SUCCESS(r);
    EXPECT_EQ(slurp(other / "bin" / "h5" / "app.max.js"), first);
}
