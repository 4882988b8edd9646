// The Flash project rewriter: import names converted in place, starter
// classes, link-class registration and the project-file entry, run in
// process on texts and through the built program on temporary folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FlashToOskel.h"
#include "support/support.h"

namespace {

namespace fs = std::filesystem;
using support::slurp;
using support::TempDir;

// Puts the imports unchanged between the package brace line and the class, so each import passed
// in must bring its own tab and "\r\n". As the rest of the text is fixed, a test can build the
// input and the expected output with the same call and then compare whole files, which also
// catches a lost or changed line ending.
std::string classWithImports(const std::string& imports) {
    return "package game\r\n{\r\n" + imports + "\tpublic class A\r\n\t{\r\n\t}\r\n}\r\n";
}

// A long-past modification time, so that any write shows.
const fs::file_time_type kOld = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);

// Goes up two levels from the program's path: for /x/bin/prog the result is /x. The tests of
// relative and empty folder names depend on this being the folder the program itself resolves them
// against.
fs::path installFolder() { return fs::path(VELLOX_BIN).parent_path().parent_path(); }

}  // namespace

// ---------------------------------------------------------------------------
// Import names, in process

TEST(Rewriter, ImportNamesBothWays) {
    // The mode picks the direction: -1 and 1 turn names into oskel ones, -3 turns them into flash
    // ones. Rows whose two names are equal pin names that must stay. Under -3 the method, xml and
    // swf packages end as oskel names, even from a flash name ("flash.xml.XMLElement" becomes
    // "oskel.xml.XMLElement"), while an "iquor" name can change twice over: "iquor.geom.Point"
    // ends as "flash.geom.Point".
    struct Case {
        int mode;
        const char* from;
        const char* to;
    } cases[] = {
        {-1, "flash.events.MouseEvent", "oskel.events.MouseEvent"},
        {-1, "flash.utils.ByteArray", "flash.utils.ByteArray"},
        {-1, "flash.utils.setTimeout", "oskel.utils.setTimeout"},
        {-1, "flash.display.*", "oskel.display.*"},
        {-1, "flash.sensors.Accelerometer", "oskel.sensors.Accelerometer"},
        {-1, "flash.sensors.*", "oskel.sensors.*"},
        {-1, "iquor.utils.Time", "oskel.quor.utils.Timer"},
        {-1, "iquor.events.KeyCode", "oskel.events.KeyCode"},
        {-1, "iquormethod.bind", "oskel.method.bind"},
        {-1, "oskel.utils.DIC", "oskel.method.DIC"},
        {-1, "iquor.css.Transform", "oskel.geom.Transform"},
        {-1, "flash.Thing", "flash.Thing"},
        {-1, "oskel.display.Sprite", "oskel.display.Sprite"},
        {-1, "game.ui.Panel", "game.ui.Panel"},
        {1, "flash.net.URLLoader", "oskel.net.URLLoader"},
        {-3, "oskel.display.Sprite", "flash.display.Sprite"},
        {-3, "oskel.display.*", "flash.display.*"},
        {-3, "iquor.geom.Point", "flash.geom.Point"},
        {-3, "iquormethod.bind", "oskel.method.bind"},
        {-3, "iquormethod.*", "oskel.method.*"},
        {-3, "oskel.method.SortOn", "oskel.method.SortOn"},
        {-3, "iquormethod.XMLLength", "oskel.method.XMLLength"},
        {-3, "oskel.method.XMLLength", "oskel.method.XMLLength"},
        {-3, "oskel.quor.xml.XMLDocument", "oskel.quor.xml.XMLDocument"},
        {-3, "oskel.quor.utils.Timer", "flash.quor.utils.Timer"},
        {-3, "flash.xml.XMLElement", "oskel.xml.XMLElement"},
        {-3, "flash.swf.utils.SWFTools", "oskel.swf.utils.SWFTools"},
        {-3, "oskel.utils.Endian", "flash.utils.Endian"},
        {-3, "iquor.utils.Time", "flash.quor.utils.Timer"},
        {-3, "iquor.xml.XMLDocument", "oskel.quor.xml.XMLDocument"},
        {-3, "game.ui.Panel", "game.ui.Panel"},
        {-3, "flash.display.Sprite", "flash.display.Sprite"},
    };
    for (const auto& c : cases) {
        // The mode is given at construction, so each row needs its own rewriter. The same object
        // then does the second run, so anything it keeps from the first must not alter the result.
        FlashToOskel rw(c.mode);
        std::string text = classWithImports(std::string("\timport ") + c.from + ";\r\n");
        std::string once = rw.adjustScript(text, "");
        EXPECT_EQ(once, classWithImports(std::string("\timport ") + c.to + ";\r\n")) << c.mode << " " << c.from;
        // A second run changes nothing more.
        EXPECT_EQ(rw.adjustScript(once, ""), once) << c.mode << " " << c.from;
    }
}

