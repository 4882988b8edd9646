/*
 * Tests the root token Parse, from raw source text to the finished token tree. Two text steps,
 * _format_head and _format_ifdef, run alone on plain buffers through one shared root; they
 * overwrite characters with spaces instead of removing them, which keeps every later token on its
 * source line. The other tests build a Parse from a null parent, a text and a path, and then
 * search, count or dump its tree. Which conditional markers open depends on the global language
 * option, so the tests that rely on it set it first and put it back afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CompilerOptions.h"
#include "Parse.h"
#include "ScriptFile.h"
#include "Token.h"
#include "support/as3.h"

namespace {

using as3::DefineGuard;

// s with every character but the line breaks turned into a space.
std::string B(const std::string& s) {
    // The result has the same length and the same line breaks as the input, so expected texts can
    // be glued together from kept and blanked pieces. A carriage return is blanked like any other
    // character.
    std::string r = s;
    for (char& c : r)
        if (c != '\n') c = ' ';
    return r;
}

// A root over an empty text, for the text steps alone.
Parse& helper() {
    // Created on first use and shared by head and ifdef, which both hand it their own buffer to
    // edit.
    static Parse* p = new Parse(nullptr, "", "/roottest/Helper.as");
    return *p;
}

std::string head(std::string s) {
    // The step edits the characters in place. The parameter is a copy, so the caller's text stays
    // intact for the failure message.
    helper()._format_head(&s[0]);
    return s;
}

// compile is false for a file meant for Flash alone; text is the buffer as the step left it.
struct IfdefResult {
    bool compile;
    std::string text;
};

IfdefResult ifdef(std::string s) {
    std::string saved = _ompilerOptions_.language;
    // With JS selected, //[IF-JS] opens its code while //[IF-TS] stays an ordinary comment.
    _ompilerOptions_.language = "JS";
    bool r = helper()._format_ifdef(&s[0]);
    _ompilerOptions_.language = saved;
    return {r, s};
}

// Depth-first search for the first token with the value.
Token* find(Token* t, const std::string& value) {
    // Child lists can hold null slots, so the recursion has to accept them. A token is compared
    // before its children, and the value must match in full.
    if (!t) return nullptr;
    if (t->value == value) return t;
    for (Token* c : t->childs)
        if (Token* f = find(c, value)) return f;
    return nullptr;
}

// Type, value and line of every token, nested by groups.
std::string dump(const Token* t) {
    // A token reads as type:value@line, with its children in brackets. Null slots are written as
    // "_", so two trees that differ only in their empty slots still compare as different.
    std::string s = std::to_string(t->type) + ":" + t->value + "@" + std::to_string(t->line);
    if (!t->childs.empty()) {
        s += "[";
        for (const Token* c : t->childs) s += (c ? dump(c) : std::string("_")) + " ";
        s += "]";
    }
    return s;
}

}  // namespace

TEST(RootHead, BlanksBeforeFirstCommentOrPackageKeepingLineBreaks) {
    struct Case {
        std::string in, out;
    };
    // The byte order mark is three bytes and becomes three spaces; "import a;" becomes nine. A
    // text with neither a comment nor the word package is blanked from end to end.
    const Case cases[] = {
        {"\xEF\xBB\xBF\n\npackage a {}", "   \n\npackage a {}"},
        {"  x = 1;\r\n// c\npackage", "        \r\n// c\npackage"},
        {"import a;/*x*/ b", "         /*x*/ b"},
        {"no mark here\nat all", B("no mark here\nat all")},
        {"package", "package"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(head(c.in), c.out) << c.in;
}

