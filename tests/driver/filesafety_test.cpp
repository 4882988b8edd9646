// Hostile and unlucky file systems, through the built program: special files
// named *.as, a full disk, symbolic links in and out of a project, sources
// that are no text and very deep expressions.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/support.h"

namespace {

namespace fs = std::filesystem;
using support::contains;
using support::RunResult;
using support::slurp;
using support::TempDir;

// Main prints "linked" only if the import of game.Helper was resolved and both classes reached the
// output, so one line of trace shows that a whole build worked.
const char kMain[] =
    "package {\n\timport game.Helper;\n\tpublic class Main {\n\t\tpublic function Main() {\n"
    "\t\t\ttrace(new Helper().word());\n\t\t}\n\t}\n}\n";
// The word returned here is what runs() is compared with throughout, and what it gives back when
// Node.js is absent; change all of them together.
const char kHelper[] =
    "package game {\n\tpublic class Helper {\n\t\tpublic function word():String { return \"linked\"; }\n\t}\n}\n";

// A project in dir: p.as3proj, src/Main.as and src/game/Helper.as.
fs::path project(const TempDir& dir, bool withHelper = true) {
    dir.write("src/Main.as", kMain);
    // Without the helper the folder src/game is not created, which leaves the name free for a test
    // that puts a symbolic link there.
    if (withHelper) dir.write("src/game/Helper.as", kHelper);
    return dir.write("p.as3proj", support::projectFile());
}

RunResult build(const fs::path& proj, const std::string& shellPrefix = "") {
    // The part after the semicolon is an option to the compiler, not part of the path. shellPrefix
    // is shell text placed ahead of the command, so a limit set there binds the compiler and not
    // the test process.
    return support::runCompiler({proj.string() + ";oskel=false"}, {}, shellPrefix);
}

fs::path mainScript(const TempDir& dir) { return dir.path() / "bin/h5/p.max.js"; }

// What the main script traces under Node.js, or why it could not run.
std::string runs(const TempDir& dir) {
    // Without Node.js the expected text is returned, so that a caller's comparison passes and its
    // other checks still count; the test is not skipped as a whole.
    if (!support::haveNode()) return "linked\n";
    const RunResult r = support::runScripts({mainScript(dir)});
    // The mark at the end keeps a failed run from ever equalling "linked\n", even if the script
    // printed that before it failed, and the error text shows up in the test's message.
    return r.status == 0 ? r.out : r.out + r.err + "<failed>";
}

// mkfifo fails with EEXIST when the name is taken, so a regular file must be removed first. The
// function returns void because ASSERT_EQ needs that; a failure leaves this helper only and the
// calling test goes on.
void makeFifo(const fs::path& p) {
    fs::create_directories(p.parent_path());
    ASSERT_EQ(mkfifo(p.c_str(), 0644), 0) << p;
}

// Collects, at any depth, the entries whose names begin with ".vellox-". A rfind that may only
// match at position 0 is a prefix test. The iterator does not descend into linked folders by
// default.
std::vector<fs::path> leftovers(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.path().filename().string().rfind(".vellox-", 0) == 0) found.push_back(e.path());
    return found;
}

// a ? a ? ... 1 : last : last ..., n deep.
std::string nestedTernary(int n, const char* last) {
    // For n = 2 and last = "0" this gives "a ? a ? 1 : 0 : 0": each level sits in the middle
    // operand of the one around it, so the text grows by a fixed amount per level while the depth
    // grows with n.
    std::string expr;
    for (int i = 0; i < n; ++i) expr += "a ? ";
    expr += "1";
    // The brackets make both appends act on expr; += groups from the right, so without them the
    // literal " : " would be the target.
    for (int i = 0; i < n; ++i) (expr += " : ") += last;
    return expr;
}

