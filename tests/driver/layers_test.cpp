// The translate library (src/parse/ and the helpers of src/ it is built
// with) includes no header of the driver: the dependency runs one way. The
// link of vellox_translate_alone checks the same for calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(VELLOX_SOURCE_DIR) / "src";

std::set<std::string> translateHelpers() {
    std::set<std::string> names;
    std::istringstream list(VELLOX_TRANSLATE_HELPERS);
    std::string name;
    while (std::getline(list, name, ',')) names.insert(name);
    return names;
}

// The quoted includes of a file.
std::vector<std::string> includes(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    const std::string directive = "#include \"";
    while (std::getline(in, line)) {
        const size_t at = line.find(directive);
        if (at == std::string::npos) continue;
        const size_t from = at + directive.size();
        out.push_back(line.substr(from, line.find('"', from) - from));
    }
    return out;
}

TEST(Layers, TranslateIncludesNoDriverHeader) {
    const std::set<std::string> helpers = translateHelpers();
    ASSERT_FALSE(helpers.empty());
    std::set<std::string> driverHeaders;
    std::vector<fs::path> translateFiles;
    for (const auto& e : fs::directory_iterator(kSrc)) {
        if (!e.is_regular_file()) continue;
        const fs::path& p = e.path();
        if (helpers.count(p.stem().string()))
            translateFiles.push_back(p);
        else if (p.extension() == ".h")
            driverHeaders.insert(p.filename().string());
    }
    for (const auto& e : fs::directory_iterator(kSrc / "parse"))
        if (e.is_regular_file()) translateFiles.push_back(e.path());
    ASSERT_FALSE(driverHeaders.empty());

    for (const fs::path& f : translateFiles)
        for (const std::string& h : includes(f))
            EXPECT_EQ(driverHeaders.count(fs::path(h).filename().string()), 0u) << f << " includes " << h;
}

}  // namespace
