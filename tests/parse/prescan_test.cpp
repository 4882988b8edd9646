/*
 * Checks the pre-scan, which splits a source text into words and registers its package, imports,
 * first class or interface, first function and namespaces in global maps, with null where a class
 * token would go. Most tests write small files into the fixture's folder, scan one file, a package
 * folder or a whole tree, then compare the maps. A path is scanned only once and the maps outlive
 * a scan, so tests with several cases reset the build state between them. Other tests cover the
 * marker that keeps a file out, and random input.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/as3.h"

namespace {

template <class Map>
bool has(const Map& m, const std::string& key) {
    return m.find(key) != m.end();
}

std::vector<std::string> words(const std::string& text) {
    std::string copy = text;
    std::vector<std::string> out;
    // The function takes a writable pointer, so the copy is compared afterwards; for empty text it
    // points at the terminating null. The check is an EXPECT because gtest's ASSERT needs a
    // function that returns void.
    scriptClipToWords(&copy[0], out);
    EXPECT_EQ(copy, text) << "the text must be left unchanged";
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "|" : "") + v[i];
    return s;
}

class PrescanTest : public as3::SourceFiles {
protected:
    PrescanTest() : SourceFiles("vellox_prescan") {}

    std::string root() const { return dir_.string(); }

    // Writes one file and pre-scans it as a single-file class path.
    ScriptFile* scan(const std::string& rel, const std::string& text) {
        const std::string p = write(rel, text);
        // Here false goes with a single file and true with a folder to walk. The lookup below
        // tells that the file was loaded, not that it was scanned.
        TokenPackage::ParseOnlyClassEx(p.c_str(), false);
        return ScriptFile::find(p);
    }

    static bool classKnown(const std::string& full) { return has(TokenClass::_classMap_(), full); }
    // Looks at seven maps the scan fills but not at the loaded files, so a file that was loaded
    // without being scanned still passes.
    static bool nothingRegistered() {
        return TokenClass::_classMap_().empty() && TokenPackage::GetConversionTable().empty() &&
               ScriptFile::GlobalClassWidthFileMap.empty() && ScriptFile::GlobalFunctionWidthFileMap.empty() &&
               TokenClass::NameSpaceMap.empty() && TokenClass::_MiniClassMap_().empty() &&
               TokenClass::_onlyClassNameMap_().empty();
    }
};

}  // namespace

TEST(PrescanWords, SplitsTextIntoScanWords) {
    // Blanks, ";", quotes, comments and round or curly brackets split the text, while ":" and "="
    // stay inside a word, so "=" is a word of its own just when it is set apart. A byte from 0x80
    // up cannot begin a word but may follow inside one. The piece "ab" is a separate literal
    // because the hex escape before it would otherwise swallow a and b as digits.
    struct Case {
        std::string text;
        const char* want;
    } cases[] = {
        {"x:int=5", "x:int=5"},
        {"a = b", "a|=|b"},
        {"f(a){b}", "f|(|a|)|{|b|}"},
        {"a;b\tc\r\nd", "a|b|c|d"},
        {"s=\"class X\";t", "s=|t"},
        {"a'x y'b", "a|b"},
        {"a 'x\\'y' b", "a|b"},
        {"a//class C\nb", "a|b"},
        {"a/*class\nC*/b", "a|b"},
        {"a/b /", "a/b|/"},
        {"[Embed(source='x')]", "[Embed|(|source=|)|]"},
        {"@x#%!~\x01 \\y", "@x#%!~\x01|\\y"},
        {"\xE4\xB8\xAD" "ab c\xE4\xB8\xAD", "ab|c\xE4\xB8\xAD"},
        {"\xE4\xB8\xAD \xE4\xB8\xAD", ""},
        {"a \"never closed class B", "a"},
        {"a /* never closed class B", "a"},
        {"a // to the end", "a"},
        {std::string("a\0class b", 9), "a"},
        {"", ""},
    };
    // The row with a null byte passes its length, 9, since a string built from the bare literal
    // would end after a. The scan itself stops at that byte.
    for (const Case& c : cases) EXPECT_EQ(joined(words(c.text)), c.want) << c.text;

    std::vector<std::string> none;
    scriptClipToWords(nullptr, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(PrescanTest, RegistersPackageImportsAndFirstClass) {
    ScriptFile* f = scan("a/b/E.as",
                         "package a.b {\n"
                         "\timport c.D;\n"
                         "\tpublic class E extends D {\n"
                         "\t\tpublic function E() {}\n"
                         "\t}\n"
                         "}\n");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->hasPackage);
    EXPECT_EQ(TokenClass::_MiniClassMap_().at("a"), 1);
    EXPECT_EQ(TokenClass::_MiniClassMap_().size(), 1u);
    auto& conv = TokenPackage::GetConversionTable();
    EXPECT_EQ(conv.at("c.D"), "c.D");
    EXPECT_EQ(conv.at("a.b.E"), "a.b.E");
    EXPECT_TRUE(classKnown("c.D"));
    ASSERT_TRUE(classKnown("a.b.E"));
    EXPECT_EQ(TokenClass::_classMap_().at("a.b.E"), nullptr);
    EXPECT_EQ(TokenClass::GetTokenClass("a.b.E"), nullptr);
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.at("a.b.E"), f);
    // An import makes a name known without saying which file holds it, so it is in the class map
    // but not in the file map.
    EXPECT_FALSE(has(ScriptFile::GlobalClassWidthFileMap, "c.D"));
    // Each full name is stored between two semicolons, which keeps entries apart when several
    // packages have a class of the same short name.
    EXPECT_EQ(TokenClass::_onlyClassNameMap_().at("E"), ";a.b.E;");
    EXPECT_EQ(TokenClass::_onlyTopPathMap_().at("a"), "1");
    // The constructor inside the class is no package function.
    EXPECT_TRUE(ScriptFile::GlobalFunctionWidthFileMap.empty());
}