// An import is converted only directly inside the package braces: at brace depth one, outside
// quotes and comments. A single rewriter serves all rows, and some of them end in the middle of a
// statement, so depth and quote state must start afresh with each call.
TEST(Rewriter, OnlyPackageLevelImportStatementsChange) {
    FlashToOskel rw(-1);
    // A null "to" means the text must come back unchanged, byte for byte.
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {
        // before the package brace, in a class body, in a function
        {"import flash.events.Event;\npackage a {\n}\n", "import flash.events.Event;\npackage a {\n}\n"},
        {"package a {\n class B {\n  import flash.events.Event;\n }\n}", nullptr},
        {"package a {\n class B {\n  function f() { import flash.events.Event; }\n }\n}", nullptr},
        // after the class: still the package level
        {"package a {\n class B { }\n import flash.events.Event;\n}", "package a {\n class B { }\n import oskel.events.Event;\n}"},
        // in quotes and comments
        {"package a {\n var s = \"import flash.events.Event;\";\n}", nullptr},
        {"package a {\n var s = 'x\\'import flash.events.Event;';\n}", nullptr},
        {"package a {\n // import flash.events.Event;\n}", nullptr},
        {"package a {\n /* { import flash.events.Event; */\n}", nullptr},
        // a comment between import and name, or around the wildcard's "*"
        {"package a {\n import /*x*/ flash.events.Event;\n}", "package a {\n import /*x*/ oskel.events.Event;\n}"},
        {"package a {\n import flash.display. /*all*/ *;\n}", "package a {\n import oskel.display. /*all*/ *;\n}"},
        // a one-letter name does not swallow the next import
        {"package a {\n import b;\n import flash.events.Event;\n}", "package a {\n import b;\n import oskel.events.Event;\n}"},
        // a name ending in '.' without its "*": nothing is dropped up to a later "*"
        {"package a {\n import flash.display.\n class B { var x = 2 * 3; }\n}", nullptr},
        // no package brace at all
        {"import flash.events.Event;", nullptr},
        {"package a {\n import", nullptr},
    };
    for (const auto& c : cases) {
        std::string text = c.from;
        EXPECT_EQ(rw.adjustScript(text, ""), c.to ? c.to : c.from) << c.from;
    }
}

TEST(Rewriter, TextWithoutConvertibleImportsJoinsToItself) {
    // Every separator, non-ASCII text, an unterminated string and comment.
    const std::string text =
        "package a.b\r\n{\r\n\timport a.b.C;\r\n\tpublic class D<T> extends E implements F\r\n\t{\r\n"
        "\t\tvar x:* = !a ? [1,2]^3 : ~4|5&6%7 + \"q{\\\"}\" + '\\'' - $y @z `w#;\r\n"
        "\t\t// Ünïcödé {\r\n\t\t/* } */ var s = \"\xE4\xB8\xAD\xE6\x96\x87\";\r\n\t}\r\n}\r\n"
        "/* open comment import flash.events.Event; \"open string";
    // Both directions must give back the same bytes. The one flash name in the text lies in a
    // comment that never closes, so it must stay, and reaching the end of the text inside that
    // comment must not lose the tail.
    for (int mode : {-1, -3}) {
        FlashToOskel rw(mode);
        // The call works on a copy, so the comparison is against untouched text whatever the call
        // does to its argument.
        std::string copy = text;
        EXPECT_EQ(rw.adjustScript(copy, ""), text) << mode;
    }
}

// ---------------------------------------------------------------------------
// Link classes, in process