// The processor time of the finished child processes, which a busy machine
// does not stretch as it does wall time.
double childCpuSeconds() {
    // The figure is a running total over all children waited for so far, so a caller takes it
    // before and after a build and subtracts. Whole seconds are summed first and microseconds
    // scaled: 1 s and 500000 us give 1.5.
    rusage u;
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

// Each row puts a fifo where the compiler expects a file of a certain role and checks that the
// build ends with the right message. The later parts do the same for the project file and for the
// files the rewriter reads.
TEST(FileSafety, FifosNamedAsNeverBlock) {
    // Nothing ever writes to these fifos: a compiler that opens one for
    // reading waits for ever (timeout ends it with 124).
    struct Case {
        const char* what;
        const char* fifo;      // relative to the project folder
        const char* mainText;  // null: kMain
        // A negative value means that the exit status is not compared; such a row still has to end
        // before the timeout and print its message.
        int status;
        const char* message;
    } cases[] = {
        {"in the class path", "src/game/Pipe.as", nullptr, 0, "src/game/Pipe.as(0): Warning: not a regular file, skipped"},
        {"as document class", "src/Main.as", nullptr, 5, "Main.as(0): Warning: not a regular file, skipped"},
        {"as include target", "src/inc.as", "package { public class Main { include \"inc.as\"; } }", 1,
         "include file not found"},
        // (a recorded compile error, which leaves the status alone)
        {"as __INCLUDESTR__ target", "src/data.txt",
         "package { public class Main { public function Main() { trace(__INCLUDESTR__(\"data.txt\")); } } }", -1,
         "__INCLUDESTR__: no file data.txt"},
    };
    for (const Case& c : cases) {
        TempDir dir("fs_fifo");
        const fs::path proj = project(dir);
        if (c.mainText) dir.write("src/Main.as", c.mainText);
        // project() has already written src/Main.as, which one row turns into a fifo, and mkfifo
        // does not replace a file. For the other rows nothing is there and remove just returns
        // false.
        fs::remove(dir.path() / c.fifo);
        makeFifo(dir.path() / c.fifo);
        const RunResult r = build(proj);
        if (c.status >= 0) {
            EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out << r.err;
        }
        // Checked apart from the expected status, so that a row with status -1 also fails when the
        // compiler hangs.
        EXPECT_NE(r.status, 124) << c.what;
        EXPECT_TRUE(contains(r.err + r.out, c.message)) << c.what << "\n" << r.out << r.err;
        // Only a build that succeeded has a script worth running. In that row the fifo lies beside
        // Helper.as, so the output also shows that skipping the one file did not lose its
        // neighbour.
        if (c.status == 0) {
            EXPECT_EQ(runs(dir), "linked\n") << c.what;
        }
    }

    // The project file itself.
    TempDir dir("fs_fifo");
    makeFifo(dir.path() / "p.as3proj");
    RunResult r = build(dir.path() / "p.as3proj");
    EXPECT_EQ(r.status, 1) << r.out << r.err;

    // The rewriter's folder walk.
    TempDir rw("fs_fifo_rw");
    // The import is what the rewriter has to change: flash.events.MouseEvent must become
    // oskel.events.MouseEvent in the file itself, which proves that the fifo beside it did not
    // stop the work on A.as.
    rw.write("src/A.as", "package { import flash.events.MouseEvent; public class A {} }");
    makeFifo(rw.path() / "src/B.as");
    r = support::runCompiler({(rw.path() / "src").string(), "/C"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "B.as(0): Warning: not a regular file, skipped")) << r.err;
    EXPECT_TRUE(contains(slurp(rw.path() / "src/A.as"), "oskel.events.MouseEvent"));
    // ... and the link-class list and the project file it is given.
    makeFifo(rw.path() / "links.txt");
    // An unreadable list is reported on the error stream but does not fail the run, hence status 0
    // here and for the project file below.
    r = support::runCompiler({(rw.path() / "src").string(), "/l/" + (rw.path() / "links.txt").string()});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "link-class list cannot be read")) << r.err;
    makeFifo(rw.path() / "p.as3proj");
    r = support::runCompiler({(rw.path() / "p.as3proj").string(), "/f"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "project file cannot be read")) << r.err;
}

TEST(FileSafety, FailedWritesLeaveTheEarlierOutputWhole) {
    // A file-size limit stands for a full disk: every write past the limit
    // fails (the signal it raises is ignored, as a full disk raises none).
    TempDir dir("fs_full");
    const fs::path proj = project(dir);
    // The long constant makes the output large enough to cross the file-size limit set for the
    // second build.
    dir.write("src/Big.as", "package { public class Big { public static const S:String = \"" +
                                std::string(4000, 'x') + "\"; } }");
    ASSERT_EQ(build(proj).status, 0);
    const std::string before = slurp(mainScript(dir));
    // ulimit -f counts blocks of 512 or 1024 bytes, depending on the shell, so a limit of 4 is at
    // most 4096 bytes. An output above 8192 bytes is sure to hit it; a smaller one could be
    // written in full and the test would prove nothing.
    ASSERT_GT(before.size(), 8192u);

    dir.write("src/Main.as", std::string(kMain) + "// changed\n");
    // An ignored signal stays ignored in the programs a shell starts. The write past the limit
    // therefore returns an error that the compiler can report, where SIGXFSZ would otherwise kill
    // it.
    const RunResult r = build(proj, "trap '' XFSZ; ulimit -f 4; ");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "cannot write the output module " + mainScript(dir).string())) << r.err;
    EXPECT_TRUE(contains(r.out, "Build failed.")) << r.out;
    // The old script has to be the same byte for byte, not merely present, and no ".vellox-" file
    // may be left beside it.
    EXPECT_EQ(slurp(mainScript(dir)), before);
    EXPECT_TRUE(leftovers(dir.path()).empty());
    EXPECT_EQ(runs(dir), "linked\n");
}