TEST_F(PrescanTest, UnnamedPackageUsesTheShortName) {
    ScriptFile* f = scan("E.as", "package {\n\tpublic class E {}\n}\n");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->hasPackage);
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.at("E"), f);
    EXPECT_TRUE(classKnown("E"));
    EXPECT_EQ(TokenClass::_onlyClassNameMap_().at("E"), ";E;");
    EXPECT_TRUE(TokenClass::_MiniClassMap_().empty());
    EXPECT_TRUE(TokenClass::_onlyTopPathMap_().empty());
}

TEST_F(PrescanTest, OnlyTheFirstClassAndWhatPrecedesIt) {
    scan("a/First.as",
         "package a {\n"
         "\timport b.C;\n"
         "\tnamespace spaced = \"http://x\";\n"
         "\tnamespace tight=\"http://y\";\n"
         "\tnamespace bare;\n"
         "\tpublic function helper():void {}\n"
         "\tpublic function second():void {}\n"
         "\tpublic class First {\n"
         "\t\tnamespace late = \"z\";\n"
         "\t\tfunction method():void {}\n"
         "\t\timport d.Late;\n"
         "\t}\n"
         "}\n"
         "class Second {}\n");
    // A namespace is picked up when its name and "=" are separate words: "tight=" begins a single
    // word and bare has no "=" at all. late comes after the class line, where namespaces are no
    // longer taken. The key carries the package, the value is the short name.
    EXPECT_EQ(TokenClass::NameSpaceMap.size(), 1u);
    EXPECT_EQ(TokenClass::NameSpaceMap.at("a.spaced"), "spaced");
    // The file gives one function: helper is taken, second is not, and method comes after the
    // class line. The null value stands for a name that has no package token yet.
    EXPECT_EQ(ScriptFile::GlobalFunctionWidthFileMap.size(), 1u);
    ASSERT_TRUE(has(ScriptFile::GlobalFunctionWidthFileMap, "a.helper"));
    EXPECT_EQ(ScriptFile::GlobalFunctionWidthFileMap.at("a.helper"), nullptr);
    EXPECT_TRUE(classKnown("a.First"));
    EXPECT_FALSE(classKnown("a.Second"));
    EXPECT_FALSE(classKnown("Second"));
    EXPECT_FALSE(has(TokenClass::_onlyClassNameMap_(), "Second"));
    // Imports count anywhere after the package.
    EXPECT_TRUE(classKnown("b.C"));
    EXPECT_TRUE(classKnown("d.Late"));
}

TEST_F(PrescanTest, NamespaceInTheUnnamedPackage) {
    scan("ns.as", "package {\n\tpublic namespace my_ns = \"urn:x\";\n}\n");
    EXPECT_EQ(TokenClass::NameSpaceMap.at("my_ns"), "my_ns");
}

