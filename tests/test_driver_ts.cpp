// TypeScript output of a whole project type-checks with tsc, given only a
// declaration of the engine's run-time object Ts.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(DriverTs, ProjectOutputTypeChecks) {
    if (support::runCommand("command -v tsc").status != 0) GTEST_SKIP() << "tsc is not installed";
    support::TempDir tmp("vellox_driver_ts");
    const fs::path dir = tmp.path() / "p";
    fs::copy(fs::path(VELLOX_SOURCE_DIR) / "tests" / "e2e" / "driver_project", dir, fs::copy_options::recursive);
    const support::RunResult build =
        support::runCompiler({(dir / "driver_project.as3proj").string() + ";oskel=false;ts=true;"});
    ASSERT_EQ(build.status, 0) << build.out << build.err;

    const fs::path root = dir / "bin" / "ts" / "src";
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 6u);
    // A class test names the class as TypeScript declares it.
    EXPECT_TRUE(support::contains(support::slurp(root / "app" / "Main.ts"), "(o instanceof Panel )"));

    tmp.write("Ts.d.ts", "declare var Ts: any;\n");
    std::string cmd = "tsc --noEmit --target es2015 --lib es2015,dom " + support::quote((tmp.path() / "Ts.d.ts").string());
    for (const std::string& f : files) cmd += " " + support::quote(f);
    const support::RunResult checked = support::runCommand(cmd, true);
    EXPECT_EQ(checked.status, 0) << checked.out;
}

}  // namespace
