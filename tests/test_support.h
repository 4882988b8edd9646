// Shared test helpers: temporary folders, running the built compiler and
// running its output under Node.js.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace support {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A fresh folder below the system's temporary folder, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "vellox") {
        static int serial = 0;
        path_ = fs::temp_directory_path() / (tag + "_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path write(const std::string& rel, const std::string& text) const {
        const fs::path p = path_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    fs::path path_;
};

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a shell command, capturing standard output and standard error.
inline RunResult runCommand(const std::string& cmd) {
    static int serial = 0;
    const fs::path errFile =
        fs::temp_directory_path() / ("vellox_err_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    RunResult r;
    FILE* p = popen((cmd + " 2>" + quote(errFile.string())).c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = slurp(errFile);
    std::error_code ec;
    fs::remove(errFile, ec);
    return r;
}

// Runs the built compiler with the given arguments.
inline RunResult runCompiler(const std::vector<std::string>& args) {
    std::string cmd = "timeout 120 " + quote(VELLOX_BIN);
    for (const auto& a : args) cmd += " " + quote(a);
    return runCommand(cmd);
}

inline bool haveNode() {
    static const bool have = system("node --version >/dev/null 2>&1") == 0;
    return have;
}

// Runs scripts under Node.js the way a page would load them: one after the
// other in the global scope, with window the global object and document an
// empty object.
inline RunResult runScripts(const std::vector<fs::path>& files) {
    std::string list;
    for (const auto& f : files) list += (list.empty() ? "" : ",") + std::string("\"") + f.string() + "\"";
    const std::string js = "global.window=global;global.document={};var fs=require('fs'),vm=require('vm');[" + list +
                           "].forEach(function(f){vm.runInThisContext(fs.readFileSync(f,'utf8'),{filename:f});});";
    return runCommand("timeout 60 node -e " + quote(js));
}

// node --check of one script.
inline RunResult checkScript(const fs::path& file) { return runCommand("node --check " + quote(file.string())); }

}  // namespace support