TEST_F(PrescanTest, KeywordBeforePackageEndsTheScan) {
    struct Case {
        const char* text;
        bool scanned;
    } cases[] = {
        // The head blanking stops at the comment, so the import is seen first.
        {"/* note */\nimport x.Y;\npackage a { public class B {} }", false},
        // Without it the import lies in the blanked head.
        {"import x.Y;\npackage a { public class B {} }", true},
        {"class B {}", false},
        {"// c\nfunction f() {} package a { public class B {} }", false},
        {"// c\nnamespace n = 1; package a { public class B {} }", false},
        {"// c\ninterface I {} package a { public class B {} }", false},
    };
    for (const Case& c : cases) {
        // All cases share one path, and a path that was scanned before is skipped, so each case
        // needs a fresh state.
        buildState().reset();
        ScriptFile* f = scan("B.as", c.text);
        ASSERT_NE(f, nullptr) << c.text;
        // The file is loaded in every case; hasPackage shows whether the scan got as far as the
        // package word. A class, function, namespace, interface or import keyword seen ahead of it
        // stops the scan with nothing registered.
        EXPECT_EQ(f->hasPackage, c.scanned) << c.text;
        EXPECT_EQ(classKnown("a.B"), c.scanned) << c.text;
        EXPECT_FALSE(classKnown("x.Y")) << c.text;
        EXPECT_FALSE(has(ScriptFile::GlobalFunctionWidthFileMap, "f")) << c.text;
        EXPECT_TRUE(TokenClass::NameSpaceMap.empty()) << c.text;
    }
}

TEST_F(PrescanTest, SeesOnlyWholeKeywordsOutsideStringsAndComments) {
    scan("a/Real.as",
         "package a {\n"
         "\t// class InLine\n"
         "\t/* class InBlock\n\tfunction inBlock */\n"
         "\tvar s:String = \"class InString\" + 'function inQuote';\n"
         "\tvar packages:int; var myclass:int; var classes:Array;\n"
         "\tpublic class Real {}\n"
         "}\n");
    // packages, myclass and classes hold a keyword as part of a longer word, and the other lures
    // are inside comments or quotes, so Real is the one entry.
    EXPECT_EQ(TokenClass::_classMap_().size(), 1u);
    EXPECT_TRUE(classKnown("a.Real"));
    EXPECT_TRUE(ScriptFile::GlobalFunctionWidthFileMap.empty());
}

TEST_F(PrescanTest, TheLastWordIsNeverAKeyword) {
    // A keyword counts when a word follows it, and that word may be the last: "class B" at the end
    // is enough. A namespace needs one word more, the "=", so "namespace n =" registers a.n while
    // "namespace n" registers nothing.
    struct Case {
        const char* text;
        bool hasPackage;
        const char* cls;       // expected class key, or null
        const char* ns;        // expected namespace key, or null
    } cases[] = {
        {"// x\npackage", false, nullptr, nullptr},
        {"package a", true, nullptr, nullptr},
        {"package a { class", true, nullptr, nullptr},
        {"package a { class B", true, "a.B", nullptr},
        {"package a { namespace n =", true, nullptr, "a.n"},
        {"package a { namespace n", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        buildState().reset();
        ScriptFile* f = scan("T.as", c.text);
        ASSERT_NE(f, nullptr) << c.text;
        EXPECT_EQ(f->hasPackage, c.hasPackage) << c.text;
        EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.size(), c.cls ? 1u : 0u) << c.text;
        if (c.cls) {
            EXPECT_TRUE(has(ScriptFile::GlobalClassWidthFileMap, c.cls)) << c.text;
        }
        EXPECT_EQ(TokenClass::NameSpaceMap.size(), c.ns ? 1u : 0u) << c.text;
        if (c.ns) {
            EXPECT_TRUE(has(TokenClass::NameSpaceMap, c.ns)) << c.text;
        }
    }
}