TEST(Rewriter, LinkClassRegistration) {
    // What follows the package's opening brace.
    const std::string imp = "\r\n\timport oskel.swf.utils.SWFTools;\r\n\r\n\t/*[COMPILER OPTIONS:ForcedCompile]*/\r\n";
    // The call goes in right behind the closing parenthesis of super(...), together with a
    // semicolon of its own. The semicolon that was already there is pushed to after the call:
    // "super();" becomes "super();", then the call line, then a lone ";". That empty statement is
    // harmless, and the expected texts below count on it.
    const std::string call = "SWFTools.initClass(HeroPanel, this);\r\n";
    // The rows cover the three places for the call: after super(...), with the ")" inside a quoted
    // argument not ending it; right after the constructor's brace when there is no super call,
    // where "super_" does not count as one; and in a new constructor at the top of the class body
    // when none exists, where "HeroPanelSize" must not be taken for one.
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    } cases[] = {
        {"super call",
         "package game.ui\r\n{\r\n\tpublic class HeroPanel extends Sprite\r\n\t{\r\n"
         "\t\tpublic function HeroPanel(a:int)\r\n\t\t{\r\n\t\t\tsuper(f(a), \")\");\r\n\t\t\tx = 1;\r\n\t\t}\r\n\t}\r\n}",
         "package game.ui\r\n{" + imp + "\r\n\tpublic class HeroPanel extends Sprite\r\n\t{\r\n"
         "\t\tpublic function HeroPanel(a:int)\r\n\t\t{\r\n\t\t\tsuper(f(a), \")\");\r\n\t\t" + call +
             ";\r\n\t\t\tx = 1;\r\n\t\t}\r\n\t}\r\n}"},
        {"no super call",
         "package game.ui {\n\tpublic class HeroPanel {\n\t\tpublic function HeroPanel() {\n\t\t\tx = super_;\n\t\t}\n\t}\n}",
         "package game.ui {" + imp + "\n\tpublic class HeroPanel {\n\t\tpublic function HeroPanel() {\r\n\t\t" + call +
             "\n\t\t\tx = super_;\n\t\t}\n\t}\n}"},
        {"no constructor; a method named like a word of the class",
         "package game.ui {\n\tpublic class HeroPanel extends Base {\n\t\tfunction HeroPanelSize():int { return 1; }\n\t}\n}",
         "package game.ui {" + imp + "\n\tpublic class HeroPanel extends Base {\r\n\t\tpublic function HeroPanel(){\r\n"
         "\t\t\tsuper();\r\n\t\t\t" + call + "\t\t}\r\n\n\t\tfunction HeroPanelSize():int { return 1; }\n\t}\n}"},
        {"a byte-order mark, and comments that look like a constructor first",
         "\xEF\xBB\xBF/* class HeroPanel { */\npackage game.ui {\n\t// function HeroPanel() {\n"
         "\tpublic class HeroPanel {\n\t\tpublic function\n\t\tHeroPanel() { super(); }\n\t}\n}",
         "\xEF\xBB\xBF/* class HeroPanel { */\npackage game.ui {" + imp +
             "\n\t// function HeroPanel() {\n\tpublic class HeroPanel {\n\t\tpublic function\n\t\tHeroPanel() { super();\r\n\t\t" +
             call + "; }\n\t}\n}"},
    };
    for (auto& c : cases) {
        FlashToOskel rw(2);
        std::string text = c.from;
        // Edits the text in place and returns true when it changed it. The assertion is fatal
        // because the repeat run below makes sense only on a text that has been registered.
        ASSERT_TRUE(rw._adjustLinkClass_(text, "HeroPanel")) << c.what;
        EXPECT_EQ(text, c.to) << c.what;
        // Registered once only.
        std::string again = text;
        // The second run has to notice the registration made by the first. Otherwise each run over
        // a project would add another import block and another initClass call.
        EXPECT_FALSE(rw._adjustLinkClass_(again, "HeroPanel")) << c.what;
        EXPECT_EQ(again, text) << c.what;
    }
}

// A false result must go with an untouched text. The edit has two parts, the import block after
// the package brace and the call in the constructor, so a text where only the second part fails,
// such as "super(1; }", must not be left with the first part alone.
TEST(Rewriter, LinkClassLeftAloneWhenNothingFits) {
    const char* texts[] = {
        // registered already, another way
        "package a {\n public class HeroPanel { function HeroPanel() { super(); SWFTools.initClass(HeroPanel, this); } }\n}",
        // no class of that name (an interface)
        "package a {\n public interface HeroPanel { function f():void; }\n}",
        // a super call that never closes, a body that never ends
        "package a {\n public class HeroPanel { function HeroPanel() { super(1; } }\n}",
        "package a {\n public class HeroPanel { function HeroPanel() { x = 1;",
    };
    for (const char* t : texts) {
        FlashToOskel rw(2);
        std::string text = t;
        // The lookup is by class name, so the interface row fails to match even though the name
        // itself is there.
        EXPECT_FALSE(rw._adjustLinkClass_(text, "HeroPanel")) << t;
        EXPECT_EQ(text, t);
    }
}

