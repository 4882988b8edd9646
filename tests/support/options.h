// Helpers for the option, project-file and document-class tests: a temp
// project folder, a run of the built compiler, a run of code in a forked
// child so that process-wide settings and process exits stay out of the test
// process, and the settings a project file gave.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "support/support.h"

namespace opt_test {

namespace fs = std::filesystem;

using support::contains;
using support::isolated;
using support::quote;
using support::RunResult;
using support::slurp;

// A fresh folder (canonical path, ending with '/'), removed afterwards.
class TempFolder {
public:
    std::string write(const std::string& rel, const std::string& content) const {
        return dir_.write(rel, content).string();
    }
    std::string mkdir(const std::string& rel) const {
        fs::create_directories(dir_.path() / rel);
        return path + rel + (rel.empty() || rel.back() == '/' ? "" : "/");
    }

private:
    support::TempDir dir_{"vellox-opt"};

public:
    const std::string path = dir_.path().string() + "/";
};

inline std::string join(const std::vector<std::string>& v) {
    std::string r;
    for (const auto& s : v) r += s + "|";
    return r;
}

// The settings that reading request gave, one "name=value" per line.
inline std::string readerResults(const std::string& request) {
    _ompilerOptions_.read(request.c_str(), nullptr);
    const CompilerOptions& o = _ompilerOptions_;
    std::string r;
    r += "fd=" + std::string(o.isFDProject ? "1" : "0") + "\n";
    r += "outputName=" + o.outputName + "\n";
    r += "outputDir=" + o.outputDir + "\n";
    r += "projectDir=" + o.projectDir + "\n";
    r += "mainClassFile=" + o.mainClassFile + "\n";
    r += "classPaths=" + join(o.classPaths) + "\n";
    r += "excludePaths=" + join(o.excludePaths) + "\n";
    r += "size=" + o.width + "x" + o.height + "\n";
    std::vector<std::string> defs;
    for (const auto& d : o.defines) defs.push_back(d.first + ":" + d.second);
    std::sort(defs.begin(), defs.end());
    r += "defines=" + join(defs) + "\n";
    r += "documents=" + DOCUMENTSPATH + "\n";
    return r;
}

// The value of name in a report of readerResults, or "<none>".
inline std::string field(const std::string& report, const std::string& name) {
    const std::string text = "\n" + report;
    size_t p = text.find("\n" + name + "=");
    if (p == std::string::npos) return "<none>";
    p += name.size() + 2;
    return text.substr(p, text.find('\n', p) - p);
}

// The module that a path belongs to, as "file name:index" (":engine" after
// the engine library's), or "main".
inline std::string moduleOf(const std::string& path) {
    OneScriptFile* m = OneScriptFile::getOneScriptFile(path.c_str());
    if (m == &MainOneScriptFile) return "main";
    return m->fileName + ":" + std::to_string(m->moduleIndex) + (m == OneScriptFile::Tindle ? ":engine" : "");
}

}  // namespace opt_test