TEST_F(PrescanTest, JsHelperFilesAndEmptyFilesAreNeverScanned) {
    ScriptFile* js = scan("x/__js__.as", "package x { public class Js {} }");
    ASSERT_NE(js, nullptr);  // loaded, but not scanned
    EXPECT_FALSE(js->hasPackage);
    ScriptFile* empty = scan("x/Empty.as", "");
    ASSERT_NE(empty, nullptr);  // an empty file is still registered
    EXPECT_FALSE(empty->hasPackage);
    TokenPackage::ParseOnlyClassEx((root() + "/x/Missing.as").c_str(), false);
    EXPECT_TRUE(nothingRegistered());

    // Null for the path, the folder or the package name makes each call end without registering.
    // The text is a valid package, so a scan of it would leave a trace in the maps.
    std::string text = "package y { public class Q {} }";
    TokenPackage::ParseOnlyClass(nullptr, text);
    TokenPackage::ParseOnlyClassEx(nullptr, true);
    TokenPackage::ParsePackageAllFileForClass(nullptr, "y");
    TokenPackage::ParsePackageAllFileForClass((root() + "/none").c_str(), nullptr);
    EXPECT_TRUE(nothingRegistered());
}

TEST_F(PrescanTest, InterfacesAreLearnedAndTheirMethodsAreNoPackageFunctions) {
    ScriptFile* f = scan("a/i/IThing.as",
                         "package a.i {\n"
                         "\timport b.IBase;\n"
                         "\tpublic interface IThing extends IBase {\n"
                         "\t\tfunction run():void;\n"
                         "\t\tfunction stop(x:int):Boolean;\n"
                         "\t}\n"
                         "}\n"
                         "class Helper {}\n"
                         "function after():void {}\n");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.at("a.i.IThing"), f);
    // IBase is known through its import only, and Helper after the interface is ignored: an
    // interface takes the file's one class entry just as a class does.
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.size(), 1u);
    ASSERT_TRUE(classKnown("a.i.IThing"));
    EXPECT_EQ(TokenClass::_classMap_().at("a.i.IThing"), nullptr);
    EXPECT_EQ(TokenPackage::GetConversionTable().at("a.i.IThing"), "a.i.IThing");
    EXPECT_EQ(TokenClass::_onlyClassNameMap_().at("IThing"), ";a.i.IThing;");
    EXPECT_FALSE(has(TokenClass::_onlyClassNameMap_(), "Helper"));
    EXPECT_TRUE(ScriptFile::GlobalFunctionWidthFileMap.empty());

    // A class first and an interface after it: the class is the file's.
    buildState().reset();
    scan("a/C.as", "package a { public class C {} }\ninterface J { function j():void; }\n");
    EXPECT_TRUE(classKnown("a.C"));
    EXPECT_FALSE(classKnown("a.J"));
    EXPECT_TRUE(ScriptFile::GlobalFunctionWidthFileMap.empty());
}

TEST(PrescanFlashOnly, MarkerFollowedByPackage) {
    // False means the file is left out, which takes the complete marker, then nothing but white
    // space, then the word package. "pack" is too short, and an import in between keeps the file
    // in use.
    struct Case {
        std::string text;
        bool use;
    } cases[] = {
        {"", true},
        {"/*[IF-FLASH]*", true},
        {"/*[IF-FLASH]*/", true},
        {"/*[IF-FLASH]*/ \r\n\t", true},
        {"/*[IF-FLASH]*/\npackage a {}", false},
        {"/*[IF-FLASH]*/\r\n\t  package", false},
        {"/*[IF-FLASH]*/package", false},
        {"/*[IF-FLASH]*/pack", true},
        {"/*[IF-FLASH]*/\nimport x.Y; package a {}", true},
        {"// head\n/*[IF-FLASH]*/ package a {}", false},
        // Only the first marker counts.
        {"/*[IF-FLASH]*/ var x; /*[IF-FLASH]*/ package a {}", true},
        {"package a { /*[IF-FLASH]*/ }", true},
    };
    for (Case& c : cases) EXPECT_EQ(ScriptFile::thisFileUse(c.text), c.use) << c.text;
}

TEST_F(PrescanTest, FlashOnlyFilesAreNeitherLoadedNorScanned) {
    const std::string p = write("a/F.as", "/*[IF-FLASH]*/\npackage a { public class F {} }");
    // An excluded file reads as an empty string and gets no entry, unlike a file that really is
    // empty, which is registered.
    EXPECT_EQ(ScriptFile::LoadFile(p.c_str()), "");
    EXPECT_EQ(ScriptFile::find(p), nullptr);
    TokenPackage::ParseOnlyClassEx(root().c_str(), true);
    EXPECT_EQ(ScriptFile::find(p), nullptr);
    EXPECT_TRUE(nothingRegistered());

    // Not registered, so a later load reads the file again.
    write("a/F.as", "package a { public class F {} }");
    EXPECT_EQ(ScriptFile::LoadFile(p.c_str()), "package a { public class F {} }");
    EXPECT_NE(ScriptFile::find(p), nullptr);
}