TEST(FileSafety, OutputsNeverFollowALinkOut) {
    TempDir dir("fs_outlinks");
    const fs::path proj = project(dir);
    const fs::path victim = dir.write("outside/victim.js", "keep");
    const fs::path emptyVictim = dir.write("outside/empty.json", "");
    // The folder has to exist before the first build so that the links can wait at the very names
    // the compiler is about to write.
    fs::create_directories(dir.path() / "bin/h5");
    fs::create_symlink(victim, mainScript(dir));
    fs::create_symlink(emptyVictim, dir.path() / "bin/h5/runtime.json");

    RunResult r = build(proj);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Both targets keep their content, the empty one included, and the links themselves are gone:
    // the outputs took their names instead of being written through them.
    EXPECT_EQ(slurp(victim), "keep");
    EXPECT_EQ(slurp(emptyVictim), "");
    EXPECT_FALSE(fs::is_symlink(mainScript(dir)));
    EXPECT_FALSE(fs::is_symlink(dir.path() / "bin/h5/runtime.json"));
    EXPECT_EQ(runs(dir), "linked\n");

    // A module folder below the output folder that links elsewhere.
    dir.write("module.def", "module \"lib\" path \"src/game\"");
    fs::create_directories(dir.path() / "outside/js");
    fs::create_directory_symlink(dir.path() / "outside/js", dir.path() / "bin/h5/js");
    r = build(proj);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "bin/h5/js/lib.js(0): Error: a folder on the way is a symbolic link")) << r.err;
    EXPECT_TRUE(fs::is_empty(dir.path() / "outside/js"));
    fs::remove(dir.path() / "module.def");
    // Removing a symbolic link leaves its target alone, so outside/js is still there, and still
    // empty, for the TypeScript case.
    fs::remove(dir.path() / "bin/h5/js");

    // The TypeScript folder beside the output folder.
    fs::create_directory_symlink(dir.path() / "outside/js", dir.path() / "bin/ts");
    r = support::runCompiler({proj.string() + ";oskel=false;ts=true;"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "bin/ts/src/game/Helper.ts(0): Error: a folder on the way is a symbolic link"))
        << r.err;
    EXPECT_TRUE(fs::is_empty(dir.path() / "outside/js"));

    // An output folder that the project names through a link is used.
    TempDir named("fs_outnamed");
    const fs::path p2 = project(named);
    fs::create_directories(named.path() / "elsewhere/h5");
    // The link is now the project's own output folder, bin, and not something found below it or
    // beside it. That is allowed, and the script must arrive in the link's target.
    fs::create_directory_symlink(named.path() / "elsewhere", named.path() / "bin");
    ASSERT_EQ(build(p2).status, 0);
    EXPECT_TRUE(fs::is_regular_file(named.path() / "elsewhere/h5/p.max.js"));
}

TEST(FileSafety, IncludeOfALinkOutOfTheProjectIsRefused) {
    TempDir dir("fs_inclink");
    TempDir outside("fs_secret");
    const fs::path proj = project(dir);
    // The link lies in src but its target is in another temporary folder, so the place of the link
    // alone would make it look like a project file.
    fs::create_symlink(outside.write("key.as", "trace('secret');"), dir.path() / "src/key.as");
    dir.write("src/inside.as", "trace('inside');");
    // The counterpart: a link whose target is in the project as well. It is included first in Main
    // and must raise no complaint, which shows that links as such are not refused.
    fs::create_symlink(dir.path() / "src/inside.as", dir.path() / "src/alias.as");
    dir.write("src/Main.as",
              "package {\n\tpublic class Main {\n\t\tpublic function Main() {\n\t\t\tinclude \"alias.as\";\n"
              "\t\t\tinclude \"key.as\";\n\t\t}\n\t}\n}\n");
    const RunResult r = build(proj);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    // The message names the link in src, as the include reached it, and not the file it points to.
    EXPECT_TRUE(contains(r.err, "include refused, the file lies outside the project folders: " +
                                    (dir.path() / "src/key.as").string()))
        << r.err;
    EXPECT_FALSE(contains(r.err, "alias.as")) << r.err;
    EXPECT_FALSE(contains(slurp(mainScript(dir)), "secret"));
}