TEST(RootIfdef, MarkersTable) {
    const std::string flash = "/*[IF-FLASH]*/";
    struct Case {
        std::string in, out;
    };
    // A Flash marker removes the rest of its own line or, if nothing follows there, the next line
    // that has code: after "a();" the empty lines are passed over, b(); is blanked and c(); stays.
    // Code in front of the marker is kept. For NOENUMERATION only the three characters on each
    // side are blanked, so the word itself remains in the code.
    const Case cases[] = {
        // The marker and the code line after it.
        {"var a = 1; " + flash + "\ntrace(a);\nfoo();", "var a = 1; " + B(flash) + "\n" + B("trace(a);") + "\nfoo();"},
        {flash + " x();\ny();", B(flash + " x();") + "\ny();"},
        {"a();" + flash + "\n\n\n  b();\nc();", "a();" + B(flash) + "\n\n\n" + B("  b();") + "\nc();"},
        {"x" + flash, "x" + B(flash)},
        {flash + "\n \n", B(flash) + "\n \n"},
        // Not more than 8 characters after the marker: no Flash-only test.
        {flash + " package", B(flash + " package")},
        {"/*[IF-SCRIPT-BEGIN] x = 1; [IF-SCRIPT-END]*/",
         B("/*[IF-SCRIPT-BEGIN]") + " x = 1; " + B("[IF-SCRIPT-END]*/")},
        {"/*[IF-SCRIPT-BEGIN]\nx = 1;\ny = 'q';\n[IF-SCRIPT-END]*/z",
         B("/*[IF-SCRIPT-BEGIN]") + "\nx = 1;\ny = 'q';\n" + B("[IF-SCRIPT-END]*/") + "z"},
        {"a\n/*[IF-FLASH-BEGIN]*/\nflash();\n/*[IF-FLASH-END]*/\nb",
         "a\n" + B("/*[IF-FLASH-BEGIN]*/\nflash();\n/*[IF-FLASH-END]*/") + "\nb"},
        // Without its end marker the range runs to the end of the text.
        {"a\n/*[IF-FLASH-BEGIN]*/\nx;\ny;", "a\n" + B("/*[IF-FLASH-BEGIN]*/\nx;\ny;")},
        {"/*[NOENUMERATION]*/var n;", "   NOENUMERATION   var n;"},
        {"//[IF-JS] x = 1;\ny", B("//[IF-JS]") + " x = 1;\ny"},
        {"//[IF-TS] x = 1;\ny", "//[IF-TS] x = 1;\ny"},
        {"//[IF-SCRIPT] x = 1;", B("//[IF-SCRIPT]") + " x = 1;"},
        // Markers inside strings and away from a comment's start stay.
        {"s = \"" + flash + "\"; t = '//[IF-JS]';", "s = \"" + flash + "\"; t = '//[IF-JS]';"},
        {"/* " + flash + " */ x // note //[IF-JS] y", "/* " + flash + " */ x // note //[IF-JS] y"},
        {"s = 'it\\'s /*[IF-FLASH]*/';", "s = 'it\\'s /*[IF-FLASH]*/';"},
        // Markers after one that opened code are applied too.
        {"//[IF-JS] a();\n/*[NOENUMERATION]*/b", B("//[IF-JS]") + " a();\n   NOENUMERATION   b"},
    };
    for (const Case& c : cases) {
        IfdefResult r = ifdef(c.in);
        EXPECT_TRUE(r.compile) << c.in;
        EXPECT_EQ(r.text, c.out) << c.in;
    }
}

TEST(RootIfdef, FlashOnlyFiles) {
    // Spaces, tabs and line breaks may stand between the marker and package, and an opened marker
    // earlier in the text does not change the result.
    for (const char* in : {"/*[IF-FLASH]*/\npackage a {}", "/*[IF-FLASH]*/ \t\n\n  package{}",
                           "//[IF-JS] x\n/*[IF-FLASH]*/  package"}) {
        EXPECT_FALSE(ifdef(in).compile) << in;
    }
    // Nothing after the Flash-only marker is applied.
    IfdefResult r = ifdef("/*[IF-FLASH]*/\npackage {\n//[IF-JS] x\n}");
    EXPECT_FALSE(r.compile);
    EXPECT_NE(r.text.find("//[IF-JS]"), std::string::npos);
}