TEST_F(PrescanTest, FolderScanTakesJasFilesFirstThenAsFilesInNameOrder) {
    write("b/A.as", "package b { public class A {} }");
    write("a/A.as", "package a { public class A {} }");
    write("z/A.jas", "package z { public class A {} }");
    write("c/d/A.jas", "package c.d { public class A {} }");
    write("a/A.txt", "package t { public class A {} }");
    write("a/A.asx", "package u { public class A {} }");
    // The files were written out of order, so the order in the result comes from the scan. Names
    // append to one string: c.d.A and z.A from the .jas files, then a.A and b.A. The .txt and .asx
    // files are not even loaded, as the count of 4 shows.
    TokenPackage::ParseOnlyClassEx((root() + "/").c_str(), true);
    EXPECT_EQ(TokenClass::_onlyClassNameMap_().at("A"), ";c.d.A;;z.A;;a.A;;b.A;");
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.size(), 4u);
    EXPECT_EQ(ScriptFile::LoadedFileMap.size(), 4u);
    for (const char* top : {"a", "b", "c", "z"}) EXPECT_EQ(TokenClass::_MiniClassMap_().count(top), 1u) << top;
}

TEST_F(PrescanTest, EachFileAndFolderIsScannedOnce) {
    write("a/A.as", "package a { public class A {} }");
    write("a/b/B.as", "package a.b { public class B {} }");
    TokenPackage::ParseOnlyClassEx(root().c_str(), true);
    ASSERT_TRUE(has(ScriptFile::GlobalClassWidthFileMap, "a.A"));
    // These two maps are emptied so that any new registration would show. _onlyClassNameMap_ keeps
    // its entry, and a second scan would append another ";a.A;" to it.
    ScriptFile::GlobalClassWidthFileMap.clear();
    TokenClass::_classMap_().clear();

    TokenPackage::ParseOnlyClassEx(root().c_str(), true);
    TokenPackage::ParseOnlyClassEx((root() + "/a/A.as").c_str(), false);
    TokenPackage::ParsePackageAllFileForClass(root().c_str(), "a");
    TokenPackage::ParsePackageAllFileForClass(root().c_str(), "");
    // A scanned file stays scanned under any spelling of its path.
    std::string backslashed = root() + "/a/A.as";
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    std::string text = "package a { public class A {} }";
    // The text is handed over directly, so no file load can stop the scan. The path alone must be
    // recognised as the one already scanned, although its separators differ.
    TokenPackage::ParseOnlyClass(backslashed.c_str(), text);
    EXPECT_TRUE(ScriptFile::GlobalClassWidthFileMap.empty());
    EXPECT_TRUE(TokenClass::_classMap_().empty());
    EXPECT_EQ(TokenClass::_onlyClassNameMap_().at("A"), ";a.A;");
}

TEST_F(PrescanTest, PackageFolderScanCoversThePackageAndItsSubfolders) {
    write("a/b/C.as", "package a.b { public class C {} }");
    write("a/b/sub/D.jas", "package a.b.sub { public class D {} }");
    write("a/E.as", "package a { public class E {} }");
    write("F.as", "package { public class F {} }");
    // Package a.b maps to the folder a/b under the root, with its subfolders; a/E.as lies one
    // level up and is not touched.
    TokenPackage::ParsePackageAllFileForClass(root().c_str(), "a.b");
    EXPECT_TRUE(classKnown("a.b.C"));
    EXPECT_TRUE(classKnown("a.b.sub.D"));
    EXPECT_FALSE(classKnown("a.E"));
    EXPECT_FALSE(classKnown("F"));

    // A root spelled with a backslash names the same folder; the unnamed
    // package covers the whole root.
    TokenPackage::ParsePackageAllFileForClass((root() + "\\").c_str(), "a.b");
    EXPECT_FALSE(classKnown("a.E"));
    // The empty name stands for the root folder. Having scanned a/b already does not hold back
    // this wider scan, which still picks up a/E.as and F.as.
    TokenPackage::ParsePackageAllFileForClass(root().c_str(), "");
    EXPECT_TRUE(classKnown("a.E"));
    EXPECT_TRUE(classKnown("F"));
}

