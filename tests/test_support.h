// Shared test helpers: temporary folders, running the built compiler, running
// code in a forked child and running the compiler's output under Node.js.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A fresh folder below the system's temporary folder (canonical path),
// removed afterwards even when a test took its permissions away.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "vellox") {
        static int serial = 0;
        path_ = fs::temp_directory_path() / (tag + "_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
        fs::remove_all(path_);
        fs::create_directories(path_);
        path_ = fs::canonical(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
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
    std::string report;  // what the function run by isolated returned
};

// Runs a shell command, capturing standard output and standard error; with
// foldErr, standard error goes into out.
inline RunResult runCommand(const std::string& cmd, bool foldErr = false) {
    static int serial = 0;
    const fs::path errFile =
        fs::temp_directory_path() / ("vellox_err_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    RunResult r;
    FILE* p = popen((cmd + (foldErr ? std::string(" 2>&1") : " 2>" + quote(errFile.string()))).c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (foldErr) return r;
    r.err = slurp(errFile);
    std::error_code ec;
    fs::remove(errFile, ec);
    return r;
}

// Runs the built compiler with the given arguments, from the folder cwd when
// one is given.
inline RunResult runCompiler(const std::vector<std::string>& args, const fs::path& cwd = {}) {
    std::string cmd = cwd.empty() ? "" : "cd " + quote(cwd.string()) + " && ";
    cmd += "timeout 120 " + quote(VELLOX_BIN);
    for (const auto& a : args) cmd += " " + quote(a);
    return runCommand(cmd + " </dev/null");
}

// Builds a project file of the built compiler, by default without the
// library; a failure shows what the compiler printed.
inline ::testing::AssertionResult builds(const fs::path& project, const std::string& options = ";oskel=false") {
    const RunResult r = runCompiler({project.string() + options});
    if (r.status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "status " << r.status << "\n" << r.out << r.err;
}

// A FlashDevelop project file with the class path src and the document class
// src\Main.as; with a movie name, an output section for bin\<movie>.swf.
inline std::string projectFile(const std::string& movie = "") {
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project version=\"2\">\n";
    if (!movie.empty()) x += "  <output>\n    <movie path=\"bin\\" + movie + ".swf\" />\n  </output>\n";
    return x + "  <classpaths>\n    <class path=\"src\" />\n  </classpaths>\n"
               "  <compileTargets>\n    <compile path=\"src\\Main.as\" />\n  </compileTargets>\n</project>\n";
}

// Runs fn in a forked child with its standard output and error captured.
// The child ends with status 0 after fn returns, or with the status of an
// exit that fn makes; report holds what fn returned.
inline RunResult isolated(const std::function<std::string()>& fn) {
    TempDir tmp("vellox_child");
    const std::string out = (tmp.path() / "out").string(), err = (tmp.path() / "err").string(),
                      rep = (tmp.path() / "report").string();
    fflush(stdout);
    fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(120);
        std::string report = fn();
        if (FILE* f = fopen(rep.c_str(), "wb")) {
            fwrite(report.data(), 1, report.size(), f);
            fclose(f);
        }
        fflush(stdout);
        fflush(stderr);
        _exit(0);
    }
    RunResult r;
    int st = 0;
    if (pid > 0 && waitpid(pid, &st, 0) == pid) r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    r.report = slurp(rep);
    return r;
}

inline bool haveNode() {
    static const bool have = system("node --version >/dev/null 2>&1") == 0;
    return have;
}

// Writes script to file and runs it under Node.js, with the arguments args
// after it; false when the run failed. Standard output and error are
// appended to out.
inline bool runNodeScript(const fs::path& file, const std::string& script, std::string& out,
                          const std::string& args = "") {
    std::ofstream(file, std::ios::binary) << script;
    const RunResult r = runCommand("timeout 60 node " + quote(file.string()) + (args.empty() ? "" : " " + args), true);
    out += r.out;
    return r.status == 0;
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

// Loads a written script as a Node.js module with a bare browser global; its
// console output, "<no node>" when Node.js is missing, and "<node failed>"
// after the output when the run failed.
inline std::string runModule(const std::string& script) {
    if (!haveNode()) return "<no node>";
    const RunResult r = runCommand(
        "timeout 60 node -e " + quote("globalThis.window=globalThis;globalThis.document={};require(process.argv[1])") +
            " " + quote(script),
        true);
    return r.status == 0 ? r.out : r.out + "<node failed>";
}

// node --check of one script.
inline RunResult checkScript(const fs::path& file) { return runCommand("node --check " + quote(file.string())); }

// node --check of one script as an assertion; a failure shows the error and
// the script.
inline ::testing::AssertionResult validScript(const fs::path& file) {
    const RunResult r = checkScript(file);
    if (r.status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.err << slurp(file);
}

}  // namespace support
