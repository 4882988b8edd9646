// Diagnostics of whole builds: every line on standard error has the form
// file(line): Error|Warning: message, names the right file and source line,
// and the exit status matches the problem.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "test_support.h"

namespace {

// Builds small projects with known mistakes and compares the compiler's standard error with the
// expected diagnostics, line by line and in order. The first test puts each broken class into
// src/g/Helper.as, which the same Main reaches through Helper.x. The second puts the mistakes into
// an included file and also looks into the written script. Both split the error text with errLines
// and work in temporary folders that are removed when they go out of scope.
std::vector<std::string> errLines(const std::string& err) {
    std::vector<std::string> out;
    // getline adds no extra entry for the final line end, but an empty line in the middle is kept
    // and so counts as a diagnostic.
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

TEST(DriverDiagnostics, BrokenSourcesGiveOneLineDiagnostics) {
    const struct {
        const char* name;
        const char* helper;  // src/g/Helper.as
        // The status doesn't follow from the word Warning alone: an undefined name leaves it at 0,
        // while an undefined conditional constant or an unterminated string makes it 1.
        int status;
        std::vector<std::string> expected;  // file(line): word, in order, each with the start of its message
    } cases[] = {
        {"unknown super class",
         "package g {\n\n  public class Helper extends NoSuchBase {\n    public static var x:int = 1;\n  }\n}\n", 1,
         {"g/Helper.as(3): Warning: g.Helper extends NoSuchBase", "g/Helper.as(3): Error: g.Helper extends NoSuchBase"}},
        {"undefined name after CRLF lines, a block comment and a broken string",
         "package g {\r\n  /* one\r\n     two */\r\n  public class Helper {\r\n    public static var x:int = 1;\r\n"
         "    public function Helper() {\r\n      var s:String = \"a\\\r\nb\";\r\n      trace(missingName);\r\n    }\r\n"
         "  }\r\n}\r\n",
         0, {"g/Helper.as(9): Warning: missingName This variable is not defined."}},
        {"conditional block whose constant has no define",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      CONFIG::mobile\n      {\n        trace(\"mobile\");\n      }\n      if (ns::flag) trace(obj.ns::name);\n"
         "    }\n  }\n}\n",
         1,
         {"g/Helper.as(5): Warning: CONFIG::mobile is not defined: a conditional block needs the compiler define "
          "-define=CONFIG::mobile,true (or false)",
          "g/Helper.as(5): Warning: mobile This variable is not defined.",
          "g/Helper.as(9): Warning: flag This variable is not defined.",
          "g/Helper.as(9): Warning: obj.name This variable is not defined."}},
        {"Flash import without the library",
         "package g {\n  import flash.display.Sprite;\n  public class Helper {\n    public static var x:int = 1;\n  }\n}\n", 1,
         {"g/Helper.as(2): Error: Pelmora not allow import flash.display.Sprite without",
          "g/Helper.as(2): Error: Pelmora not allow import flash.display.Sprite"}},
        // text that cannot be translated fails the build where it stands
        {"unterminated string literal",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      var s:String = \"abc;\n      trace(s);\n    }\n  }\n}\n",
         1, {"g/Helper.as(5): Warning: unterminated string literal"}},
        {"unterminated block comment",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    /* open\n  }\n}\n", 1,
         {"g/Helper.as(4): Warning: unterminated block comment"}},
        {"for each without a head and a missing included text",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      for each () trace(1);\n      var s:String = __INCLUDESTR__(\"none.txt\");\n    }\n  }\n}\n",
         1,
         {"g/Helper.as(5): Error: for each with an empty head",
          "g/Helper.as(6): Error: __INCLUDESTR__: no file none.txt in the project folders"}},
    };
    // The leading slash demands an absolute path, and \S rejects a diagnostic with an empty
    // message.
    const std::regex form(R"(^/.+\.as\(\d+\): (Error|Warning): \S.*$)");
    for (const auto& c : cases) {
        // Adds the case name to each failure message below, as all cases share the same checks.
        SCOPED_TRACE(c.name);
        // Created inside the loop, so no source or output of one case reaches the next.
        support::TempDir tmp("vellox_driver_diag");
        tmp.write("p.as3proj", support::projectFile());
        tmp.write("src/Main.as",
                  "package {\n  import g.Helper;\n  public class Main {\n    public function Main() { trace(Helper.x); }\n"
                  "  }\n}\n");
        tmp.write("src/g/Helper.as", c.helper);
        // The option is joined to the project path with a semicolon and travels in the same
        // argument.
        const support::RunResult r = support::runCompiler({(tmp.path() / "p.as3proj").string() + ";oskel=false"});
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        const std::vector<std::string> lines = errLines(r.err);
        // Must stop the test on a mismatch, because the loop below uses the index of lines for
        // c.expected as well.
        ASSERT_EQ(lines.size(), c.expected.size()) << r.err;
        const std::string src = (tmp.path() / "src").string() + "/";
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(std::regex_match(lines[i], form)) << lines[i];
            // Compares only as many characters as the folder and the expected text have.
            // "g/Helper.as(3): Error: g.Helper extends NoSuchBase" thus fixes file, line and kind,
            // while the rest of the message may vary. A line that is too short compares unequal.
            EXPECT_EQ(lines[i].compare(0, src.size() + c.expected[i].size(), src + c.expected[i]), 0) << lines[i];
        }
    }
}

}  // namespace

namespace {

TEST(DriverDiagnostics, IncludedTextIsReportedInItsOwnFile) {
    support::TempDir tmp("vellox_driver_diag");
    tmp.write("p.as3proj", support::projectFile());
    tmp.write("src/Main.as",
              "package {\n  public class Main {\n    include \"parts/helpers.as\";\n"
              "    public function Main() { trace(helper()); }\n  }\n}\n");
    tmp.write("src/parts/helpers.as",
              "// helpers of Main\n\n  public function helper():String {\n    CONFIG::extra {\n      trace(1);\n    }\n"
              "    return \"h\" + missingThing;\n  }\n");
    const support::RunResult r = support::runCompiler({(tmp.path() / "p.as3proj").string() + ";oskel=false"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    const std::string inc = (tmp.path() / "src" / "parts" / "helpers.as").string();
    // Whole lines are compared here, not just their beginnings, so any change to these messages or
    // an additional diagnostic fails the test.
    EXPECT_EQ(errLines(r.err),
              (std::vector<std::string>{
                  inc + "(4): Warning: CONFIG::extra is not defined: a conditional block needs the compiler define "
                        "-define=CONFIG::extra,true (or false)",
                  inc + "(4): Warning: extra This variable is not defined.",
                  inc + "(7): Warning: missingThing This variable is not defined."}))
        << r.err;
    // The numbered warning text in the output names the included file too.
    EXPECT_TRUE(support::contains(support::slurp(tmp.path() / "bin" / "h5" / "p.max.js"),
                                  "1 file:///" + inc + " (4):warning:CONFIG::extra is not defined"));
}

}  // namespace