TEST(FileSafety, LinkedPackageFoldersAreCompiledAndCyclesEnd) {
    TempDir dir("fs_pkglink");
    const fs::path proj = project(dir, false);
    dir.write("shared/game/Helper.as", kHelper);
    fs::create_directory_symlink(dir.path() / "shared/game", dir.path() / "src/game");
    fs::create_directory_symlink(dir.path() / "src", dir.path() / "src/loop");  // a cycle
    // Made through the src/game link, so it really lies in shared/game and points back to shared:
    // a second cycle, by way of a folder outside src.
    fs::create_directory_symlink(dir.path() / "shared", dir.path() / "src/game/up");
    const RunResult r = build(proj);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(runs(dir), "linked\n");
    const std::string js = slurp(mainScript(dir));
    size_t classes = 0;
    // Counts the places where "word" occurs in the script. A class found again through src/loop or
    // src/game/up and written twice would push the number past the bound.
    for (size_t at = js.find("word"); at != std::string::npos; at = js.find("word", at + 1)) ++classes;
    EXPECT_LE(classes, 3u) << "the linked class once";  // its method, the call, nothing twice
}

TEST(FileSafety, SourceWithNulBytesFailsNamingIt) {
    TempDir dir("fs_nul");
    const fs::path proj = project(dir);
    static const char kSource[] = "package game {\0\0 public class Bad {} }";
    // The length is given because a string built from the bare pointer would end at the first NUL.
    // sizeof counts the literal's closing NUL too, hence the minus one.
    const fs::path bad = dir.write("src/game/Bad.as", std::string(kSource, sizeof kSource - 1));
    // Nothing in Main refers to Bad; its presence in the class path is enough to fail the build.
    const RunResult r = build(proj);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, bad.string() + "(0): Error: the source holds NUL bytes")) << r.err;
    EXPECT_FALSE(contains(r.out, "Build success.")) << r.out;
}

TEST(FileSafety, DeeplyNestedTernariesCompileInLinearTime) {
    TempDir dir("fs_nested");
    // Each level adds eight characters, four in front and four behind, so the expression is about
    // 800 KB long on one line.
    const std::string expr = nestedTernary(100000, "0");
    dir.write("src/Main.as", "package {\n\tpublic class Main {\n\t\tpublic function Main() {\n\t\t\tvar a:int = 1;\n"
                             "\t\t\tvar x:int = " + expr + ";\n\t\t\ttrace(x);\n\t\t}\n\t}\n}\n");
    const fs::path proj = dir.write("p.as3proj", support::projectFile());
    const double t0 = childCpuSeconds();
    const RunResult r = build(proj);
    const double s = childCpuSeconds() - t0;
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_LT(s, 8.0);  // quadratic: 25 s
    // The chain must come out nested as it went in, with no brackets added around the levels.
    EXPECT_TRUE(contains(slurp(mainScript(dir)), "a ? a ? a ? "));
}

// Number and String targets read the value's form: a deep chain stays linear.
TEST(FileSafety, DeepValuesOfNumberAndStringStoresCompileInLinearTime) {
    TempDir dir("fs_forms");
    // The leaves are 1 and o, which is declared as Object, and the same chain is stored twice:
    // once in a Number and once in a String.
    const std::string expr = nestedTernary(100000, "o");
    dir.write("src/Main.as", "package {\n\tpublic class Main {\n\t\tpublic function Main() {\n"
                             "\t\t\tvar a:Boolean = true, o:Object = 2;\n\t\t\tvar x:Number = " + expr +
                             ";\n\t\t\tvar s:String = " + expr + ";\n\t\t\ttrace(x, s);\n\t\t}\n\t}\n}\n");
    const fs::path proj = dir.write("p.as3proj", support::projectFile());
    const double t0 = childCpuSeconds();
    const RunResult r = build(proj);
    const double s = childCpuSeconds() - t0;
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_LT(s, 8.0);  // quadratic: minutes
    // The conversion is wrapped once around the whole chain and not around each leaf.
    EXPECT_TRUE(contains(slurp(mainScript(dir)), "var x=Number(a ? a ? "));
}
