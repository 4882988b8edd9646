// Runs the built compiler with each command-line form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/support.h"

namespace {

using support::RunResult;

const std::string kBanner = "Quor Vellox Compiler[Ver 2018102301] start...\n";

bool builds(const RunResult& r) { return r.out.find("Project file:") != std::string::npos; }

}  // namespace

TEST(Cli, NoArgumentsPrintsOnlyTheBanner) {
    RunResult r = support::runCompiler({});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kBanner);
}

TEST(Cli, TypeRequestsThatSelectNothing) {
    for (const char* req : {"type=abcd", "type=", "type=other:/p/x.as3proj", "type=compil:/p/x.as3proj"}) {
        RunResult r = support::runCompiler({req});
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
        RunResult r = support::runCompiler(args);
        EXPECT_EQ(r.status, 0) << args[0] << " " << (args.size() > 1 ? args[1] : "");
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
        RunResult r = support::runCompiler(c.args);
        std::string line = std::string("Project file: ") + c.project + ".";
        EXPECT_NE(r.out.find(line), std::string::npos) << c.args[0] << "\n" << r.out;
        // A project that does not exist never builds successfully.
        EXPECT_NE(r.status, 0) << c.args[0];
        EXPECT_NE(r.out.find("Build failed."), std::string::npos) << r.out;
    }
}
