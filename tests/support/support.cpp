#include "support/support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace support {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

TempDir::TempDir(const std::string& tag) {
    static int serial = 0;
    path_ = fs::temp_directory_path() / (tag + "_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    fs::remove_all(path_);
    fs::create_directories(path_);
    path_ = fs::canonical(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

fs::path TempDir::write(const std::string& rel, const std::string& text) const {
    const fs::path p = path_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

RunResult runCommand(const std::string& cmd, bool foldErr) {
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

RunResult runCompiler(const std::vector<std::string>& args, const fs::path& cwd, const std::string& prefix) {
    std::string cmd = cwd.empty() ? "" : "cd " + quote(cwd.string()) + " && ";
    cmd += prefix + "timeout 120 " + quote(VELLOX_BIN);
    for (const auto& a : args) cmd += " " + quote(a);
    return runCommand(cmd + " </dev/null");
}

::testing::AssertionResult builds(const fs::path& project, const std::string& options) {
    const RunResult r = runCompiler({project.string() + options});
    if (r.status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "status " << r.status << "\n" << r.out << r.err;
}

fs::path mainScript(const fs::path& project) {
    return project.parent_path() / "bin" / "h5" / (project.stem().string() + ".max.js");
}

RunResult buildAndRun(const fs::path& project, const std::vector<fs::path>& before, const std::string& options) {
    RunResult r = runCompiler({project.string() + options});
    if (r.status != 0) {
        r.err = "build status " + std::to_string(r.status) + "\n" + r.out + r.err;
        r.status = -1;
        r.out.clear();
        return r;
    }
    const fs::path main = mainScript(project);
    if (const ::testing::AssertionResult valid = validScript(main); !valid) {
        r.status = -1;
        r.out.clear();
        r.err = std::string("node --check ") + main.string() + ": " + valid.message();
        return r;
    }
    std::vector<fs::path> files = before;
    files.push_back(main);
    return runScripts(files);
}

std::string projectFile(const std::string& movie) {
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project version=\"2\">\n";
    if (!movie.empty()) x += "  <output>\n    <movie path=\"bin\\" + movie + ".swf\" />\n  </output>\n";
    return x + "  <classpaths>\n    <class path=\"src\" />\n  </classpaths>\n"
               "  <compileTargets>\n    <compile path=\"src\\Main.as\" />\n  </compileTargets>\n</project>\n";
}

RunResult isolated(const std::function<std::string()>& fn) {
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

bool haveNode() {
    static const bool have = system("node --version >/dev/null 2>&1") == 0;
    return have;
}

bool runNodeScript(const fs::path& file, const std::string& script, std::string& out, const std::string& args) {
    std::ofstream(file, std::ios::binary) << script;
    const RunResult r = runCommand("timeout 60 node " + quote(file.string()) + (args.empty() ? "" : " " + args), true);
    out += r.out;
    return r.status == 0;
}

RunResult runScripts(const std::vector<fs::path>& files) {
    std::string list;
    for (const auto& f : files) list += (list.empty() ? "" : ",") + std::string("\"") + f.string() + "\"";
    const std::string js = "global.window=global;global.document={};var fs=require('fs'),vm=require('vm');[" + list +
                           "].forEach(function(f){vm.runInThisContext(fs.readFileSync(f,'utf8'),{filename:f});});";
    return runCommand("timeout 60 node -e " + quote(js));
}

std::string runModule(const std::string& script) {
    if (!haveNode()) return "<no node>";
    const RunResult r = runCommand(
        "timeout 60 node -e " + quote("globalThis.window=globalThis;globalThis.document={};require(process.argv[1])") +
            " " + quote(script),
        true);
    return r.status == 0 ? r.out : r.out + "<node failed>";
}

RunResult checkScript(const fs::path& file) { return runCommand("node --check " + quote(file.string())); }

::testing::AssertionResult validScript(const fs::path& file) {
    const RunResult r = checkScript(file);
    if (r.status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.err << slurp(file);
}

}  // namespace support