TEST(Rewriter, LinkClassQuotesInRegexAndXmlHideNoConstructor) {
    // A quote inside a regular expression or XML text is no string: the
    // constructor after it is found and gets the one call.
    const char* before[] = {
        "\t\tprivate static const Q:RegExp = /\"/g;\n",
        "\t\tprivate var r:Array = [/'/, /[\"]/i];\n",
        "\t\tprivate var t:XML = <t>it's</t>;\n",
        "\t\tfunction f():Boolean { return /\"/.test(s) && (a / b) > 1; }\n",
        "\t\tfunction g():XML { return <a b=\"1\">don't</a>; }\n",
    };
    // Each sample stands before the constructor, and a method returning "'" stands after it. If
    // the quote in a sample such as /"/g were read as opening a string, the constructor could
    // vanish into that string and a second one would be added to the class.
    for (const char* b : before) {
        const std::string from = std::string("package game.ui {\n\tpublic class HeroPanel extends Sprite {\n") + b +
                                 "\t\tpublic function HeroPanel() {\n\t\t\tvar q = /\"/;\n\t\t\tsuper();\n\t\t}\n"
                                 "\t\tfunction h():String { return \"'\"; }\n\t}\n}";
        FlashToOskel rw(2);
        std::string text = from;
        ASSERT_TRUE(rw._adjustLinkClass_(text, "HeroPanel")) << b;
        // Counts the constructors in the result, stepping on by one character after each hit. One
        // means the existing constructor was found; two would mean it was missed and another was
        // written.
        size_t ctors = 0;
        for (size_t at = text.find("function HeroPanel("); at != std::string::npos;
             at = text.find("function HeroPanel(", at + 1))
            ++ctors;
        EXPECT_EQ(ctors, 1u) << text;
        // Pins the exact spot of the call. The constructor holds var q = /"/; ahead of super(), so
        // the quote problem is tested inside the body as well as in front of it.
        EXPECT_NE(text.find("super();\r\n\t\tSWFTools.initClass(HeroPanel, this);\r\n;"), std::string::npos) << text;
        EXPECT_NE(text.find(b), std::string::npos) << text;
    }
}

TEST(Rewriter, LinkClassRewriteThatBreaksTheClassIsRefused) {
    // A constructor the scan does not see (a no-break space after
    // "function") would get a second one beside it: nothing is written.
    TempDir dir("rw_guard");
    // The bytes C2 A0 are the UTF-8 form of a no-break space. It looks like a blank but is not the
    // ASCII space the scan expects between "function" and the name.
    const std::string src =
        "package game.ui {\n\tpublic class HeroPanel {\n\t\tpublic function\xC2\xA0HeroPanel() { super(); }\n\t}\n}";
    const fs::path file = dir.write("src/game/ui/HeroPanel.as", src);
    const fs::path list = dir.write("links.txt", "game.ui.HeroPanel\n");
    // The old time is set after the content is written, since writing would renew it. It shows a
    // write even when the bytes written are the same as before, which comparing the content cannot
    // do.
    fs::last_write_time(file, kOld);
    support::RunResult r = support::runCompiler({(dir.path() / "src").string(), "/l/" + list.string()});
    // Refusing one class is a warning on the error stream and not a failure, so the exit status
    // stays 0.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(slurp(file), src);
    EXPECT_EQ(fs::last_write_time(file), kOld);
    EXPECT_NE(r.err.find("HeroPanel.as(0): Warning: the rewrite would give HeroPanel a second constructor"),
              std::string::npos)
        << r.out << r.err;
}

TEST(Rewriter, LinkClassListKeys) {
    TempDir dir("rw_list");
    // The list mixes what hand-made lists contain: a byte-order mark, both kinds of line ending,
    // blank lines, padding around a name, a duplicate, and a last line without a line end.
    const fs::path list = dir.write("links.txt", "\xEF\xBB\xBFgame.ui.HeroPanel\r\n\r\n  Lone \n\ngame.ui.HeroPanel\nx");
    FlashToOskel rw(2);
    ASSERT_TRUE(rw.readini(list.c_str()));
    // Keys keep the order of the list, without the duplicate. Dots become slashes, with a slash in
    // front and ".as" behind: "game.ui.HeroPanel" gives "/game/ui/HeroPanel.as". The leading slash
    // makes a key begin at a folder boundary.
    EXPECT_EQ(rw.linkClassKeys, (std::vector<std::string>{"/game/ui/HeroPanel.as", "/Lone.as", "/x.as"}));
    // The map gives the bare class name for a key, the last part of the dotted name, in the form
    // _adjustLinkClass_ takes it.
    EXPECT_EQ(rw.linkClassMap["/game/ui/HeroPanel.as"], "HeroPanel");
    EXPECT_EQ(rw.linkClassMap["/Lone.as"], "Lone");
    EXPECT_FALSE(rw.readini((dir.path() / "missing.txt").c_str()));
}

