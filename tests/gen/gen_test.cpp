// Random AS3 programs from tests/gen: each batch is built as one standalone
// project, every module must pass node --check, and what the programs print
// under Node.js must equal what the generator computed with AS3's rules.
//
// VELLOX_GEN_PROGRAMS sets how many programs run (default 300; the gen_soak
// target runs thousands), VELLOX_GEN_FIRST the first seed, and
// VELLOX_GEN_FEATURES a comma-separated list of constructs to switch on
// (staticinits, off by default) or, written -name, off (words, incdec,
// intlimits, logicalassign, untyped, fieldinits, stringof). A failing batch is narrowed to its
// first failing program, whose sources the failure shows; VELLOX_GEN_KEEP
// names a folder that keeps a copy of each project built.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gen/as3gen.h"
#include "support/support.h"

namespace {

namespace fs = std::filesystem;
using as3gen::Program;

const int kPerBatch = 25;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

as3gen::Features features() {
    as3gen::Features f;
    const char* v = std::getenv("VELLOX_GEN_FEATURES");
    const std::string list = v ? "," + std::string(v) + "," : "";
    auto on = [&](const char* name) { return list.find("," + std::string(name) + ",") != std::string::npos; };
    auto off = [&](const char* name) { return list.find(",-" + std::string(name) + ",") != std::string::npos; };
    f.wordsAsNames = !off("words");
    f.incDecInExpr = !off("incdec");
    f.intIncDecLimits = !off("intlimits");
    f.logicalAssign = !off("logicalassign");
    f.untypedStores = !off("untyped");
    f.intFieldInits = !off("fieldinits");
    f.stringOfInstance = !off("stringof");
    f.staticInitReads = on("staticinits");
    return f;
}

std::string sourcesOf(const Program& p) {
    std::string s;
    for (const auto& [name, text] : p.sources) s += "---- " + name + "\n" + text;
    return s;
}

// Builds the programs as one project and runs it; an empty string when
// everything printed what it should, else what went wrong.
std::string check(const std::vector<Program>& ps) {
    support::TempDir tmp("vellox_gen");
    std::string main = "package\n{\n\tpublic class Main\n\t{\n\t\tpublic function Main()\n\t\t{\n";
    for (const auto& p : ps) {
        main += "\t\t\ttry { " + p.cls + ".run(); } catch (e:Error) { trace(\"" + p.tag + " uncaught \" + e.message); }\n";
        for (const auto& [name, text] : p.sources) tmp.write("src/" + name, text);
    }
    tmp.write("src/Main.as", main + "\t\t}\n\t}\n}\n");
    const fs::path project = tmp.write("gen.as3proj", support::projectFile());
    if (const char* keep = std::getenv("VELLOX_GEN_KEEP")) {
        // Leaves a copy of the project for a closer look.
        const fs::path to = fs::path(keep) / ps.front().tag;
        fs::remove_all(to);
        fs::create_directories(to);
        fs::copy(tmp.path(), to, fs::copy_options::recursive);
    }
    const support::RunResult build = support::runCompiler({project.string() + ";oskel=false"});
    if (build.status != 0 || build.out.find("Build success.") == std::string::npos)
        return "build failed (status " + std::to_string(build.status) + ")\n" + build.out + build.err;
    const fs::path outDir = tmp.path() / "bin" / "h5";
    for (const auto& e : fs::recursive_directory_iterator(outDir)) {
        if (e.path().extension() != ".js") continue;
        const support::RunResult c = support::checkScript(e.path());
        if (c.status != 0) return "node --check " + e.path().filename().string() + ":\n" + c.err + support::slurp(e.path());
    }
    const support::RunResult run = support::runScripts({outDir / "gen.max.js"});
    std::map<std::string, std::vector<std::string>> got;
    for (const auto& l : support::splitLines(run.out)) got[l.substr(0, l.find(' '))].push_back(l);
    for (const auto& p : ps) {
        const auto& lines = got[p.tag];
        for (size_t i = 0; i < std::max(lines.size(), p.expected.size()); ++i) {
            const std::string want = i < p.expected.size() ? p.expected[i] : "<nothing>";
            const std::string have = i < lines.size() ? lines[i] : "<nothing>";
            if (want == have) continue;
            std::string both;
            for (size_t j = i > 3 ? i - 3 : 0; j < std::min(i + 4, std::max(lines.size(), p.expected.size())); ++j)
                both += "  " + std::to_string(j + 1) + ": " + (j < p.expected.size() ? p.expected[j] : "<nothing>") +
                        "  |  " + (j < lines.size() ? lines[j] : "<nothing>") + "\n";
            return "program " + p.tag + ", line " + std::to_string(i + 1) + ":\n  expected: " + want + "\n  printed:  " + have +
                   "\nexpected | printed, around it:\n" + both + run.err;
        }
    }
    if (run.status != 0) return "node failed\n" + run.err;
    return "";
}

class Generated : public ::testing::TestWithParam<int> {};

TEST_P(Generated, ProgramsPrintWhatAS3Computes) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    const as3gen::Features f = features();
    const int first = envInt("VELLOX_GEN_FIRST", 1) + GetParam() * kPerBatch;
    const int last = std::min(first + kPerBatch, envInt("VELLOX_GEN_FIRST", 1) + envInt("VELLOX_GEN_PROGRAMS", 300));
    std::vector<Program> ps;
    for (int seed = first; seed < last; ++seed) ps.push_back(as3gen::generate(seed, f));
    const std::string failure = check(ps);
    if (failure.empty()) return;
    // Narrow the batch down to one program.
    for (const auto& p : ps) {
        const std::string alone = check({p});
        if (!alone.empty()) FAIL() << "seed " << p.seed << ": " << alone << "\n" << sourcesOf(p);
    }
    FAIL() << "the batch from seed " << first << " fails only as a whole: " << failure;
}

std::vector<int> batches() {
    std::vector<int> b;
    for (int i = 0; i * kPerBatch < envInt("VELLOX_GEN_PROGRAMS", 300); ++i) b.push_back(i);
    return b;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Generated, ::testing::ValuesIn(batches()));

}  // namespace
