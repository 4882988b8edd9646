// Diagnostics of whole builds: every line on standard error has the form
// file(line): Error|Warning: message, names the right file and source line,
// and the exit status matches the problem.
#include <gtest/gtest.h>

#include <regex>

#include "support/support.h"

namespace {

// Builds standalone a project whose Main uses g.Helper.x, with files written
// over it (paths under the project folder).
support::RunResult buildHelperProject(const support::TempDir& tmp,
                                      const std::vector<std::pair<const char*, const char*>>& files) {
    // Writes the project file and a default Main, then lays the files of the case on top. Since
    // they come last, a case that gives src/Main.as replaces the default Main, while a case that
    // gives src/g/Helper.as alone keeps it and is reached through its import of g.Helper.
    tmp.write("p.as3proj", support::projectFile());
    tmp.write("src/Main.as",
              "package {\n  import g.Helper;\n  public class Main {\n    public function Main() { trace(Helper.x); }\n"
              "  }\n}\n");
    for (const auto& f : files) tmp.write(f.first, f.second);
    // The options follow the project path in the same argument, each behind a ';'. oskel=false
    // builds without the library, which the Flash import and [Embed] cases rely on: with the
    // library present their messages would have no reason to appear.
    return support::runCompiler({(tmp.path() / "p.as3proj").string() + ";oskel=false"});
}

// Each case builds one broken Helper.as and checks standard error as a whole: the number of lines,
// their order and the start of each one. An extra follow-up message therefore fails the case just
// as a missing one does.
TEST(DriverDiagnostics, BrokenSourcesGiveOneLineDiagnostics) {
    const struct {
        const char* name;
        // Each source declares the static x that the default Main reads. Keep it in new cases,
        // otherwise Main may add a diagnostic of its own and the line count no longer fits.
        const char* helper;  // src/g/Helper.as
        // The word Warning does not decide the status. An undefined name alone leaves it at 0, as
        // in the CRLF case, while an unterminated string, also reported as a Warning, gives 1.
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
        {"a group closed by another kind of bracket",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      trace(((1 + 2);\n    }\n  }\n}\n",
         1, {"g/Helper.as(5): Warning: '(' is not closed before ';'"}},
        {"a name holding a byte that is not UTF-8 text",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      var caf\xe9:int = 1;\n      trace(\"na\xc3\xafve caf\xe9\");\n    }\n  }\n}\n",
         1, {"g/Helper.as(5): Warning: a name holds bytes that are not UTF-8 text"}},
        {"a group the file ends in",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      trace(1);\n    }\n  }\n",
         1, {"g/Helper.as(1): Warning: '{' is not closed"}},
        {"for each without a head and a missing included text",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      for each () trace(1);\n      var s:String = __INCLUDESTR__(\"none.txt\");\n    }\n  }\n}\n",
         1,
         {"g/Helper.as(5): Error: for each with an empty head",
          "g/Helper.as(6): Error: __INCLUDESTR__: no file none.txt in the project folders"}},
        // values side by side, a '?' without its ':', broken names
        {"two values on one line",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      var s:String = \"a \"x\" b\";\n      s x = [];\n    }\n  }\n}\n",
         1,
         {"g/Helper.as(5): Warning: expecting an operator or ';' before 'x'",
          "g/Helper.as(5): Warning: expecting an operator or ';' before '\" b\"'",
          "g/Helper.as(6): Warning: expecting an operator or ';' before 'x'"}},
        {"two values in ( ) or [ ] with a line break between them",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      trace(x,\n        x as int, (x)\n        is int);\n      trace(x\n        x as Helper);\n"
         "      var a:Array = [x\n        x];\n      x\n      x = 2;\n    }\n  }\n}\n",
         1,
         {"g/Helper.as(9): Warning: expecting an operator or ';' before 'x'",
          "g/Helper.as(11): Warning: expecting an operator or ';' before 'x'"}},
        {"a run of '?' and a '?' whose ':' never comes",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      var a:int = x ?? 1 : 2;\n      var b:Object = x ? a\n      {\n        trace(a);\n      }\n"
         "      var c:int = (x ? 1);\n    }\n  }\n}\n",
         1,
         {"g/Helper.as(5): Warning: '?' without a value before it", "g/Helper.as(5): Warning: '?' without its ':'",
          "g/Helper.as(7): Warning: '{' inside '?:'",
          "g/Helper.as(10): Warning: '?' without its ':'"}},
        {"a result type followed by a call in a function head",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n"
         "    public function f(a:int = 1, b:Function = null):String { var g:Function = function():int { return 1; };"
         " return \"\"; }\n    public function describe():Sibe():String { return \"\"; }\n  }\n}\n",
         1, {"g/Helper.as(5): Warning: ':' after a call"}},
        {"broken qualified names and escapes",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n"
         "    private static functi:::on tick():void { }\n    overri\\de public function f():void { }\n  }\n}\n",
         1,
         {"g/Helper.as(4): Warning: malformed name 'functi:::on'", "g/Helper.as(4): Warning: ':' after a call",
          "g/Helper.as(5): Warning: malformed name 'overri\\de'", "g/Helper.as(4): Warning: on This variable",
          "g/Helper.as(4): Warning: tick This variable", "g/Helper.as(5): Warning: overri\\de This variable"}},
        {"an operator without its left value, a member without function, broken numbers",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      x = 2ic;\n      */x = 3;\n      trace(Math.round(2\xb7" "5));\n    }\n    f():int { return 1; }\n"
         "  }\n}\n",
         1,
         {"g/Helper.as(5): Warning: malformed number '2ic'", "g/Helper.as(6): Warning: '*' without a value before it",
          "g/Helper.as(6): Warning: '/' without a value before it",
          "g/Helper.as(7): Warning: a name holds bytes that are not UTF-8 text",
          "g/Helper.as(9): Warning: ':' after a call", "g/Helper.as(9): Warning: f This variable"}},
        {"a call not closed before ';' and a control character in code",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      for (var i:int = 0; i < 2; i++) trace(i);\n      trace(\"a\" + x;\n      x = 2\x1e;\n"
         "      trace(x));\n    }\n  }\n}\n",
         1,
         {"g/Helper.as(6): Warning: '(' is not closed before ';'",
          "g/Helper.as(7): Warning: a control character outside a string or comment"}},
        {"a block after a plain name: a member that lost its head",
         "package g {\n  public class Helper implements IA, IB {\n    public static var x:int = 1;\n"
         "    public function get y():int { return 1; }\n    funcg { return 2; }\n  }\n}\n",
         1, {"g/Helper.as(5): Warning: '{' after 'funcg'", "g/Helper.as(5): Warning: funcg This variable"}},
        {"an operator without its right value",
         "package g {\n  public class Helper {\n    public static var x:int = 1;\n    public function Helper() {\n"
         "      var a:* = x;\n      trace((x -), a);\n      x = x +;\n    }\n  }\n}\n",
         1,
         {"g/Helper.as(6): Warning: '-' without a value after it", "g/Helper.as(7): Warning: '+' without a value after it"}},
    };
    // The file must be an absolute path ending in .as, and the message must start with a visible
    // character right after the one space. A summary line, a relative path or the second half of a
    // message broken over two lines does not match.
    const std::regex form(R"(^/.+\.as\(\d+\): (Error|Warning): \S.*$)");
    for (const auto& c : cases) {
        // All cases share the checks below, so the name is what tells in a failure report which
        // source was being built.
        SCOPED_TRACE(c.name);
        support::TempDir tmp("vellox_driver_diag");
        const support::RunResult r = buildHelperProject(tmp, {{"src/g/Helper.as", c.helper}});
        // This check does not stop the case: when the status is wrong, the lines of standard error
        // are still compared, which usually shows why.
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        const std::vector<std::string> lines = support::splitLines(r.err);
        // Has to be an ASSERT: the loop below runs over lines and indexes c.expected with the same
        // i, so a surplus line would read past the end of the list. A mismatch ends the whole
        // test, and the cases after it do not run.
        ASSERT_EQ(lines.size(), c.expected.size()) << r.err;
        // The expected texts begin below src, so the slash is added here: the src folder, then
        // "/", then "g/Helper.as(3): Warning: ...".
        const std::string src = (tmp.path() / "src").string() + "/";
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(std::regex_match(lines[i], form)) << lines[i];
            // Compares only as many characters as the expectation has, which leaves the rest of
            // the message free. A line shorter than that compares unequal and fails without
            // reading beyond its end. Because this accepts any tail, the pattern above is what
            // checks the overall form.
            EXPECT_EQ(lines[i].compare(0, src.size() + c.expected[i].size(), src + c.expected[i]), 0) << lines[i];
        }
    }
}

}  // namespace