// ---------------------------------------------------------------------------
// Through the program

TEST(Rewriter, FolderRewrittenInPlaceAndOnlyWhereNeeded) {
    TempDir dir("rw_folder");
    const std::string needs = classWithImports("\timport flash.events.MouseEvent;\r\n\timport flash.display.*;\r\n");
    const std::string converted = classWithImports("\timport oskel.events.MouseEvent;\r\n\timport oskel.display.*;\r\n");
    // Nothing here is convertible: ByteArray keeps its flash name and game.B belongs to no library
    // package. The file must therefore not be written at all.
    const std::string plain = classWithImports("\timport flash.utils.ByteArray;\r\n\timport game.B;\r\n");
    // Leading byte-order mark and blank lines, and code before "package".
    const std::string bom = "\xEF\xBB\xBF\r\n\r\n";
    const std::string lead = "include \"x.as\";\n";
    const fs::path a = dir.write("src/game/A.as", needs);
    const fs::path b = dir.write("src/game/B.as", plain);
    const fs::path c = dir.write("src/deep/er/C.as", bom + needs);
    const fs::path d = dir.write("src/D.as", lead + needs);
    // This file and notes.txt hold the same convertible imports as A.as, so an old time afterwards
    // proves that they were passed over for their name or extension and not for lack of work.
    const fs::path main = dir.write("src/QuorMain.as", needs);
    const fs::path other = dir.write("src/notes.txt", needs);
    // The length is given because the text contains zero bytes; without it the string would end
    // after "p". Five characters with a zero behind each make 10 bytes and the import statement
    // adds 26, hence 36.
    const fs::path utf16 = dir.write("src/W.as", std::string("p\0a\0c\0k\0{\0import flash.events.Event;", 36));
    // A mode unlike the usual default for new files. If the rewrite put a new file in place of the
    // old one without copying the mode, the check after the run would show it.
    fs::permissions(a, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path readOnly = dir.write("src/R.as", needs);
    fs::permissions(readOnly, fs::perms::owner_read);
    for (const fs::path& p : {a, b, c, d, main, other, utf16}) fs::last_write_time(p, kOld);

    support::RunResult r = support::runCompiler({(dir.path() / "src").string(), "/C"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(a), converted);
    EXPECT_EQ(slurp(c), bom + converted);
    EXPECT_EQ(slurp(d), lead + converted);
    // The mode of a rewritten file is kept; no temporary file is left.
    EXPECT_EQ(fs::status(a).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Walks the whole temporary folder and not just src, so a leftover beside or below the sources
    // is found too.
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".vellox"), std::string::npos) << e.path();
    // Untouched: no change needed, a starter class, not a source, UTF-16.
    for (const fs::path& p : {b, main, other, utf16}) EXPECT_EQ(fs::last_write_time(p), kOld) << p;
    EXPECT_EQ(slurp(b), plain);
    EXPECT_EQ(slurp(main), needs);
    EXPECT_EQ(fs::file_size(utf16), 36u);
    // A file this user may not write stays (root may write anything).
    if (geteuid() != 0) {
        EXPECT_EQ(slurp(readOnly), needs);
    }

    // A second run changes nothing more.
    for (const fs::path& p : {a, c, d}) fs::last_write_time(p, kOld);
    r = support::runCompiler({(dir.path() / "src").string(), "/C"});
    // B.as still has the time set before the first run; the other three were set back just above.
    // Any change here means the conversion does not settle after one pass.
    for (const fs::path& p : {a, b, c, d}) EXPECT_EQ(fs::last_write_time(p), kOld) << p;

    // And back to Flash names.
    r = support::runCompiler({(dir.path() / "src").string(), "/F"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(slurp(a), needs);
    EXPECT_EQ(slurp(c), bom + needs);
    EXPECT_EQ(fs::last_write_time(b), kOld);
}

TEST(Rewriter, LinksAreNeverFollowedOrReplaced) {
    TempDir dir("rw_links");
    const std::string needs = classWithImports("\timport flash.events.MouseEvent;\r\n");
    // The folder "outside" lies beside src, so the run can reach its files only through the links
    // made below.
    const fs::path outsideFile = dir.write("outside/X.as", needs);
    dir.write("outside/lib/Y.as", needs);
    fs::create_directories(dir.path() / "src");
    fs::create_symlink(outsideFile, dir.path() / "src/X.as");
    fs::create_directory_symlink(dir.path() / "outside/lib", dir.path() / "src/lib");
    // A starter class name taken by a link to an empty file.
    const fs::path empty = dir.write("outside/Empty.as", "");
    // An empty starter class is normally filled in, as the next test shows. A link to an empty
    // file looks just like one when the link is followed, so the program has to recognise the link
    // itself.
    fs::create_symlink(empty, dir.path() / "src/QuorGame.as");

    support::RunResult r = support::runCompiler({(dir.path() / "src").string(), "/c"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(slurp(outsideFile), needs);
    EXPECT_EQ(slurp(dir.path() / "outside/lib/Y.as"), needs);
    // Checks the link as well as its target: replacing X.as by renaming a new file over it would
    // leave the target intact but turn the link into a plain file.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "src/X.as"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "src/QuorGame.as"));
    EXPECT_EQ(fs::file_size(empty), 0u);
    // The missing starter class was created, so the run did work in src and the checks above did
    // not pass merely because nothing happened.
    EXPECT_TRUE(fs::exists(dir.path() / "src/QuorMain.as"));
}

TEST(Rewriter, StarterClassesOnlyInTheFirstFolderWhenMissingOrEmpty) {
    TempDir dir("rw_starter");
    const std::string needs = classWithImports("\timport flash.events.MouseEvent;\r\n");
    const std::string converted = classWithImports("\timport oskel.events.MouseEvent;\r\n");
    // Has content, so it must be kept, while the empty QuorGame.as next to it must be filled. The
    // two files are judged one by one.
    const fs::path mine = dir.write("one/QuorMain.as", "package { public class QuorMain {} }");
    dir.write("one/QuorGame.as", "");
    dir.write("one/A.as", needs);
    dir.write("two/A.as", needs);
    dir.write("three/A.as", needs);
    fs::last_write_time(mine, kOld);

    // Folders are separated by ";", and the last one here leaves an empty piece at the end. An
    // empty name joined to the installation folder would mean that folder itself.
    const std::string folders = (dir.path() / "one").string() + ";" + (dir.path() / "two").string() + ";" +
                                (dir.path() / "three").string() + ";";
    support::RunResult r = support::runCompiler({folders, "/c"});
    EXPECT_EQ(r.status, 0);
    for (const char* f : {"one/A.as", "two/A.as", "three/A.as"}) EXPECT_EQ(slurp(dir.path() / f), converted) << f;
    // The empty piece after the last ';' is refused, not the installation folder.
    EXPECT_NE(r.err.find("empty folder name is refused"), std::string::npos) << r.err;

    EXPECT_EQ(fs::last_write_time(mine), kOld);
    const std::string game = slurp(dir.path() / "one/QuorGame.as");
    // rfind with position 0 can match only at the start, so this tests what the file begins with.
    EXPECT_EQ(game.rfind("package\r\n{\r\n\tpublic class QuorGame extends Oskel\r\n", 0), 0u);
    for (const char* line : {"\t\tpublic function QuorGame(sprite:*)\r\n", "\t\t\tsuper(sprite);\r\n",
                             "\t\toverride public function onInit():void\r\n", "\t\t\tsuper.onInit();\r\n",
                             "\t\t\tstage.setSize(800,480);", "\t\toverride public function onStart():void\r\n",
                             "\t\t\tsuper.onStart();\r\n"})
        EXPECT_NE(game.find(line), std::string::npos) << line;
    EXPECT_EQ(game.back(), '}');
    // Each line feed must have a carriage return before it. The assertion is fatal so that a wrong
    // file gives one failure instead of one for each line.
    for (size_t i = game.find('\n'); i != std::string::npos; i = game.find('\n', i + 1)) ASSERT_EQ(game[i - 1], '\r');
    for (const char* f : {"two/QuorGame.as", "two/QuorMain.as", "three/QuorMain.as"})
        EXPECT_FALSE(fs::exists(dir.path() / f)) << f;

    // A fresh folder gets both; a second run leaves them as they are.
    dir.write("four/A.as", needs);
    support::runCompiler({(dir.path() / "four").string(), "/c"});
    const std::string mainText = slurp(dir.path() / "four/QuorMain.as");
    EXPECT_NE(mainText.find("\t\tpublic function init(event:Event = null):void\r\n\t\t{\r\n"
                            "\t\t\tremoveEventListener(Event.ADDED_TO_STAGE, init);\r\n\t\t\tnew QuorGame(this);\r\n"),
              std::string::npos);
    // The starter class keeps its flash import even though "/c" converts the other sources to
    // oskel names, which is why QuorMain.as is left out of the conversion.
    EXPECT_NE(mainText.find("\timport flash.events.Event;\r\n"), std::string::npos);
    for (const char* f : {"four/QuorMain.as", "four/QuorGame.as"}) fs::last_write_time(dir.path() / f, kOld);
    support::runCompiler({(dir.path() / "four").string(), "/c"});
    support::runCompiler({(dir.path() / "four").string(), "/F"});
    for (const char* f : {"four/QuorMain.as", "four/QuorGame.as"})
        EXPECT_EQ(fs::last_write_time(dir.path() / f), kOld) << f;
}

TEST(Rewriter, RelativeAndEmptyFolderNames) {
    // A relative folder lies below the installation folder.
    const std::string rel = "rw_rel_" + std::to_string(getpid());
    const fs::path folder = installFolder() / rel;
    fs::create_directories(folder);
    const std::string needs = classWithImports("\timport flash.events.MouseEvent;\r\n");
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // program starts.
    std::ofstream(folder / "A.as", std::ios::binary) << needs;
    // A source in the installation folder itself must survive empty names.
    const fs::path sentinel = installFolder() / (rel + ".as");
    std::ofstream(sentinel, std::ios::binary) << needs;

    support::RunResult r = support::runCompiler({rel, "/C"});
    EXPECT_EQ(slurp(folder / "A.as"), classWithImports("\timport oskel.events.MouseEvent;\r\n"));
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"", "/C"}, {" ", "/F"}, {";" + folder.string(), "/c"}, {".", "/C"}}) {
        // Each argument list names the installation folder by accident: an empty name, a blank, an
        // empty piece before a valid folder, and ".". Each must give a message, and the sentinel
        // checked after the loop shows that no source there was converted.
        r = support::runCompiler(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.err.empty()) << args[0];
    }
    EXPECT_EQ(slurp(sentinel), needs);
    EXPECT_FALSE(fs::exists(installFolder() / "QuorMain.as"));
    // The error_code forms do not throw, so trouble in cleaning up does not fail the test. The
    // checks above are non-fatal, so a failed one still lets the run get here and remove its
    // files.
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::remove(sentinel, ec);
}

TEST(Rewriter, LinkClassesFromAList) {
    TempDir dir("rw_link");
    const std::string hero =
        "package game.ui\n{\n\tpublic class HeroPanel extends Sprite\n\t{\n\t\tpublic function HeroPanel()\n\t\t{\n"
        "\t\t\tsuper();\n\t\t}\n\t}\n}\n";
    const std::string lone = "package\n{\n\tpublic class Lone\n\t{\n\t}\n}\n";
    const fs::path heroFile = dir.write("src/game/ui/HeroPanel.as", hero);
    const fs::path loneFile = dir.write("src/Lone.as", lone);
    // Holds the same class text as HeroPanel.as under a longer name. Matching a listed class by
    // the start of the file name, or by the class inside it, would change this file too.
    const fs::path otherFile = dir.write("src/game/ui/HeroPanelSkin.as", hero);
    dir.write("links.txt", "game.ui.HeroPanel\r\n\r\nLone\r\n");
    fs::last_write_time(otherFile, kOld);

    const std::string src = (dir.path() / "src").string();
    // The path follows "/l" directly, without a space, so the switch and the list are one
    // argument.
    const std::string list = "/l" + (dir.path() / "links.txt").string();
    support::RunResult r = support::runCompiler({src, list});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(heroFile),
              "package game.ui\n{\r\n\timport oskel.swf.utils.SWFTools;\r\n\r\n\t/*[COMPILER OPTIONS:ForcedCompile]*/\r\n"
              "\n\tpublic class HeroPanel extends Sprite\n\t{\n\t\tpublic function HeroPanel()\n\t\t{\n\t\t\tsuper();\r\n"
              "\t\tSWFTools.initClass(HeroPanel, this);\r\n;\n\t\t}\n\t}\n}\n");
    // Lone extends nothing and has no constructor, yet the one written for it calls super(), the
    // same as for a class with a base.
    EXPECT_EQ(slurp(loneFile),
              "package\n{\r\n\timport oskel.swf.utils.SWFTools;\r\n\r\n\t/*[COMPILER OPTIONS:ForcedCompile]*/\r\n"
              "\n\tpublic class Lone\n\t{\r\n\t\tpublic function Lone(){\r\n\t\t\tsuper();\r\n"
              "\t\t\tSWFTools.initClass(Lone, this);\r\n\t\t}\r\n\n\t}\n}\n");
    EXPECT_EQ(fs::last_write_time(otherFile), kOld);

    // Registering twice changes nothing.
    fs::last_write_time(heroFile, kOld);
    fs::last_write_time(loneFile, kOld);
    r = support::runCompiler({src, list});
    EXPECT_EQ(fs::last_write_time(heroFile), kOld);
    EXPECT_EQ(fs::last_write_time(loneFile), kOld);

    // No readable list, no list at all, or "/L": nothing changes, with a message.
    const fs::path fresh = dir.write("src2/Lone.as", lone);
    // Four ways to end up without a usable list: a missing file, "/l" without a path, and "/L"
    // with and without one. The capital letter is not accepted even with a list that can be read.
    for (const std::string& sw : {"/l" + (dir.path() / "none.txt").string(), std::string("/l"), std::string("/L"),
                                  "/L" + (dir.path() / "links.txt").string()}) {
        r = support::runCompiler({(dir.path() / "src2").string(), sw});
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.err.empty()) << sw;
        EXPECT_EQ(slurp(fresh), lone) << sw;
    }
}

