// Work on several threads: the pool, deferred effects, the thread-count
// setting, and builds whose output and diagnostics do not depend on the
// number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "parallel.h"
#include "support/support.h"

namespace {

// Sets the thread count for one test.
struct Threads {
    // The count belongs to the parallel module, not to this object, so the object serves purely as
    // a scope: while it lives, the pool calls of the test use n threads.
    explicit Threads(unsigned n) { parallel::setThreads(n); }
    // Zero selects the default count; it does not bring back the count that was set before. Two of
    // these objects must therefore not be nested, since the end of the inner one would leave the
    // rest of the outer scope on the default.
    ~Threads() { parallel::setThreads(0); }
};

TEST(Parallel, ForEachRunsEveryIndexOnce) {
    for (unsigned threads : {1u, 3u, 8u}) {
        // The guard lives for one pass of the outer loop, so each count is set afresh and reset
        // before the next.
        Threads t(threads);
        // No index at all, fewer indexes than threads (1 and 2 against 3 and 8), and far more
        // indexes than threads.
        for (size_t n : {0u, 1u, 2u, 1000u}) {
            // The counters are atomic so that an index wrongly given to two threads is counted as
            // 2 instead of being lost in a data race.
            std::vector<std::atomic<int>> runs(n);
            parallel::forEach(n, [&](size_t i) { ++runs[i]; });
            for (size_t i = 0; i < n; ++i) EXPECT_EQ(runs[i].load(), 1) << threads << " threads, index " << i;
        }
    }
}

TEST(Parallel, ForEachInsideAJobRunsInOrderAndFailuresReachTheCaller) {
    Threads t(4);
    std::vector<std::vector<size_t>> seen(8);
    // The inner loop appends to seen[i] without a lock. That holds only because a forEach called
    // from within a job runs its indexes one after the other, which the expected 0, 1, 2 checks
    // for each of the eight jobs.
    parallel::forEach(seen.size(), [&](size_t i) { parallel::forEach(3, [&](size_t k) { seen[i].push_back(k); }); });
    for (const auto& s : seen) EXPECT_EQ(s, (std::vector<size_t>{0, 1, 2}));

    // Job 57 may run on a thread of the pool, where an uncaught exception would end the process.
    // The throw has to be carried over to the thread that called forEach, with its type kept.
    EXPECT_THROW(parallel::forEach(100,
                                   [](size_t i) {
                                       if (i == 57) throw std::runtime_error("job");
                                   }),
                 std::runtime_error);
    // The pool still works after a failed job.
    std::atomic<int> count{0};
    parallel::forEach(50, [&](size_t) { ++count; });
    EXPECT_EQ(count.load(), 50);
}

TEST(Parallel, EffectsWaitForReplayInTheirOrder) {
    std::string log;
    // With no Deferral in force, shared runs its function on the spot, so the log holds "now;"
    // before anything is queued.
    parallel::shared([&] { log += "now;"; });
    parallel::Effects effects;
    {
        // From here to the end of the block, shared appends its function to effects instead of
        // running it. The block is needed because the destructor is what ends the deferral.
        parallel::Deferral d(effects);
        parallel::shared([&] {
            log += "a;";
            // An effect run by replay runs at once.
            parallel::shared([&] { log += "inner;"; });
        });
        parallel::shared([&] { log += "b;"; });
        EXPECT_FALSE(d.abandoned());
        // Abandoning sets a flag that d reports, but it does not drop what is queued: both effects
        // still run in the replay below.
        parallel::abandon();
        EXPECT_TRUE(d.abandoned());
    }
    // Had an effect run early, "a;" or "b;" would already stand here.
    EXPECT_EQ(log, "now;");
    EXPECT_EQ(parallel::deferred(), nullptr);
    parallel::replay(effects);
    // The nested call lands between "a;" and "b;". Had it been queued again during the replay,
    // "inner;" would come last or be lost.
    EXPECT_EQ(log, "now;a;inner;b;");
    EXPECT_TRUE(effects.empty());
}

TEST(Parallel, KeyedCallsOfOneKeyRunInOrderAndEffectsInIndexOrder) {
    Threads t(8);
    // Key "a" stands at 0, 2 and 5, "b" at 1 and 4, "c" at 7, and the empty key at 3 and 6.
    const std::vector<std::string> keys = {"a", "b", "a", "", "b", "a", "", "c"};
    std::vector<std::vector<size_t>> byKey(3);
    std::string log;
    parallel::forEachKeyed(keys, [&](size_t i) {
        // The first letter picks the list, 'b' - 'a' being 1. Empty keys are left out as they have
        // no list, and the subtraction would give an index far outside byKey. The unlocked
        // push_back relies on calls of one key never overlapping.
        if (!keys[i].empty()) byKey[static_cast<size_t>(keys[i][0] - 'a')].push_back(i);
        // The index is captured by value, because the effect may run after the callback has
        // returned.
        parallel::shared([&log, i] { log += std::to_string(i); });
    });
    EXPECT_EQ(byKey[0], (std::vector<size_t>{0, 2, 5}));
    EXPECT_EQ(byKey[1], (std::vector<size_t>{1, 4}));
    EXPECT_EQ(byKey[2], (std::vector<size_t>{7}));
    // Each index is a single digit, so the log shows the order directly, whichever thread finished
    // first.
    EXPECT_EQ(log, "01234567");
}

TEST(Parallel, ThreadCounts) {
    const struct {
        const char* text;
        bool ok;
        unsigned n;
    } cases[] = {{"1", true, 1}, {"8", true, 8},   {"0", true, 0},   {"256", true, 256}, {"257", false, 0},
                 {"", false, 0}, {"-1", false, 0}, {"2x", false, 0}, {" 2", false, 0},   {"99999", false, 0}};
    for (const auto& c : cases) {
        // A start value that no accepted case expects, so a parser that returns true without
        // storing a number is noticed.
        unsigned n = 12345;
        EXPECT_EQ(parallel::parseThreads(c.text, n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.text;
        }
    }
    // A setting of zero leaves the choice to the module, which must come out as at least one
    // thread and no more than its own cap.
    Threads t(0);
    EXPECT_GE(parallel::threads(), 1u);
    EXPECT_LE(parallel::threads(), parallel::kDefaultMaxThreads);
}

// Builds project standalone with options appended and, unless env is empty,
// the variable VELLOX_THREADS set to env.
support::RunResult buildWith(const support::fs::path& project, const std::string& options, const std::string& env) {
    // The assignment stands in front of the command, so it holds for that one process. A build
    // that hangs is ended after 120 seconds instead of blocking the tests. The options follow
    // "oskel=false" directly, so they must be empty or begin with a semicolon.
    const std::string cmd = (env.empty() ? "" : "VELLOX_THREADS=" + support::quote(env) + " ") + "timeout 120 " +
                            support::quote(VELLOX_BIN) + " " +
                            support::quote(project.string() + ";oskel=false" + options);
    return support::runCommand(cmd + " </dev/null");
}

// A project of files that each hold broken source.
support::RunResult buildBroken(const support::TempDir& tmp, const std::string& options) {
    tmp.write("p.as3proj", support::projectFile());
    std::string main = "package {\n  import g.*;\n  public class Main {\n    public function Main() {\n";
    // Main names each of the twelve classes, so their files belong to the build. The number in the
    // class name, the string and the malformed number lets a message be traced to its file.
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        main += "      trace(H" + n + ".x);\n";
        // An unterminated string, a malformed number and a bracket closed by
        // another kind: warnings of the tokenizer, each file its own.
        tmp.write("src/g/H" + n + ".as",
                  "package g {\n  public class H" + n + " {\n    public static var x:int = " + n +
                      ";\n    public function f():void { var s = \"open" + n + "\n      var k = 2ic" + n +
                      ";\n      g(1];\n    }\n  }\n}\n");
    }
    tmp.write("src/Main.as", main + "    }\n  }\n}\n");
    return buildWith(tmp.path() / "p.as3proj", options, "");
}

TEST(ParallelBuild, DiagnosticsComeInTheOrderOfOneThread) {
    support::TempDir tmp("vellox_par_diag");
    // The run on one thread is the reference. The later runs write the same files into the same
    // folder, so paths in the messages cannot differ.
    const support::RunResult one = buildBroken(tmp, ";threads=1");
    EXPECT_NE(one.status, 0);
    EXPECT_TRUE(support::contains(one.err, "H7.as(4): Warning: unterminated string literal")) << one.err;
    EXPECT_TRUE(support::contains(one.err, "H11.as(5): Warning: malformed number '2ic11'")) << one.err;
    for (const char* threads : {"2", "8"}) {
        const support::RunResult many = buildBroken(tmp, std::string(";threads=") + threads);
        EXPECT_EQ(many.status, one.status);
        // The whole text is compared, so a message that moves, repeats or goes missing fails the
        // test.
        EXPECT_EQ(many.err, one.err) << threads << " threads";
        EXPECT_EQ(many.out, one.out) << threads << " threads";
    }
}

TEST(ParallelBuild, ThreadSettingAndItsDiagnostics) {
    support::TempDir tmp("vellox_par_opt");
    tmp.write("p.as3proj", support::projectFile());
    tmp.write("src/Main.as", "package {\n  public class Main {\n    public function Main() { trace(1); }\n  }\n}\n");
    // A bad option ends the build with an error, while a bad variable only brings a warning and
    // the build goes on. With ";threads=3" the variable "x" is not even reported. An empty env
    // leaves the variable unset.
    const struct {
        const char* options;
        const char* env;
        bool success;
        const char* err;  // a part of standard error, or "" for none at all
    } cases[] = {
        {";threads=1", "", true, ""},
        {";threads=0", "", true, ""},
        {";threads=3", "x", true, ""},  // the option wins
        {"", "2", true, ""},
        {"", "0", true, ""},
        {";threads=abc", "", false, "p.as3proj(0): Error: threads=abc: the thread count is a whole number"},
        {";threads=", "", false, "Error: threads=: the thread count"},
        {";threads=-2", "4", false, "Error: threads=-2: the thread count"},
        {"", "many", true, "p.as3proj(0): Warning: VELLOX_THREADS=many is no thread count"},
    };
    for (const auto& c : cases) {
        const support::RunResult r = buildWith(tmp.path() / "p.as3proj", c.options, c.env);
        const std::string what = std::string(c.options) + " VELLOX_THREADS=" + c.env;
        EXPECT_EQ(r.status == 0, c.success) << what << "\n" << r.out << r.err;
        EXPECT_EQ(support::contains(r.out, "Build success."), c.success) << what;
        // An empty part would be found in any text, so that case asks for an empty standard error
        // instead.
        if (*c.err)
            EXPECT_TRUE(support::contains(r.err, c.err)) << what << "\n" << r.err;
        else
            EXPECT_EQ(r.err, "") << what;
    }
}

}  // namespace