// A folder scanned while files are being pretreated must not undo what
// pretreatment registered.
TEST_F(PrescanTest, LateScanKeepsPretreatedDeclarations) {
    TokenClass* cls = new TokenClass(TOKEN_CLASS, "class", 0, 0, nullptr);
    TokenPackage* pkg = new TokenPackage(TOKEN_PACKAGE, "", 0, 0, nullptr);
    ScriptFile* owner = new ScriptFile("/elsewhere/B.as", "");
    TokenClass::_classMap_()["a.B"] = cls;
    ScriptFile::GlobalClassWidthFileMap["a.B"] = owner;
    ScriptFile::GlobalFunctionWidthFileMap["a.f"] = pkg;
    // 3 differs from the 1 a scan writes for a new package, so an overwrite would show. In the
    // same way the class has a token where a scan puts null, and its file entry points at another
    // path.
    TokenClass::_MiniClassMap_()["a"] = 3;

    write("a/B.as", "package a { public class B {} }");
    write("a/f.as", "package a { public function f():void {} }");
    TokenPackage::ParsePackageAllFileForClass(root().c_str(), "a");
    EXPECT_EQ(TokenClass::_classMap_().at("a.B"), cls);
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.at("a.B"), owner);
    EXPECT_EQ(ScriptFile::GlobalFunctionWidthFileMap.at("a.f"), pkg);
    EXPECT_EQ(TokenClass::_MiniClassMap_().at("a"), 3);
    // The list of names still grows: the scan adds what is absent and leaves what is present.
    EXPECT_EQ(TokenClass::_onlyClassNameMap_().at("B"), ";a.B;");
}

TEST_F(PrescanTest, FunctionExpressionsAndBracketsAreNoNames) {
    // In "function(e" the word after the keyword is "(", which is no name. The expression does not
    // use up the file's one function entry either, so named is still found.
    scan("a/h.as",
         "package a {\n"
         "\tvar handler:Function = function(e:*):void {};\n"
         "\tpublic function named():void {}\n"
         "}\n");
    EXPECT_EQ(ScriptFile::GlobalFunctionWidthFileMap.size(), 1u);
    EXPECT_TRUE(has(ScriptFile::GlobalFunctionWidthFileMap, "a.named"));

    buildState().reset();
    scan("odd.as", "package { import ( class { namespace } = 1 }");
    EXPECT_TRUE(TokenClass::_classMap_().empty());
    EXPECT_TRUE(ScriptFile::GlobalClassWidthFileMap.empty());
    EXPECT_TRUE(TokenClass::NameSpaceMap.empty());
}

// Random keyword soup: nothing may crash, and the words keep their shape.
TEST_F(PrescanTest, GarbageInputIsHandled) {
    // Pieces that open or close strings, comments and blocks meet in any order, and the two parts
    // of a three-byte character can come apart, which gives invalid UTF-8.
    const char* pieces[] = {"package", "class", "interface", "import", "namespace", "function", "=", "{", "}",
                            "(", ")", "\"", "'", "/*", "*/", "//", "\n", " ", ";", "a.b", "\\", "\xE4\xB8",
                            "\xAD", "\x01", "/", "*", "x", "/*[IF-FLASH]*/"};
    // The standard defines this generator's output, so the fixed seed gives the same texts in each
    // run and a failing round can be repeated.
    std::mt19937 rng(12345);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int n = static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i) text += pieces[rng() % (sizeof(pieces) / sizeof(pieces[0]))];
        for (const std::string& w : words(text)) {
            ASSERT_FALSE(w.empty());
            ASSERT_EQ(w.find_first_of(" \t\r\n;\"'"), std::string::npos) << w;
            if (w.find_first_of("(){}") != std::string::npos) {
                ASSERT_EQ(w.size(), 1u) << w;
            }
            ASSERT_EQ(w.find("//"), std::string::npos) << w;
            ASSERT_EQ(w.find("/*"), std::string::npos) << w;
            ASSERT_LT(static_cast<unsigned char>(w[0]), 0x80u) << w;
        }
        std::string copy = text;
        // Each round has its own path, as one already scanned would be skipped. Both calls get a
        // separate copy of the text, and surviving them is the whole check, so no result is
        // compared.
        TokenPackage::ParseOnlyClass(("/garbage/" + std::to_string(round) + ".as").c_str(), copy);
        std::string loaded = text;
        ScriptFile::thisFileUse(loaded);
    }
}