TEST(Rewriter, ProjectFilesRewriteEveryClassPathToFlashNames) {
    TempDir dir("rw_proj");
    const std::string oskel = classWithImports("\timport oskel.events.MouseEvent;\r\n");
    const std::string flash = classWithImports("\timport flash.events.MouseEvent;\r\n");
    dir.write("fd/src/A.as", oskel);
    dir.write("fd/lib/B.as", oskel);
    dir.write("abs/C.as", oskel);
    // No class path names this folder, so it must keep its oskel names: the rewrite follows the
    // listed paths and not the whole project folder.
    dir.write("fd/skip/D.as", oskel);
    // Relative paths count from the folder of the project file. The entries also cover a trailing
    // backslash, an absolute path, "src/" repeating "src", an empty path and a missing folder; the
    // last two must not stop the others from being rewritten.
    const fs::path fd = dir.write(
        "fd/game.as3proj",
        "<project>\n  <classpaths>\n    <class path=\"src\" />\n    <class path=\"lib\\\" />\n    <class path=\"" +
            (dir.path() / "abs").string() + "\" />\n    <class path=\"src/\" />\n    <class path=\"\" />\n"
            "    <class path=\"missing\" />\n  </classpaths>\n</project>\n");
    support::RunResult r = support::runCompiler({fd.string(), "/f"});
    EXPECT_EQ(r.status, 0);
    for (const char* f : {"fd/src/A.as", "fd/lib/B.as", "abs/C.as"}) EXPECT_EQ(slurp(dir.path() / f), flash) << f;
    EXPECT_EQ(slurp(dir.path() / "fd/skip/D.as"), oskel);

    dir.write("fb/src/A.as", oskel);
    dir.write("fb/shared/B.as", oskel);
    dir.write("fb/docs/C.as", oskel);
    // The folders come from two places here, the sourceFolderPath attribute and the path entries.
    // The entry that starts with a ${...} variable is not resolved, and fb/docs exists so that
    // merely dropping the variable would show up as a changed C.as.
    const fs::path fb = dir.write(
        "fb/.actionScriptProperties",
        "<?xml version=\"1.0\"?>\n<actionScriptProperties mainApplicationPath=\"Main.as\">\n"
        "  <compiler sourceFolderPath=\"src\" outputFolderPath=\"bin-debug\">\n    <compilerSourcePath>\n"
        "      <compilerSourcePathEntry kind=\"1\" linkType=\"1\" path=\"shared\"/>\n"
        "      <compilerSourcePathEntry kind=\"1\" linkType=\"1\" path=\"${DOCUMENTS}/docs\"/>\n"
        "    </compilerSourcePath>\n  </compiler>\n</actionScriptProperties>\n");
    // The "type=init:" form takes the project path in the same argument and needs no switch; it
    // rewrites to flash names just as "/f" does.
    r = support::runCompiler({"type=init:" + fb.string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(slurp(dir.path() / "fb/src/A.as"), flash);
    EXPECT_EQ(slurp(dir.path() / "fb/shared/B.as"), flash);
    EXPECT_EQ(slurp(dir.path() / "fb/docs/C.as"), oskel);

    // A project file that cannot be read changes nothing, with a message.
    for (const std::string& p : {(dir.path() / "fd/none.as3proj").string(), (dir.path() / "fd").string()}) {
        // The second path is an existing folder, so testing only that the path exists would not be
        // enough to report it.
        r = support::runCompiler({p, "/f"});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.err.find("cannot be read"), std::string::npos) << p << r.err;
    }
}