TEST(RootIfdef, UnterminatedInputStaysInBounds) {
    // These inputs end inside a comment, a string or a marker, or directly after one, so the scan
    // reaches the terminating zero while it is still looking for more.
    for (const char* in : {"/*[IF-SCRIPT-BEGIN] x", "\"open string /*[IF-FLASH]*/", "/*[IF-FLASH", "/", "//",
                           "/*", "'", "/*[IF-FLASH]*/", "x /*[IF-FLASH-BEGIN]*/", "//[IF-JS]"}) {
        IfdefResult r = ifdef(in);
        EXPECT_EQ(r.text.size(), strlen(in)) << in;
    }
}

TEST(RootSetPath, PathFolderAndRegisteredFile) {
    ScriptFile* sf = new ScriptFile("/roottest/src/a/Reg.as", "");
    // The file is registered before the root is built, because the constructor looks it up by
    // path. With a null parent the token is its own root.
    ScriptFile::LoadedFileMap["/roottest/src/a/Reg.as"] = sf;
    Parse p(nullptr, "", "/roottest/src/a/Reg.as");
    EXPECT_EQ(p.path, "/roottest/src/a/Reg.as");
    EXPECT_EQ(p.folder, "/roottest/src/a");
    EXPECT_EQ(p.scriptFile, sf);
    EXPECT_EQ(p.root, &p);

    // The size is compared again after the loop: looking up an unknown path must not leave a new
    // entry in the map.
    const size_t before = ScriptFile::LoadedFileMap.size();
    struct Case {
        const char* path;
        const char* folder;
    };
    // folder + "/" + name always names a file beside the source.
    for (const Case& c : {Case{"/roottest/Unreg.as", "/roottest"}, Case{"C:\\w\\Unreg.as", "C:\\w"},
                          Case{"/Top.as", ""}, Case{"Bare.as", "."}}) {
        p.setPath(c.path);
        EXPECT_EQ(p.folder, c.folder) << c.path;
        EXPECT_EQ(p.scriptFile, nullptr) << c.path;
    }
    EXPECT_EQ(ScriptFile::LoadedFileMap.size(), before);
}

TEST(RootParse, TokenLinesAreSourceLines) {
    const char* src =
        "\xEF\xBB\xBF\n"
        "\n"
        "/* head */\n"
        "/*[IF-FLASH-BEGIN]*/\n"
        "import flash.Foo;\n"
        "/*[IF-FLASH-END]*/\n"
        "/*[IF-FLASH]*/\n"
        "\n"
        "flashOnly();\n"
        "/*[IF-SCRIPT-BEGIN]\n"
        "scriptA();\n"
        "[IF-SCRIPT-END]*/\n"
        "//[IF-JS] scriptB();\n"
        "{\n"
        "  inner();\n"
        "}\n"
        "last();\n";
    std::string saved = _ompilerOptions_.language;
    _ompilerOptions_.language = "JS";
    Parse p(nullptr, src, "/roottest/Lines.as");
    _ompilerOptions_.language = saved;
    // The text does hold a plain Flash marker, but flashOnly() follows it rather than package, so
    // just that statement is dropped and the file is still parsed.
    EXPECT_EQ(p.flashOnly, 0);
    EXPECT_EQ(find(&p, "Foo"), nullptr);
    EXPECT_EQ(find(&p, "flash.Foo"), nullptr);
    EXPECT_EQ(find(&p, "flashOnly"), nullptr);
    struct Want {
        const char* value;
        int line;
    };
    for (const Want& w : {Want{"scriptA", 10}, Want{"scriptB", 12}, Want{"inner", 14}, Want{"last", 16}}) {
        Token* t = find(&p, w.value);
        ASSERT_NE(t, nullptr) << w.value;
        EXPECT_EQ(t->line, w.line) << w.value;
        EXPECT_EQ(t->root, &p) << w.value;
    }
}

