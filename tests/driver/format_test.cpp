// The output formatter: compaction, brace joining and indentation.
#include <gtest/gtest.h>

#include <string>

#include "formatScript.h"
#include "support/support.h"

namespace {

struct Case {
    const char* in;
    const char* out;
};

// Each row is formatted twice, with the default line end and with "\r\n", and must match exactly,
// blank lines included.
TEST(FmtScript, InputToExactOutput) {
    // The rows also pin down the blank lines after a brace that closes a block: two when it
    // returns to the outermost level, one when it is nested, as in
    // "a{\n\t{\n\t\tb\n\t}\n\n}\n\n\n". An empty body joined to "{}" gets none. The exact texts
    // matter, so a change in spacing will show up in many rows at once.
    const Case cases[] = {
        // compaction
        {"var a = b ;\n", "var a=b ;\n"},
        {"f( a,  b )\n", "f(a,b )\n"},
        {"x  =  'a  b' + \"c  d\"\n", "x='a  b'+\"c  d\"\n"},
        {"  new   Foo\t\tbar\r\n", "new Foo bar\n"},
        {"a;\n   \n\n\t\nb;", "a;\nb;\n"},
        {"", ""},
        {"  \n \n", ""},
        // signs that a blank separated stay apart
        {"x = a - -b;\n", "x=a- -b;\n"},
        {"x = a + ++b;\n", "x=a+ ++b;\n"},
        {"x = a++ + b;\n", "x=a++ +b;\n"},
        {"x = a -  - b;\n", "x=a- -b;\n"},
        {"x = a + -b - +c;\n", "x=a+-b-+c;\n"},
        // regular expressions are copied like quoted text
        {"s.split(/ +/);\n", "s.split(/ +/);\n"},
        {"r = /a = b/g.test(s) ;\n", "r=/a = b/g.test(s);\n"},
        {"return /[/ ]+/.exec(s)\n", "return /[/ ]+/.exec(s)\n"},
        {"x = a / b / c;\n", "x=a / b / c;\n"},
        {"if(/\\{/.test(s)){\nf();\n}\n", "if(/\\{/.test(s)){\n\tf();\n}\n\n\n"},
        // brace joining
        {"function f()\n{\nx();\n}\n", "function f(){\n\tx();\n}\n\n\n"},
        {"function f(){\n}\n", "function f(){}\n"},
        {"a(); // c\n{\nb();\n}\n", "a();// c\n{\n\tb();\n}\n\n\n"},
        {"a(); // {\n}\n", "a();// {\n}\n\n\n"},
        {"a(); /* { */ b(){\n}\n", "a();/* { */ b(){}\n"},
        {"a\n{\n{\nb\n}\n}\n", "a{\n\t{\n\t\tb\n\t}\n\n}\n\n\n"},
        // indentation and the blank lines after closing braces
        {"var A=(function(){\nfunction A(){\nthis.x=1;\n}\nreturn A;\n})()\n",
         "var A=(function(){\n\tfunction A(){\n\t\tthis.x=1;\n\t}\n\n\treturn A;\n})()\n\n\n"},
        {"}\n}\na();\n", "}\n\n\n}\n\n\na();\n"},
        {"a({\nb:1}, {\nc:2});\n", "a({\n\tb:1},{\n\tc:2});\n"},
        // bodies of if without braces
        {"if(a)\nb();\nc();\n", "if(a)\n\tb();\nc();\n"},
        {"if(a) b();\nc();\n", "if(a)b();\nc();\n"},
        {"if(a) return x\nc();\n", "if(a)return x\nc();\n"},
        {"if(a) return\nc();\n", "if(a)return\n\tc();\n"},
        {"if(a) // c\nc();\n", "if(a)// c\n\tc();\n"},
        {"if(a)\n{\nc();\n}\n", "if(a){\n\tc();\n}\n\n\n"},
        {"iffy(a)\nc();\n", "iffy(a)\nc();\n"},
        {"x();\nif(a)\n", "x();\nif(a)\n"},
        {"if(a)\nif(b)\nc();\nd();\n", "if(a)\n\tif(b)\nc();\nd();\n"},
        // switch bodies
        {"switch(x){\ncase 1:\nf();\nbreak;\ndefault:\ng();\n}\nh();\n",
         "switch(x){\n\tcase 1:\n\t\tf();\n\t\tbreak;\n\tdefault:\n\t\tg();\n\t}\n\nh();\n"},
        {"function f(){\nswitch(x){\ncase 1:\ng();\n}\nh();\n}\n",
         "function f(){\n\tswitch(x){\n\t\tcase 1:\n\t\t\tg();\n\t\t}\n\th();\n}\n\n\n"},
        // bytes 0x80 and above are ordinary characters
        {"s = \"\xE4\xB8\xAD  \" ;\n\xE4\xB8\xAD  = 1\n", "s=\"\xE4\xB8\xAD  \" ;\n\xE4\xB8\xAD=1\n"},
        // comments are copied as they stand and never end or start anew
        {"/**\n * // a note\n *  /path/ */\nx = 1;\n", "/**\n* // a note\n*  /path/ */\nx=1;\n"},
        {"a = b * /c/.x ;\n", "a=b * /c/.x ;\n"},
        {"a = b * //c\n", "a=b * //c\n"},
        {"/* it's\n*/ s = 'a  b' ;\n", "/* it's\n*/ s='a  b' ;\n"},
        {"x = 1; /* it's */ s = 'a  b' ;\n", "x=1;/* it's */ s='a  b' ;\n"},
        // lines inside a block comment hold no code
        {"/* f() {\n}\nif (a)\n*/\nb();\n", "/* f() {\n}\nif (a)\n*/\nb();\n"},
        {"f()\n/* open\n{\n*/\n", "f()\n/* open\n{\n*/\n"},
        {"/* don't */ x()\n{\ny();\n}\n", "/* don't */ x(){\n\ty();\n}\n\n\n"},
        // unterminated text never runs past the line
        {"s = 'abc\nx  =  1\n", "s='abc\nx=1\n"},
    };
    for (const Case& c : cases) {
        std::string in = c.in;
        EXPECT_EQ(formatScript(in), c.out) << "input: " << c.in;
        EXPECT_EQ(in, c.in) << "the input is left as it was";
        std::string crlf;
        // Derives the second expectation from the first: each "\n" becomes "\r\n", so "f();\n"
        // turns into "f();\r\n". The line end comes from the argument and not from the input; one
        // row has "\r\n" in its input and still expects "\n" by default.
        for (const char* p = c.out; *p; ++p) crlf += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
        EXPECT_EQ(formatScript(in, "\r\n"), crlf) << "input: " << c.in;
    }
}

TEST(FmtScript, LineHelpers) {
    EXPECT_EQ(_nChar_(3, '\t'), "\t\t\t");
    EXPECT_EQ(_nChar_(0, 'x'), "");
    // A negative count gives an empty string and must not be turned into a huge unsigned length.
    EXPECT_EQ(_nChar_(-2, 'x'), "");
    EXPECT_EQ(_formatOneLine_(""), "");
    EXPECT_EQ(_formatOneLine_(" \t "), "");
    // A line with content gets its line end added, while one that is empty or blank gives nothing
    // at all; this is how blank lines vanish from the output.
    EXPECT_EQ(_formatOneLine_("a  b "), "a b\n");

    // The number is opening minus closing braces, counting code only. In "r=/[{]/;{" the first
    // brace belongs to a regular expression, so the result is 1 and not 2; a wrong count would
    // shift the indentation of the lines that follow.
    const std::pair<const char*, int> braces[] = {
        {"a{b{", 2}, {"}}", -2}, {"s='{'", 0}, {"s=\"}\"+'{'", 0}, {"x(); // {", 0}, {"/* } */ {", 1},
        {"r=/[{]/;{", 1}, {"\xE4\xB8\xAD{", 1}, {"", 0},
    };
    for (const auto& [line, n] : braces) {
        std::string l = line;
        EXPECT_EQ(getLineBraceCount(l), n) << line;
    }

    // True only when the line ends inside a // comment. Brace joining depends on it: a "{" moved
    // up behind "a(); // c" would become part of the comment.
    const std::pair<const char*, bool> comments[] = {
        {"a(); // c", true}, {"s='//'", false}, {"/* // */ x", false}, {"r=/\\/\\//;", false}, {"a/b", false},
        {"a(); /* c */ // d", true},
    };
    for (const auto& [line, expected] : comments) {
        std::string l = line;
        EXPECT_EQ(endIsAnnotationText(l), expected) << line;
    }

    // The value is 1 when the body of the if is complete on its own line, and 0 when the next line
    // still belongs to it and is to be indented. A semicolon in quotes or in a comment does not
    // count, and "return x" is complete without one, whereas a bare "return" is not.
    const std::pair<const char*, int> ifs[] = {
        {"if(a)", 0},           {"if(a) b();", 1},         {"if(a) return x", 1}, {"if(a) return", 0},
        {"if(a) // ;", 0},      {"if(f(';')) x", 0},       {"if(a){b();}", 0},   {"if(a) x=1;", 1},
        {"if(a) /* ; */ b", 0}, {"if(a) \xE4\xB8\xAD;", 1},
    };
    for (const auto& [line, expected] : ifs) {
        std::string l = line;
        EXPECT_EQ(checkIfEnd(l), expected) << line;
    }
}

// Formatting keeps the meaning of a program: the formatted script prints
// what the original prints.
TEST(FmtScript, FormattedScriptRunsTheSame) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    // Each push relies on one rule of the formatter, and a slip may change a value without
    // breaking the syntax. If "a + ++c" lost its blank it would read as "a++ + c" and give 6, not
    // 7, and the c pushed next would be 1, not 2.
    std::string program = R"JS(
var a=5,b=3,s="x  y   z";
var r=[];
r.push(a - -b);
r.push(a + +b);
var c=1; r.push(a + ++c); r.push(c);
var d=1; r.push(a - --d);
r.push(a++ + b); r.push(a-- - b);
r.push(a - - b, a + + b);
r.push(s.split(/ +/).length);
r.push("a = b".replace(/ = /, "="));
r.push(/[{]/.test("{"));
r.push(10 / 2 / 5);
if (a > 1)
  r.push("if-body");
switch (b) {
  case 3:
    r.push("three");
    break;
  default:
    r.push("other");
}
function f(x)
{
  // brace { in a comment
  return x * 2;
}
r.push(f(4));
var o = { k : 'v  w' };
r.push(o.k);
console.log(JSON.stringify(r));
)JS";
    const std::string formatted = formatScript(program);
    const support::TempDir dir("vellox_fmt");
    std::string outs[2];
    support::runNodeScript(dir.path() / "original.js", program, outs[0]);
    support::runNodeScript(dir.path() / "formatted.js", formatted, outs[1]);
    // The original's output is compared with a fixed text first. Without that, two runs that fail
    // alike, for instance with no output, would pass as equal.
    EXPECT_EQ(outs[0], "[8,8,7,2,5,8,3,8,8,3,\"a=b\",true,1,\"if-body\",\"three\",8,\"v  w\"]\n");
    EXPECT_EQ(outs[1], outs[0]) << formatted;
}

}  // namespace
