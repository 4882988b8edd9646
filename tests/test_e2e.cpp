// End-to-end suite: every folder below tests/e2e is a small AS3 project that
// is compiled standalone (";oskel=false") and run under Node.js; what its
// trace calls print must equal the folder's expected.txt.
//
// A folder holds one project file (*.as3proj, project.json or
// .actionScriptProperties, whose output folder must be bin), its sources,
// expected.txt, and optionally:
//   options.txt  the option string (default ";oskel=false"), and lines
//                "library=<folder>" (built with that folder as the Oskel
//                library; the option string then defaults to none) and
//                "shim=<file>" (a script run before the output), both
//                relative to the fixture folder
//   load.txt     the output files to run, one per line, relative to the
//                project's bin/h5/ folder (default: the main script)
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using support::slurp;

const fs::path kFixtures = fs::path(VELLOX_SOURCE_DIR) / "tests" / "e2e";

std::vector<std::string> fixtureNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kFixtures, ec))
        if (e.is_directory() && fs::exists(e.path() / "expected.txt")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string trimLines(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        out += line + "\n";
    }
    while (!out.empty() && out.back() == '\n' && (out.size() < 2 || out[out.size() - 2] == '\n')) out.pop_back();
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

class EndToEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, CompilesAndRuns) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    support::TempDir tmp("vellox_e2e");
    const fs::path dir = tmp.path() / GetParam();
    fs::copy(kFixtures / GetParam(), dir, fs::copy_options::recursive);

    fs::path project;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".as3proj" || name == "project.json" || name == ".actionScriptProperties")
            project = e.path();
    }
    ASSERT_FALSE(project.empty()) << "no project file in " << GetParam();
    std::string options = ";oskel=false";
    fs::path library, shim;
    if (fs::exists(dir / "options.txt")) {
        options.clear();
        bool haveOptions = false;
        for (const auto& l : lines(slurp(dir / "options.txt"))) {
            if (l.rfind("library=", 0) == 0) {
                // A copy, so that a build never writes into the source tree.
                library = tmp.path() / "library";
                fs::copy(kFixtures / GetParam() / l.substr(8), library, fs::copy_options::recursive);
            } else if (l.rfind("shim=", 0) == 0) {
                shim = kFixtures / GetParam() / l.substr(5);
            } else if (!haveOptions) {
                options = l;
                haveOptions = true;
            }
        }
    }

    std::vector<std::string> args{project.string() + options};
    if (!library.empty()) args.push_back(library.string());
    const support::RunResult build = support::runCompiler(args);
    ASSERT_EQ(build.status, 0) << build.out << build.err;
    ASSERT_NE(build.out.find("Build success."), std::string::npos) << build.out;

    // Every written module is valid JavaScript.
    const fs::path outDir = dir / "bin" / "h5";
    for (const auto& e : fs::recursive_directory_iterator(outDir)) {
        if (e.path().extension() != ".js") continue;
        const support::RunResult check = support::checkScript(e.path());
        EXPECT_EQ(check.status, 0) << e.path() << "\n" << check.err;
    }

    std::vector<fs::path> load;
    if (!shim.empty()) load.push_back(shim);
    if (fs::exists(dir / "load.txt")) {
        for (const auto& l : lines(slurp(dir / "load.txt"))) load.push_back(outDir / l);
    } else {
        load.push_back(outDir / (project.stem().string() + ".max.js"));
    }
    const support::RunResult run = support::runScripts(load);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(trimLines(run.out), trimLines(slurp(dir / "expected.txt"))) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EndToEnd, ::testing::ValuesIn(fixtureNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EndToEnd);

}  // namespace
