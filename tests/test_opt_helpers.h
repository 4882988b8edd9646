// Helpers for the option, project-file and document-class tests: a temp
// project folder, a run of the built compiler, and a run of code in a forked
// child so that process-wide settings and process exits stay out of the test
// process.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

namespace opt_test {

namespace fs = boost::filesystem;

inline std::string slurp(const std::string& path) {
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        fclose(f);
    }
    return text;
}

inline std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A fresh folder (canonical path, ending with '/'), removed afterwards.
class TempFolder {
public:
    TempFolder() {
        root_ = fs::canonical(fs::temp_directory_path()) / fs::unique_path("vellox-opt-%%%%-%%%%-%%%%");
        fs::create_directories(root_);
        path = root_.string() + "/";
    }
    ~TempFolder() {
        boost::system::error_code ec;
        fs::permissions(root_, fs::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string write(const std::string& rel, const std::string& content) const {
        const fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p.string(), std::ios::binary) << content;
        return p.string();
    }
    std::string mkdir(const std::string& rel) const {
        fs::create_directories(root_ / rel);
        return path + rel + (rel.empty() || rel.back() == '/' ? "" : "/");
    }

    std::string path;

private:
    fs::path root_;
};

struct RunResult {
    int status = -1;
    std::string out;     // standard output
    std::string err;     // standard error
    std::string report;  // what the child function returned
};

// Runs the built compiler with args.
inline RunResult runVellox(const std::vector<std::string>& args) {
    TempFolder tmp;
    std::string cmd = quote(VELLOX_BIN);
    for (const auto& a : args) cmd += " " + quote(a);
    cmd += " >" + quote(tmp.path + "out") + " 2>" + quote(tmp.path + "err") + " </dev/null";
    RunResult r;
    const int st = system(cmd.c_str());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = slurp(tmp.path + "out");
    r.err = slurp(tmp.path + "err");
    return r;
}

// Runs fn in a forked child with its standard output and error captured.
// The child ends with status 0 after fn returns, or with the status of an
// exit that fn makes.
inline RunResult isolated(const std::function<std::string()>& fn) {
    TempFolder tmp;
    const std::string out = tmp.path + "out", err = tmp.path + "err", rep = tmp.path + "report";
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
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    r.report = slurp(rep);
    return r;
}

// Runs a written script under Node.js with a bare browser global; the
// script's console output, or "<no node>" when Node.js is missing.
inline std::string runNode(const std::string& script) {
    if (system("node --version >/dev/null 2>&1") != 0) return "<no node>";
    TempFolder tmp;
    const std::string cmd = "timeout 60 node -e " +
                            quote("globalThis.window=globalThis;globalThis.document={};require(process.argv[1])") +
                            " " + quote(script) + " >" + quote(tmp.path + "out") + " 2>&1";
    const int st = system(cmd.c_str());
    std::string out = slurp(tmp.path + "out");
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) out += "<node failed>";
    return out;
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace opt_test
