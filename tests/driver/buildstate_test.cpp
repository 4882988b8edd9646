// Builds run one after another in one process, with the build state reset
// between them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "BuildState.h"
#include "Corvel.h"
#include "support/support.h"

namespace {

namespace fs = std::filesystem;

// Every file below dir, by its path relative to dir.
std::map<std::string, std::string> filesBelow(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().lexically_relative(dir).generic_string()] = support::slurp(e.path());
    return files;
}

// A first build leaves behind what a second one must not see: a class of the
// same short name, a namespaced member renamed beside a plain one of its
// name, a pending documentation comment and an unclosed constant-hiding
// directive at the end of a file, and a run of class numbers.
TEST(BuildState, SecondBuildInOneProcessWritesWhatAFreshBuildWrites) {
    support::TempDir tmp("vellox_twobuilds");
    const fs::path a = tmp.path() / "A", b = tmp.path() / "B";
    tmp.write("A/a.as3proj", support::projectFile());
    tmp.write("A/src/Main.as",
              "package {\n\timport a.Foo;\n\tpublic class Main {\n"
              "\t\tpublic function Main() { trace(new Foo().hello()); }\n\t}\n}\n");
    tmp.write("A/src/a/ns.as", "package a {\n\tpublic namespace ns = \"http://a/ns\";\n}\n");
    tmp.write("A/src/a/Foo.as",
              "package a {\n\tpublic class Foo {\n\t\tns var x:String = \"n\";\n\t\tpublic var x:String = \"p\";\n"
              "\t\tpublic function hello():String { return \"a\" + x + this.ns::x; }\n\t}\n}\n"
              "/*[DISBALEOUTCONST-BEGIN]*/\n/** left over */\n");
    tmp.write("B/b.as3proj", support::projectFile());
    tmp.write("B/src/Main.as",
              "package {\n\timport b.Foo;\n\tpublic class Main {\n\t\tpublic static const N:int = 3;\n"
              "\t\tpublic function Main() { trace(new Foo().hello() + N); }\n\t}\n}\n");
    tmp.write("B/src/b/ns.as", "package b {\n\tpublic namespace ns = \"http://b/ns\";\n}\n");
    tmp.write("B/src/b/Foo.as",
              "package b {\n\tpublic class Foo {\n\t\tns var x:String = \"x\";\n\t\tpublic const K:String = \"k\";\n"
              "\t\tpublic function hello():String { return \"b\" + K + this.ns::x; }\n\t}\n}\n");
    const std::string requestA = (a / "a.as3proj").string() + ";oskel=false;ShowFileIndex=true";
    const std::string requestB = (b / "b.as3proj").string() + ";oskel=false;ShowFileIndex=true";

    ASSERT_TRUE(support::builds(b / "b.as3proj", ";oskel=false;ShowFileIndex=true"));
    const auto fresh = filesBelow(b / "bin");
    ASSERT_FALSE(fresh.empty());
    fs::remove_all(b / "bin");

    const support::RunResult r = support::isolated([&] {
        for (const std::string& request : {requestA, requestB}) {
            buildState().reset();
            const char* argv[] = {"vellox", request.c_str()};
            _tmain1(2, argv);
        }
        return std::string();
    });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const size_t first = r.out.find("Build success.");
    EXPECT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Build success.", first + 1), std::string::npos) << r.out;
    EXPECT_EQ(filesBelow(b / "bin"), fresh);
}

}  // namespace
