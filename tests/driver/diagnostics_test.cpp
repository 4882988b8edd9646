#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Parse.h"
#include "ScriptFile.h"
#include "Token.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "support/support.h"
#include "xfilemethod.h"

namespace {

struct Captured {
    std::string out, err;
};

template <class F>
Captured capture(F f) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    f();
    Captured c;
    c.err = testing::internal::GetCapturedStderr();
    c.out = testing::internal::GetCapturedStdout();
    return c;
}

}  // namespace

TEST(DiagFdOut, LevelWordsAndStreams) {
    struct Case {
        int level;
        bool toStdout;
        const char* word;
    };
    const Case cases[] = {{-3, true, "Info:"}, {0, true, "Info:"}, {1, false, "Warning:"}, {2, false, "Error:"},
                          {7, false, "Error:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Captured got = capture([&] { fdOut("a.as", 12, 0, c.level, "%s%s", "x", " This variable is not defined."); });
        std::string line = std::string("a.as(12): ") + c.word + " x This variable is not defined.\n";
        EXPECT_EQ(c.toStdout ? got.out : got.err, line);
        EXPECT_EQ(c.toStdout ? got.err : got.out, "");
    }
}

TEST(DiagFdOut, ArgumentsAreNotFormatsAndLongTextIsCut) {
    Captured got = capture([] { fdOut("/p/A.as", 0, 0, 0, "%s", "100%d %s"); });
    EXPECT_EQ(got.out, "/p/A.as(0): Info: 100%d %s\n");

    const size_t limit = 0xA00000 - 1;
    std::string huge(limit + 100, 'z');
    got = capture([&] { fdOut("f", 3, 0, 2, "%s", huge.c_str()); });
    EXPECT_EQ(got.err.size(), std::string("f(3): Error: ").size() + limit + 1);
    EXPECT_EQ(got.err.compare(0, 13, "f(3): Error: "), 0);
    EXPECT_EQ(got.err.back(), '\n');
}

TEST(DiagCatalogue, ArgumentsFillThePlacesInOrderAtTheEntrysLevel) {
    static_assert(diagnostics::kind(Diag::SuperClassNotDefined).arguments == 3);
    EXPECT_STREQ(diagText<Diag::CacheNotWritten>(), "cannot write the quick-compile cache");
    // Arguments are copied as they are, never read as formats.
    EXPECT_EQ(diagText<Diag::SuperClassNotDefined>("A", std::string("b%s"), "b%s"),
              "A extends b%s: the super class b%s is not defined");

    Captured got = capture([] { report<Diag::NotDefined>("a.as", 12, "x"); });
    EXPECT_EQ(got.err, "a.as(12): Warning: x This variable is not defined.\n");
    got = capture([] { report<Diag::BuildWritten>("m.js", 0, "m.js"); });
    EXPECT_EQ(got.out, "m.js(0): Info: Build out js sucess!  m.js\n");
    got = capture([] { report<Diag::JsonNoMainClass>("error", 0); });
    EXPECT_EQ(got.err, "error(0): Error: No main class file! \n");
}

TEST(DiagFdOut, MessageStaysOnOneLine) {
    const struct {
        const char* message;
        const char* line;
    } cases[] = {
        {"\nPelmora not allow import flash.display.Sprite", "a.as(3): Error: Pelmora not allow import flash.display.Sprite\n"},
        {"Error!\r\nNo this class:B,\r\nfile:/p/B.as\r\n", "a.as(3): Error: Error! No this class:B, file:/p/B.as\n"},
        {"\r\n", "a.as(3): Error: \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(capture([&] { fdOut("a.as", 3, 0, 2, "%s", c.message); }).err, c.line);
    }
}

TEST(DiagWarning, NumberedAcrossFilesInOrder) {
    ScriptFile first("/diag/First.as", "");
    ScriptFile second("/diag/Second.as", "");
    ScriptFile none("/diag/None.as", "");
    first.warnings = {"file:////diag/First.as (3):warning:a", "file:////diag/First.as (9):warning:b"};
    second.warnings = {"file:////diag/Second.as (1):warning:c"};
    int counter = 0;
    std::string text = first.toWarning(counter);
    text += none.toWarning(counter);
    text += second.toWarning(counter);
    EXPECT_EQ(text,
              "1 file:////diag/First.as (3):warning:a\r\n"
              "2 file:////diag/First.as (9):warning:b\r\n"
              "3 file:////diag/Second.as (1):warning:c\r\n");
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(none.toWarning(counter), "");
    EXPECT_EQ(counter, 3);
}

TEST(DiagLog, WritesTextUnchangedToStdoutAndDebugTxt) {
    const std::string tail = "Project file: /diag/100%d.as3proj.\nrate 5%d\n";
    const std::string log = xfilemethod::getBinPath() + "/debug.txt";
    // The compiler run by other tests shares this log and may empty it while
    // we read; the lines are then written once more.
    bool found = false;
    for (int attempt = 0; attempt < 5 && !found; ++attempt) {
        Captured got = capture([] {
            __MYPRINTF__("Project file: %s.\n", "/diag/100%d.as3proj");
            __MYPRINTF__("rate 5%%d\n");
        });
        EXPECT_EQ(got.out, tail);
        // The log is flushed after every line.
        std::string text = support::slurp(log);
        found = text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    EXPECT_TRUE(found);
}

TEST(DiagDebugMarker, OnlyWithShowDebug) {
    const bool saved = __SHOWDEBUG__;
    __SHOWDEBUG__ = false;
    EXPECT_EQ(_DEBUF_("/*for each*/"), "");
    __SHOWDEBUG__ = true;
    EXPECT_EQ(_DEBUF_("/*for each*/"), "/*for each*/");
    EXPECT_EQ(_DEBUF_(nullptr), "");
    __SHOWDEBUG__ = saved;
}

TEST(DiagFatalDeathTest, PrintsBuildFailedAndExits) {
    for (int status : {2, 5}) {
        // stdout goes to stderr so that the death test can read it.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                tindle_fatal_error(status);
            },
            testing::ExitedWithCode(status), "^Build failed\\.$");
    }
}

namespace {

// Empties the error list and the summary for one test.
struct ErrorsReset {
    ErrorsReset() { clear(); }
    ~ErrorsReset() { clear(); }
    static void clear() {
        ScriptErr::__ERRS.clear();
        ERRCOUNT = 0;
        AS3ERR.clear();
    }
};

ScriptFile* registerFile(const char* path, int visitMark) {
    ScriptFile* f = new ScriptFile(path, "");
    f->visitMark = visitMark;
    ScriptFile::LoadedFileMap[path] = f;
    return f;
}

Token* tokenAt(Parse* p, int line) {
    Token* t = new Token(TOKEN_WORD, "w", 0, line, nullptr);
    p->push(t);
    return t;
}

}  // namespace

TEST(DiagWarning, RecordsOnTheTokensFile) {
    ScriptFile* sf = registerFile("/diagwarn/A.as", 0);
    Parse p(nullptr, "", "/diagwarn/A.as");
    Warning(tokenAt(&p, 0), "first");
    Warning(tokenAt(&p, 41), "second");
    ASSERT_EQ(sf->warnings.size(), 2u);
    EXPECT_EQ(sf->warnings[0], "file:////diagwarn/A.as (1):warning:first");
    EXPECT_EQ(sf->warnings[1], "file:////diagwarn/A.as (42):warning:second");

    // Cut to the buffer.
    Warning(tokenAt(&p, 0), std::string(5000, 'w'));
    EXPECT_EQ(sf->warnings[2].size(), 1023u);

    // A file without a record keeps nothing; a token outside any file neither.
    Parse loose(nullptr, "", "/diagwarn/Unregistered.as");
    Warning(tokenAt(&loose, 0), "lost");
    Token orphan(TOKEN_WORD, "o", 0, 0, nullptr);
    Warning(&orphan, "lost");
    Warning(nullptr, "lost");
    EXPECT_EQ(sf->warnings.size(), 3u);
}

TEST(DiagErrors, TwelveErrorsSummaryAndEditorLines) {
    ErrorsReset reset;
    Parse p(nullptr, "", "/diagerr/E.as");
    TokenPackage* package = new TokenPackage(TOKEN_PACKAGE, "", 0, 0, nullptr);
    p.package = package;
    std::string unused;
    for (int i = 0; i < 12; ++i) tokenAt(&p, i)->scriptErr(unused, &p, ("bad " + std::to_string(i)).c_str(), true);
    EXPECT_EQ(package->hasError, 1);
    ASSERT_EQ(ScriptErr::__ERRS.size(), 12u);
    EXPECT_EQ(ERRCOUNT, 0);  // recorded, not processed yet

    Captured got = capture([] { outAllErr(); });
    std::string summary, lines;
    for (int i = 0; i < 12; ++i) {
        if (i < 9) summary += "bad " + std::to_string(i) + " file:/diagerr/E.as line:" + std::to_string(i) + "\r\n";
        lines += "/diagerr/E.as(" + std::to_string(i + 1) + "): Error: bad " + std::to_string(i) + "\n";
    }
    summary += "...";
    EXPECT_EQ(ERRCOUNT, 12);
    EXPECT_EQ(AS3ERR, summary);
    EXPECT_EQ(got.err, lines);
    EXPECT_EQ(got.out, "");
}

TEST(DiagErrors, ReleaseBuildSkipsFilesLeftOut) {
    ErrorsReset reset;
    const bool saved = __ISRELEASE__;
    registerFile("/diagrel/In.as", 0);
    registerFile("/diagrel/Out.as", -1);
    Parse in(nullptr, "", "/diagrel/In.as");
    Parse out(nullptr, "", "/diagrel/Out.as");
    Parse loose(nullptr, "", "/diagrel/Loose.as");  // no file record
    std::string unused;
    tokenAt(&out, 2)->scriptErr(unused, &out, "skipped", true);
    tokenAt(&in, 4)->scriptErr(unused, &in, "kept %d", false);
    tokenAt(&loose, 6)->scriptErr(unused, &loose, "loose", true);

    __ISRELEASE__ = true;
    Captured got = capture([] { outAllErr(); });
    __ISRELEASE__ = saved;
    EXPECT_EQ(ERRCOUNT, 2);
    EXPECT_EQ(AS3ERR, "kept %d file:/diagrel/In.as line:4\r\nloose file:/diagrel/Loose.as line:6\r\n");
    EXPECT_EQ(got.err, "/diagrel/In.as(5): Error: kept %d\n/diagrel/Loose.as(7): Error: loose\n");

    // Outside a release build every record counts.
    ErrorsReset::clear();
    tokenAt(&out, 2)->scriptErr(unused, &out, "skipped", true);
    __ISRELEASE__ = false;
    got = capture([] { outAllErr(); });
    __ISRELEASE__ = saved;
    EXPECT_EQ(ERRCOUNT, 1);
    EXPECT_EQ(got.err, "/diagrel/Out.as(3): Error: skipped\n");
}
