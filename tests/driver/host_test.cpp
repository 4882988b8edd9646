// Host routines: the caution message box, the Flash Builder workspace list
// from the editor's preference file and the decoding of its value.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CChineseCode.h"
#include "checkEnv.h"
#include "support/options.h"
#include "xstringmethod.h"

using namespace opt_test;

TEST(Host, Hex2dec) {
    const struct {
        const char* text;
        unsigned int want;
    } cases[] = {
        {"41", 0x41},
        {"fF", 0xFF},
        {"4e2D", 0x4E2D},
        {"", 0},
        {"12345678", 0x12345678},
        {"FFFFFFFF", 0xFFFFFFFFu},
        {"123456789", 0},  // longer than 8 characters
        {" 1 0", 0x10},    // blanks are passed over
        {"1\t0", 0x10},
        {"g1", 0},
        {"0x10", 0},
        {"-1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(xstringmthod::hex2dec(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(xstringmthod::hex2dec(nullptr), 0u);
}

TEST(Host, UnicodeToUTF8) {
    const struct {
        unsigned int codePoint;
        std::string want;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x4E2D, "\xE4\xB8\xAD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x3FFFFFF, "\xFB\xBF\xBF\xBF\xBF"},
        {0x4000000, "\xFC\x84\x80\x80\x80\x80"},
        {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
    };
    for (const auto& c : cases) {
        char buf[8] = {};
        char* end = CChineseCode::UnicodeToUTF8(c.codePoint, buf);
        EXPECT_EQ(std::string(buf, static_cast<size_t>(end - buf)), c.want) << std::hex << c.codePoint;
    }
    EXPECT_EQ(CChineseCode::UnicodeToUTF8(0x41, nullptr), nullptr);
}

TEST(Host, Unescape) {
    const struct {
        const char* text;
        std::string want;
    } cases[] = {
        {"%41", "A"},
        {"a%2Fb%2fc", "a/b/c"},
        {"%u4E2D%u6587", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"%u00e9", "\xC3\xA9"},
        // a surrogate pair is one character
        {"%uD83D%uDE00!", "\xF0\x9F\x98\x80!"},
        // escapes cut short by the end stay as written
        {"%", "%"},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%u4E", "%u4E"},
        {"x%u4E2", "x%u4E2"},
        // what is not an escape stays too, and the rest is still decoded
        {"a%zzb%41", "a%zzbA"},
        {"%uZZZZ", "%uZZZZ"},
        {"%%41", "%A"},
        {"50% off", "50% off"},
        // no zero byte cuts the text
        {"a%00b", "a%00b"},
        {"a%u0000b", "a%u0000b"},
        {"plain \xE4\xB8\xAD", "plain \xE4\xB8\xAD"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(xstringmthod::unescape(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(xstringmthod::unescape(nullptr), "");
}

TEST(Host, CheckToString) {
    const struct {
        const char* text;
        std::string want;
    } cases[] = {
        {"C\\:\\\\ws\\nD\\:\\\\b", "C:\\ws\nD:\\b"},
        {"\\u4E2D", "%u4E2D"},
        {"a\\tb\\=c", "atb=c"},
        {"end\\", "end\\"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(checkToString(c.text), c.want) << '"' << c.text << '"';
}

namespace {

const char* const kPrefsFile = "configuration/.settings/org.eclipse.ui.ide.prefs";

// The workspace list that ReadFbSetup(version) finds under home, as
// "result:entry|entry|", run with HOME set to home (null: unset).
RunResult readSetup(const char* home, int version) {
    return isolated([=] {
        if (home)
            setenv("HOME", home, 1);
        else
            unsetenv("HOME");
        std::vector<std::string> list = {"stale"};
        const bool ok = ReadFbSetup(version, list);
        std::string r = ok ? "true:" : "false:";
        for (const auto& w : list) r += w + "|";
        return r;
    });
}

}  // namespace

TEST(Host, WorkspacesFromThePreferenceValue) {
    const struct {
        std::string prefs;
        std::string want;
    } cases[] = {
        {"MAX_RECENT_WORKSPACES=5\nRECENT_WORKSPACES=/Users/a/ws\nRECENT_WORKSPACES_PROTOCOL=3\n", "true:/Users/a/ws|"},
        // escaped colons and backslashes, two folders
        {"#stamp\nRECENT_WORKSPACES=C\\:\\\\Users\\\\a\\\\ws\\nD\\:\\\\other\n", "true:C:\\Users\\a\\ws|D:\\other|"},
        // a \u escape is a character; empty pieces are kept
        {"x=1\r\nRECENT_WORKSPACES=/home/\\u4E2D\\n\\n/b\r\nnext=2\r\n", "true:/home/\xE4\xB8\xAD||/b|"},
        // the value ends at the end of its own line, whatever the line ends
        {"x=1\nRECENT_WORKSPACES=/a\ny=2\r\n", "true:/a|"},
        {"x=1\nRECENT_WORKSPACES=/a", "true:/a|"},
        // the key on the first line counts too
        {"RECENT_WORKSPACES=/first\n", "true:/first|"},
        // only a whole key at a line start
        {"MAX_RECENT_WORKSPACES=5\nRECENT_WORKSPACES_PROTOCOL=3\n", "true:"},
        {"x=1\n", "true:"},
    };
    for (const auto& c : cases) {
        TempFolder home;
        home.write("Documents/Adobe Flash Builder 4.7/cascaded/install/" + std::string(kPrefsFile), c.prefs);
        RunResult r = readSetup(home.path.c_str(), 12);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.report, c.want) << c.prefs;
    }
}

TEST(Host, WorkspaceListFolders) {
    TempFolder home;
    home.write("Documents/Adobe Flash Builder 4.5/cascaded/a/" + std::string(kPrefsFile),
               "x\nRECENT_WORKSPACES=/v45\n");
    home.write("Documents/Adobe Flash Builder 4.6/cascaded/a/" + std::string(kPrefsFile),
               "x\nRECENT_WORKSPACES=/v46\n");
    // The first sub-folder by name lacks the file: the second is not read.
    home.mkdir("Documents/Adobe Flash Builder 4.7/cascaded/a/configuration");
    home.write("Documents/Adobe Flash Builder 4.7/cascaded/b/" + std::string(kPrefsFile),
               "x\nRECENT_WORKSPACES=/v47\n");
    home.write("Documents/Adobe Flash Builder 4.7/cascaded/0file", "a file is no installation folder");
    EXPECT_EQ(readSetup(home.path.c_str(), 10).report, "true:/v45|");
    EXPECT_EQ(readSetup(home.path.c_str(), 11).report, "true:/v46|");
    EXPECT_EQ(readSetup(home.path.c_str(), 12).report, "true:");
    EXPECT_EQ(readSetup(home.path.c_str(), 9).report, "true:");

    TempFolder empty;
    empty.mkdir("Documents/Adobe Flash Builder 4.7/cascaded");
    EXPECT_EQ(readSetup(empty.path.c_str(), 12).report, "true:");  // no sub-folder
    EXPECT_EQ(readSetup(empty.path.c_str(), 10).report, "true:");  // no such release

    RunResult r = readSetup(nullptr, 12);
    EXPECT_EQ(r.report, "false:");
    EXPECT_EQ(r.out, "get home path err!");
}

namespace {

// A stand-in dialog program that records its arguments, NUL-separated.
std::string fakeDialog(const TempFolder& tmp) {
    const std::string program =
        tmp.write("dialog.sh", "#!/bin/sh\nprintf '%s\\0' \"$@\" > " + quote(tmp.path + "args") + "\nexit 7\n");
    chmod(program.c_str(), 0755);
    return program;
}

std::vector<std::string> recordedArgs(const TempFolder& tmp) {
    const std::string text = slurp(tmp.path + "args");
    std::vector<std::string> args;
    size_t from = 0;
    for (size_t p; (p = text.find('\0', from)) != std::string::npos; from = p + 1)
        args.push_back(text.substr(from, p - from));
    return args;
}

}  // namespace

TEST(Host, CautionTextIsOneArgumentOfTheDialog) {
    TempFolder tmp;
    const std::string dialog = fakeDialog(tmp);
    const std::string marker = tmp.path + "ran";
    const std::string text = "say \"hi\", it's C:\\dir\\ $(touch " + marker + ") `touch " + marker + "`; touch " +
                             marker + " | x & y > z\r\n-- second line";
    RunResult r = isolated([&] { return std::to_string(showCaution(text.c_str(), dialog.c_str())); });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.report, "7");  // the dialog's status
    EXPECT_EQ(recordedArgs(tmp), (std::vector<std::string>{"--warning", "--no-markup", "--text=" + text}));
    EXPECT_FALSE(fs::exists(marker)) << "the text ran as a command";
    EXPECT_EQ(r.err, "\n==== Caution ====\n" + text + "\n=================\n");
    EXPECT_EQ(r.out, "");
}

TEST(Host, CautionWithoutADialogProgram) {
    TempFolder tmp;
    for (const char* program : {static_cast<const char*>(nullptr), "/nonexistent/dialog"}) {
        RunResult r = isolated([&] { return std::to_string(showCaution("message", program)); });
        EXPECT_EQ(r.report, "0");
        EXPECT_EQ(r.err, "\n==== Caution ====\nmessage\n=================\n");
    }
    // A file that cannot be run is no dialog either.
    const std::string plain = tmp.write("plain", "not a program");
    RunResult r = isolated([&] { return std::to_string(showCaution("m", plain.c_str())); });
    EXPECT_EQ(r.report, "0");
}

TEST(Host, MsgBoxOptionShowsTheBuildWarnings) {
    if (access("/usr/bin/zenity", X_OK) == 0) GTEST_SKIP() << "a desktop dialog would wait for the user";
    TempFolder tmp;
    // The Flash import is refused without the Oskel library: a warning.
    tmp.write("src/Main.as",
              "package {\n\timport flash.display.Sprite;\n\tpublic class Main {\n"
              "\t\tpublic function Main() { trace(1); }\n\t}\n}\n");
    const std::string file = tmp.write("game.as3proj",
                                       "<project><classpaths><class path=\"src\" /></classpaths>"
                                       "<compileTargets><compile path=\"src/Main.as\" />"
                                       "</compileTargets></project>");
    RunResult r = support::runCompiler({file + ";oskel=false;msgbox=true"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "\n==== Caution ====\nError or warning message:1 file:///")) << r.err;
    EXPECT_TRUE(contains(r.err, "import flash.display.Sprite is not allowed")) << r.err;

    r = support::runCompiler({file + ";oskel=false"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_FALSE(contains(r.err, "Caution")) << r.err;
}
