// Pre-scan of a generated 100,000-line project: 50 packages of 20 classes,
// 100 lines per file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "TokenClass.h"
#include "TokenPackage.h"
#include "BuildState.h"
#include "ScriptFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPackages = 50;
constexpr int kClassesPerPackage = 20;
constexpr int kLinesPerFile = 100;

// The mod number alone makes the name unique; p % 7 spreads the packages over seven parent
// folders. Package 8 gives game.part1.mod8.
std::string packageName(int p) { return "game.part" + std::to_string(p % 7) + ".mod" + std::to_string(p); }

// Builds one file of exactly kLinesPerFile lines. The modulo in the imports wraps round, so
// package 49 imports from packages 0 and 2 and every import names a generated package.
std::string classSource(int p, int c) {
    std::string s;
    s += "/**\n * Generated class " + std::to_string(c) + " of package " + std::to_string(p) + ".\n */\n";
    s += "package " + packageName(p) + " {\n";
    s += "\timport flash.display.Sprite;\n";
    s += "\timport flash.events.Event;\n";
    s += "\timport " + packageName((p + 1) % kPackages) + ".C" + std::to_string(c) + ";\n";
    s += "\timport " + packageName((p + 3) % kPackages) + ".*;\n";
    s += "\n\tpublic class C" + std::to_string(c) + " extends Sprite {\n";
    // The header above is 10 lines, counting the blank one before the class. Each member block
    // adds 8 and the two closing braces are held back, so 11 blocks give 10 + 88 + 2 = 100 and no
    // filler is needed. Keep these counts in step with the text.
    int lines = 10;
    int member = 0;
    while (lines + 8 <= kLinesPerFile - 2) {
        const std::string m = std::to_string(member++);
        s += "\t\tprivate var field" + m + ":int = " + m + ";\n";
        // The words class, function and package also stand in comments and a string here, where
        // they declare nothing.
        s += "\t\t// a comment that mentions class and function words\n";
        s += "\t\tpublic function method" + m + "(e:Event = null):String {\n";
        s += "\t\t\tvar text:String = \"class Fake" + m + " { function f() {} }\";\n";
        s += "\t\t\t/* package inside a comment */ field" + m + " += text.length;\n";
        s += "\t\t\tif (field" + m + " > 10) { return 'x' + field" + m + "; }\n";
        s += "\t\t\treturn text;\n";
        s += "\t\t}\n";
        lines += 8;
    }
    while (lines < kLinesPerFile - 2) {
        s += "\t\t// filler\n";
        ++lines;
    }
    s += "\t}\n}\n";
    return s;
}

struct Project {
    fs::path root;
    size_t bytes = 0;
    std::vector<std::pair<std::string, std::string>> files;  // path, text

    Project() {
        // The process id keeps benches running at once apart; the removal clears what an earlier
        // process with the same id left.
        root = fs::temp_directory_path() / ("vellox_bench_prescan_" + std::to_string(getpid()));
        fs::remove_all(root);
        for (int p = 0; p < kPackages; ++p) {
            std::string folder = packageName(p);
            for (char& ch : folder)
                if (ch == '.') ch = '/';
            fs::create_directories(root / folder);
            for (int c = 0; c < kClassesPerPackage; ++c) {
                const fs::path path = root / folder / ("C" + std::to_string(c) + ".as");
                std::string text = classSource(p, c);
                std::ofstream(path, std::ios::binary) << text;
                // Must come before the move below, after which the content of text is unspecified.
                bytes += text.size();
                files.emplace_back(path.string(), std::move(text));
            }
        }
    }
    ~Project() {
        // With an error code a failed removal doesn't throw, which in a destructor would end the
        // program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Project& project() {
    // Built on the first call and shared by both benchmarks, which call it before their timed
    // loops. It is destroyed at normal exit.
    static Project p;
    return p;
}

// Lists, loads and scans every file of the class path.
void BM_PrescanClassPath(benchmark::State& state) {
    Project& pr = project();
    const std::string root = pr.root.string() + "/";
    for (auto _ : state) {
        state.PauseTiming();
        buildState().reset();
        state.ResumeTiming();
        TokenPackage::ParseOnlyClassEx(root.c_str(), true);
    }
    // Looks at what the last round left. C0 to C19 recur in each package, so bare class names
    // could give only 20 entries, not 1000.
    if (ScriptFile::GlobalClassWidthFileMap.size() != pr.files.size()) state.SkipWithError("classes missing");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pr.bytes));
    state.counters["lines"] = kPackages * kClassesPerPackage * kLinesPerFile;
}
BENCHMARK(BM_PrescanClassPath)->Unit(benchmark::kMillisecond);

// The word scan alone, over texts already in memory.
void BM_PrescanTextsOnly(benchmark::State& state) {
    Project& pr = project();
    for (auto _ : state) {
        state.PauseTiming();
        buildState().reset();
        state.ResumeTiming();
        for (const auto& f : pr.files) {
            // A fresh copy each round keeps the stored text unchanged for the next one; the
            // copying is part of the measured time.
            std::string text = f.second;
            TokenPackage::ParseOnlyClass(f.first.c_str(), text);
        }
    }
    if (TokenClass::_classMap_().size() < pr.files.size()) state.SkipWithError("classes missing");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pr.bytes));
}
BENCHMARK(BM_PrescanTextsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