TEST(RootParse, LineEndsGiveTheSameTree) {
    const std::string lf = "// t\nx = 1;\n\nf(x, 'a');\n{\n  g();\n}\n";
    std::string crlf, cr;
    // The same text is built with CR LF and with CR alone. If a lone CR did not end a line, the
    // comment at the top would swallow the whole third text.
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    Parse a(nullptr, lf.c_str(), "/roottest/Lf.as");
    Parse b(nullptr, crlf.c_str(), "/roottest/Crlf.as");
    Parse c(nullptr, cr.c_str(), "/roottest/Cr.as");
    EXPECT_EQ(b.text, lf);
    EXPECT_EQ(c.text, lf);
    EXPECT_EQ(dump(&b), dump(&a));
    EXPECT_EQ(dump(&c), dump(&a));
    ASSERT_NE(find(&a, "f"), nullptr);
    EXPECT_EQ(find(&a, "f")->line, 3);
    ASSERT_NE(find(&a, "g"), nullptr);
    EXPECT_EQ(find(&a, "g")->line, 5);
}

TEST(RootParse, FlashOnlyFileHasNoTree) {
    Parse p(nullptr, "// Flash only\n/*[IF-FLASH]*/\npackage a { class B {} }", "/roottest/FlashOnly.as");
    // The leading comment does not prevent the Flash-only test. The path is set all the same, so
    // the file can still be identified without a tree.
    EXPECT_EQ(p.flashOnly, 1);
    EXPECT_TRUE(p.childs.empty());
    EXPECT_EQ(p.path, "/roottest/FlashOnly.as");
}

TEST(RootParse, NullAndOddInputs) {
    Parse none(nullptr, nullptr, nullptr);
    EXPECT_EQ(none.path, "");
    EXPECT_TRUE(none.childs.empty());
    for (const char* src : {"f(:int);", "}}}{", "// a\n{ /*[IF-SCRIPT-BEGIN] x", "\"open", "x /*[IF-FLASH]*/"}) {
        // Reaching the next line is the main point: the constructor has to return for stray
        // brackets, open strings and open markers.
        Parse p(nullptr, src, "/roottest/Odd.as");
        EXPECT_EQ(p.root, &p) << src;
    }
}

static int countType(const Token* t, int type) {
    if (!t) return 0;
    // The comparison adds 1 for the token itself, and tokens at any depth below it are counted as
    // well.
    int n = t->type == type;
    for (const Token* c : t->childs) n += countType(c, type);
    return n;
}

// A define before a single declaration without braces, through the whole
// front end.
TEST(RootParse, DefineBeforeDeclarationWithoutBraces) {
    // The comment line is needed: _format_head keeps a text from its first comment or package on,
    // and this one has no package.
    const char* src =
        "// defines\n"
        "ROOTCFG::debug var x = 1;\n"
        "ROOTCFG::debug function trace2():void { hidden(); }\n"
        "var y = 2;\n";
    {
        // The guard has to exist before the root, since the constructor does the parsing. Each
        // block ends its guard before the next value is set.
        DefineGuard d("ROOTCFG::debug", "false");
        Parse p(nullptr, src, "/roottest/DefineOff.as");
        EXPECT_EQ(find(&p, "ROOTCFG::debug"), nullptr);
        EXPECT_EQ(find(&p, "x"), nullptr);
        EXPECT_EQ(find(&p, "hidden"), nullptr);
        EXPECT_EQ(countType(&p, TOKEN_FUNCTION), 0);
        // Only y is left; x and the whole function, body included, went with the define.
        EXPECT_EQ(countType(&p, TOKEN_VAR), 1);
    }
    {
        DefineGuard d("ROOTCFG::debug", "true");
        Parse p(nullptr, src, "/roottest/DefineOn.as");
        EXPECT_EQ(find(&p, "ROOTCFG::debug"), nullptr);
        EXPECT_EQ(countType(&p, TOKEN_FUNCTION), 1);
        // Now x and y both remain, and only the define's name has gone from in front of the
        // declarations.
        EXPECT_EQ(countType(&p, TOKEN_VAR), 2);
    }
}
