// Runs the built compiler with each command-line form.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs the built compiler through the shell, one process for each case, and checks its exit status
// and standard output. run quotes the arguments, collects both output streams and returns them
// with the status. The tests tell requests that print just the banner and forms that build nothing
// from those that reach a project, which they recognize by the "Project file:" text.
struct RunResult {
    int status;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Single quotes keep the shell from interpreting anything, but can't contain a single quote. It is
// therefore written by closing the string, adding an escaped quote and opening it again: it's
// becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

std::string slurp(const std::string& path) {
    std::string text;
    // A file that can't be opened gives an empty text, the same as an empty file.
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        fclose(f);
    }
    return text;
}

RunResult run(const std::vector<std::string>& args) {
    std::string errFile = testing::TempDir() + "vellox_cli_err.txt";
    std::string cmd = quote(VELLOX_BIN);
    for (const auto& a : args) cmd += " " + quote(a);
    // Standard error goes to a file, so the pipe carries standard output alone. Each run
    // overwrites that file.
    cmd += " 2>" + quote(errFile);
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the command to end, so the error file is complete when it is read below.
    int st = pclose(p);
    // The wait status has to be unpacked: a normal exit gives its code, an end by signal gives -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = slurp(errFile);
    return r;
}

const std::string kBanner = "Quor Vellox Compiler[Ver 2018102301] start...\n";

bool builds(const RunResult& r) { return r.out.find("Project file:") != std::string::npos; }

}  // namespace

TEST(Cli, NoArgumentsPrintsOnlyTheBanner) {
    RunResult r = run({});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kBanner);
}

TEST(Cli, TypeRequestsThatSelectNothing) {
    // The last request is one letter short of compile, so accepting a mere prefix of the word
    // would show up here.
    for (const char* req : {"type=abcd", "type=", "type=other:/p/x.as3proj", "type=compil:/p/x.as3proj"}) {
        RunResult r = run({req});
        EXPECT_EQ(r.status, 0) << req;
        EXPECT_EQ(r.out, kBanner) << req;
    }
}

TEST(Cli, RewriterFormsBuildNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"type=init:/nowhere/p.as3proj"},
        {"/nowhere/src", "/C"},
        {"/nowhere/src", "/Flist.txt"},
        {"/nowhere/src", "/Lnowhere-list.txt"},
        {"/nowhere/src", "/lnowhere-list.txt"},
        {"/nowhere/a;/nowhere/b", "/c"},
        {"/nowhere/p.as3proj", "/f"},
    };
    for (const auto& args : cases) {
        RunResult r = run(args);
        EXPECT_EQ(r.status, 0) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        // rfind limited to position 0 tests only the start of the output; further text may follow
        // the banner here, unlike in the tests that compare all of it.
        EXPECT_EQ(r.out.rfind(kBanner, 0), 0u);
        EXPECT_FALSE(builds(r)) << r.out;
    }
}

TEST(Cli, BuildRequestsReadTheProjectPath) {
    struct Case {
        std::vector<std::string> args;
        const char* project;
    };
    const std::vector<Case> cases = {
        {{"/nowhere/p.as3proj"}, "/nowhere/p.as3proj"},
        {{"/nowhere/p.as3proj;oskel=false;subpath=web"}, "/nowhere/p.as3proj"},
        {{";/nowhere/p.as3proj"}, ";/nowhere/p.as3proj"},
        {{"type=compile:/nowhere/p.as3proj;/nowhere/lib;ignored"}, "/nowhere/p.as3proj"},
        {{"type=compiledebug:/nowhere/p.as3proj;/nowhere/lib"}, "/nowhere/p.as3proj"},
        {{"type=compileOnlyPlayer:/nowhere/p.as3proj"}, "/nowhere/p.as3proj"},
        // A second argument that is no rewriter switch is the library folder.
        {{"/nowhere/p.as3proj", "/Users/none/oskel/src"}, "/nowhere/p.as3proj"},
        {{"/nowhere/p.as3proj", "relative/lib"}, "/nowhere/p.as3proj"},
        // An existing folder is a library folder even when it looks like a switch.
        {{"/nowhere/p.as3proj", "/lib"}, "/nowhere/p.as3proj"},
    };
    for (const auto& c : cases) {
        RunResult r = run(c.args);
        // The dot directly after the path makes the match strict: with
        // "/nowhere/p.as3proj;oskel=false", options left in the path would stand before the dot
        // and fail the test. The case with a leading semicolon expects it to stay.
        std::string line = std::string("Project file: ") + c.project + ".";
        EXPECT_NE(r.out.find(line), std::string::npos) << c.args[0] << "\n" << r.out;
        // A project that does not exist never builds successfully.
        EXPECT_NE(r.status, 0) << c.args[0];
        EXPECT_NE(r.out.find("Build failed."), std::string::npos) << r.out;
    }
}
