// Shared test helpers: temporary folders, running the built compiler, running
// code in a forked child and running the compiler's output under Node.js.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace support {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path);

// s quoted for the shell.
std::string quote(const std::string& s);

// The lines of text, without their line ends.
std::vector<std::string> splitLines(const std::string& text);

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A fresh folder below the system's temporary folder (canonical path),
// removed afterwards even when a test took its permissions away.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "vellox");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path write(const std::string& rel, const std::string& text) const;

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
RunResult runCommand(const std::string& cmd, bool foldErr = false);

// Runs the built compiler with the given arguments, from the folder cwd when
// one is given, after the shell text prefix (variables, limits).
RunResult runCompiler(const std::vector<std::string>& args, const fs::path& cwd = {}, const std::string& prefix = "");

// Builds a project file of the built compiler, by default without the
// library; a failure shows what the compiler printed.
::testing::AssertionResult builds(const fs::path& project, const std::string& options = ";oskel=false");

// The main script a build of project writes: bin/h5/<project name>.max.js.
fs::path mainScript(const fs::path& project);

// Builds project with options and runs its main script under Node.js after
// the scripts before. A failed build or a main script node --check rejects
// answers status -1, with the reason in err.
RunResult buildAndRun(const fs::path& project, const std::vector<fs::path>& before = {},
                      const std::string& options = ";oskel=false");

// A FlashDevelop project file with the class path src and the document class
// src\Main.as; with a movie name, an output section for bin\<movie>.swf.
std::string projectFile(const std::string& movie = "");

// Runs fn in a forked child with its standard output and error captured.
// The child ends with status 0 after fn returns, or with the status of an
// exit that fn makes; report holds what fn returned.
RunResult isolated(const std::function<std::string()>& fn);

bool haveNode();

// Writes script to file and runs it under Node.js, with the arguments args
// after it; false when the run failed. Standard output and error are
// appended to out.
bool runNodeScript(const fs::path& file, const std::string& script, std::string& out, const std::string& args = "");

// Runs scripts under Node.js the way a page would load them: one after the
// other in the global scope, with window the global object and document an
// empty object.
RunResult runScripts(const std::vector<fs::path>& files);

// Loads a written script as a Node.js module with a bare browser global; its
// console output, "<no node>" when Node.js is missing, and "<node failed>"
// after the output when the run failed.
std::string runModule(const std::string& script);

// node --check of one script.
RunResult checkScript(const fs::path& file);

// node --check of one script as an assertion; a failure shows the error and
// the script.
::testing::AssertionResult validScript(const fs::path& file);

}  // namespace support