namespace {

TEST(DriverDiagnostics, IncludedTextIsReportedInItsOwnFile) {
    support::TempDir tmp("vellox_driver_diag");
    // Set up by hand instead of through buildHelperProject, because the Main here needs no
    // g.Helper.
    tmp.write("p.as3proj", support::projectFile());
    tmp.write("src/Main.as",
              "package {\n  public class Main {\n    include \"parts/helpers.as\";\n"
              "    public function Main() { trace(helper()); }\n  }\n}\n");
    tmp.write("src/parts/helpers.as",
              "// helpers of Main\n\n  public function helper():String {\n    CONFIG::extra {\n      trace(1);\n    }\n"
              "    return \"h\" + missingThing;\n  }\n");
    const support::RunResult r = support::runCompiler({(tmp.path() / "p.as3proj").string() + ";oskel=false"});
    // The conditional block without a define causes the failure; the undefined name alone would
    // leave 0. The script is written all the same, and the last check reads it.
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    const std::string inc = (tmp.path() / "src" / "parts" / "helpers.as").string();
    // Compares the complete lines, unlike the prefix test used for the broken sources, so a change
    // to the wording or the order of these messages shows here.
    EXPECT_EQ(support::splitLines(r.err),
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

namespace {

// Sources whose translation could not mean what the AS3 means: the build
// fails and names the file, the line and the construct. The forms beside
// them that do translate still build, an embedded asset with a warning.
TEST(DriverDiagnostics, UntranslatableDeclarationsFailTheBuild) {
    const struct {
        const char* name;
        // The paths start at the project folder, so a case can add module.def or replace
        // src/Main.as. The cases that leave Main.as out are built with the default one.
        std::vector<std::pair<const char*, const char*>> files;  // under the project folder
        int status;
        // Starts with the path below the project folder, src included, unlike the first table.
        // Null means that standard error is not looked at, not that it must be empty. A text may
        // go with status 0: the [Embed] case expects a Warning and a successful build.
        const char* expected;  // file(line): start of the error, or null
    } cases[] = {
        {"a class extends an interface",
         {{"src/g/IBase.as", "package g {\n  public interface IBase { function run():void; }\n}\n"},
          {"src/g/Helper.as",
           "package g {\n\n  public class Helper extends IBase {\n    public static var x:int = 1;\n"
           "    public function run():void {}\n  }\n}\n"}},
         1, "src/g/Helper.as(3): Error: g.Helper extends g.IBase, which is an interface, not a class"},
        {"a class implements the interface",
         {{"src/g/IBase.as", "package g {\n  public interface IBase { function run():void; }\n}\n"},
          {"src/g/Helper.as",
           "package g {\n  public class Helper implements IBase {\n    public static var x:int = 1;\n"
           "    public function run():void {}\n  }\n}\n"}},
         0, nullptr},
        {"a qualified name reaches a package that a class of the unnamed package hides",
         {{"src/g.as", "package {\n  public class g { public static var y:int = 2; }\n}\n"},
          {"src/g/Helper.as", "package g {\n  public class Helper { public static var x:int = 1; }\n}\n"},
          {"src/Main.as",
           "package {\n  import g.Helper;\n  public class Main {\n    public function Main() {\n"
           "      trace(Helper.x, g.y);\n      trace(g.Helper.x);\n    }\n  }\n}\n"}},
         1, "src/Main.as(6): Error: g.Helper.x: the class g hides the package g"},
        {"the hidden package has a variable, written through the package object",
         {{"src/g.as", "package {\n  public class g { public static var y:int = 2; }\n}\n"},
          {"src/g/Helper.as", "package g {\n  public class Helper { public static var x:int = count; }\n}\n"},
          {"src/g/count.as", "package g {\n  public var count:int = 1;\n}\n"},
          {"src/Main.as",
           "package {\n  import g.Helper;\n  public class Main {\n"
           "    public function Main() { trace(Helper.x, g.y); }\n  }\n}\n"}},
         1, "src/g.as(2): Error: the class g hides the package g, whose g.count is written through it"},
        {"the package's class reached by its short name",
         {{"src/g.as", "package {\n  public class g { public static var y:int = 2; }\n}\n"},
          {"src/g/Helper.as", "package g {\n  public class Helper { public static var x:int = 1; }\n}\n"}},
         0, nullptr},
        {"an embedded asset without the library",
         {{"src/Main.as",
           "package {\n  public class Main {\n    [Embed(source=\"logo.png\")]\n    public static var Logo:Class;\n"
           "    public function Main() { trace(Logo); }\n  }\n}\n"}},
         0, "src/Main.as(3): Warning: [Embed] Logo: the asset class needs oskel.display.EmbedImage"},
        {"a group after a point that is no E4X filter",
         {{"src/Main.as",
           "package {\n  public class Main {\n    public function Main() {\n      var x:XML = new XML('<a/>');\n"
           "      trace(x.b.());\n    }\n  }\n}\n"}},
         1, "src/Main.as(5): Error: E4X filter without a predicate"},
        {"a package keyword in a type test",
         {{"src/Main.as",
           "package {\n  public class Main {\n    public function Main() {\n      var e:Object = {};\n"
           "      trace(e is package Object);\n    }\n  }\n}\n"}},
         1, "src/Main.as(5): Error: A package is declared only at the top level of a file"},
        {"a package keyword as a value",
         {{"src/Main.as",
           "package {\n  public class Main {\n    public function Main() {\n      var e:Object = package;\n"
           "      trace(e);\n    }\n  }\n}\n"}},
         1, "src/Main.as(4): Error: A package is declared only at the top level of a file"},
        {"a for loop whose variable lost its name to a Vector type",
         {{"src/Main.as",
           "package {\n  public class Main {\n    public function Main() {\n"
           "      for (var Vector.<y:int = 0; y < 2; y++) trace(y);\n    }\n  }\n}\n"}},
         1, "src/Main.as(4): Error: var Vector."},
        {"a dotted variable name after a well-formed one",
         {{"src/Main.as",
           "package {\n  public class Main {\n    public function Main() {\n"
           "      var a:int = 1, b.c:int = 2;\n    }\n  }\n}\n"}},
         1, "src/Main.as(4): Error: var b.c: no variable name"},
        {"a file-internal class after the package block",
         {{"src/Main.as",
           "package {\n  public class Main {\n    public function Main() { trace(new Inner().v); }\n  }\n}\n"
           "class Inner { public var v:int = 3; }\n"}},
         0, nullptr},
        {"a refused module name",
         {{"module.def", "mainmodule \"game\" path \"src\"\nmodule \"../../lib\" path \"src/g\"\n"},
          {"src/g/Helper.as", "package g {\n  public class Helper { public static var x:int = 1; }\n}\n"}},
         1, "module.def(2): Error: module name refused"},
        {"a module entry cut short",
         {{"module.def", "module \"game\" path \"src\"\nmodule \"lib\" path \"src/g\n"},
          {"src/g/Helper.as", "package g {\n  public class Helper { public static var x:int = 1; }\n}\n"}},
         1, "module.def(2): Error: module entry without its quoted path"},
        {"a module entry without its path",
         {{"module.def", "module \"game\" path \"src\"\n\nmodule \"lib\"\n"}},
         1, "module.def(3): Error: module entry without its path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::TempDir tmp("vellox_driver_diag");
        const support::RunResult r = buildHelperProject(tmp, c.files);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        // The closing text on standard output has to agree with the exit status, in both
        // directions.
        EXPECT_TRUE(support::contains(r.out, c.status ? "Build failed." : "Build success.")) << r.out;
        // The null test is needed: a null pointer must not reach the path operator below.
        if (c.expected) {
            // The path operator serves here to put the folder and one separator before the whole
            // expected text, message included. That works as long as the text does not begin with
            // '/', which would replace the folder instead. The search accepts further lines around
            // the match, so follow-up messages do not matter in this test.
            EXPECT_TRUE(support::contains(r.err, (tmp.path() / c.expected).string())) << r.err;
        }
    }
}

}  // namespace
