// Whole builds of project files that name no class path for the document
// class: its folder is one, so the build compiles and runs it.
#include <gtest/gtest.h>

#include "support/support.h"

namespace {

TEST(DriverProject, DocumentClassOutsideEveryClassPath) {
    // The last check runs the compiled script, so without node the whole test is skipped, builds
    // included.
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // The second case lists no class path at all, the third one that does not contain Main.as.
    // Main uses Helper without an import, so the build can resolve it only if src, the folder of
    // Main.as, is searched too.
    const struct {
        const char* name;
        const char* file;
        const char* text;
    } cases[] = {
        {"JSON project with files alone", "app.json", R"({"files":["src/Main.as"]})"},
        {"FlashDevelop project without class paths", "app.as3proj",
         "<project><compileTargets><compile path=\"src\\Main.as\" /></compileTargets></project>"},
        {"FlashDevelop project whose class path is another folder", "app.as3proj",
         "<project><classpaths><class path=\"lib\" /></classpaths>"
         "<compileTargets><compile path=\"src\\Main.as\" /></compileTargets></project>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::TempDir tmp("vellox_driver_project");
        tmp.write(c.file, c.text);
        tmp.write("src/Main.as",
                  "package {\n  public class Main {\n    public function Main() { trace(Helper.word()); }\n  }\n}\n");
        tmp.write("src/Helper.as",
                  "package {\n  public class Helper {\n    public static function word():String { return \"main runs\"; }\n"
                  "  }\n}\n");
        const support::RunResult build = support::runCompiler({(tmp.path() / c.file).string() + ";oskel=false"});
        // An ASSERT, because without a finished build there is no script to run.
        ASSERT_EQ(build.status, 0) << build.out << build.err;
        EXPECT_TRUE(support::contains(build.out, "Info: no class path holds the document class")) << build.out;
        // The script takes its name from the project file: app.json and app.as3proj both give
        // app.max.js.
        const support::RunResult run = support::runScripts({tmp.path() / "bin" / "h5" / "app.max.js"});
        // This output needs Helper's code in the script, not just Main's.
        EXPECT_EQ(run.out, "main runs\n") << run.err;
    }
}

}  // namespace
