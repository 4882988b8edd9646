// The package token: binding to its file, the source root, the package body
// and the import lines of the declaration stub.
#include <gtest/gtest.h>

#include <string>

#include "support/as3.h"

namespace {

class PkgTest : public as3::SourceFiles {
protected:
    PkgTest() : SourceFiles("vellox_pkg") {}
};

using as3::translate;

}  // namespace

TEST_F(PkgTest, BindsTheFileRegistersThePackageAndAdoptsTheBody) {
    write("src/a/b/Other.as", "package a.b { public class Other {} }");
    Parse* p = parse("src/a/b/C.as", "package a.b {\n import x.Y;\n public class C {}\n}\nclass Inner {}\n");

    TokenPackage* pkg = p->package;
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(pkg->packageName, "a.b");
    EXPECT_EQ(pkg->value, "a.b");
    EXPECT_EQ(pkg->parse, p);
    EXPECT_EQ(p->scriptFile->packageToken, pkg);
    EXPECT_EQ(p->sourceRoot, pathOf("src"));
    EXPECT_EQ(TokenPackage::GetPakageMap().at("a.b"), pkg);
    EXPECT_EQ(TokenPackage::GetConversionTable().at("a.b"), "a.b");
    // The package folder was scanned: its other file's class is known.
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.count("a.b.Other"), 1u);

    // The root keeps the package token and what follows the body; the name
    // and the block are gone from it.
    ASSERT_GE(p->childs.size(), 3u);
    EXPECT_EQ(p->childs[0], pkg);
    EXPECT_EQ(p->childs[1], nullptr);
    EXPECT_EQ(p->childs[2], nullptr);
    bool classAfterBody = false;
    for (size_t i = 3; i < p->childs.size(); ++i)
        if (p->childs[i] && p->childs[i]->type == TOKEN_CLASS) classAfterBody = true;
    EXPECT_TRUE(classAfterBody);

    // The body's tokens are the package's children now, in order.
    ASSERT_FALSE(pkg->childs.empty());
    EXPECT_EQ(pkg->childs[0]->type, TOKEN_IMPORT);
    bool classInBody = false;
    for (size_t i = 0; i < pkg->childs.size(); ++i) {
        Token* c = pkg->childs[i];
        if (!c) continue;
        EXPECT_EQ(c->parent, pkg);
        EXPECT_EQ(c->index, static_cast<int>(i));
        if (c->type == TOKEN_CLASS) classInBody = true;
    }
    EXPECT_TRUE(classInBody);
}

// folder of the file and its package name -> source root.
TEST_F(PkgTest, SourceRootIsTheFolderWithoutThePackagePath) {
    struct Case {
        const char* path;
        const char* package;
        const char* root;
    };
    const Case cases[] = {
        {"/p/src/a/b/C.as", "a.b", "/p/src"},
        {"/p/src/com/game/util/Foo.as", "com.game.util", "/p/src"},
        {"/x/Foo.as", "com.game.util", "/x"},  // folder shorter than the package path
        {"/p/src/b/C.as", "a.b", "/p/src/b"},  // only the last part matches
        {"/p/xa/b/C.as", "a.b", "/p/xa/b"},    // match not on a folder boundary
        {"/p/src/A/B/C.as", "a.b", "/p/src"},  // letter case aside
        {"/a/b/C.as", "a.b", "/"},
        {"a/b/C.as", "a.b", "."},
        {"C.as", "a.b", "."},
        {"/p/src/C.as", "", "/p/src"},
    };
    testing::internal::CaptureStdout();  // relative roots are reported against the working folder
    for (const Case& c : cases) {
        const std::string text = std::string("package ") + c.package + " {}";
        Parse* p = new Parse(nullptr, text.c_str(), c.path);
        ASSERT_NE(p->package, nullptr) << c.path;
        EXPECT_EQ(p->package->packageName, c.package) << c.path;
        EXPECT_EQ(p->sourceRoot, c.root) << c.path << " " << c.package;
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(PkgTest, UnnamedPackageScansItsWholeFolder) {
    write("deep/er/D.as", "package deep.er { public class D {} }");
    Parse* p = parse("Top.as", "package {\n public class Top {}\n}\n");
    ASSERT_NE(p->package, nullptr);
    EXPECT_EQ(p->package->packageName, "");
    EXPECT_EQ(p->sourceRoot, dir_.string());
    EXPECT_EQ(TokenPackage::GetPakageMap().at(""), p->package);
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.count("deep.er.D"), 1u);
}

TEST_F(PkgTest, FirstPackageTokenOfAPackageIsTheRegisteredOne) {
    Parse* first = parse("src/a/A.as", "package a { public class A {} }");
    Parse* second = parse("src/a/B.as", "package a { public class B {} }");
    ASSERT_NE(first->package, nullptr);
    ASSERT_NE(second->package, nullptr);
    EXPECT_NE(first->package, second->package);
    EXPECT_EQ(TokenPackage::GetPakageMap().at("a"), first->package);
}

// Without braces the package adopts nothing, and above all not the body of
// the class that follows it.
TEST_F(PkgTest, PackageWithoutBlockAdoptsNothing) {
    Parse* p = parse("src/a/E.as", "package a\npublic class E { var v = 1; }\n");
    TokenPackage* pkg = p->package;
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(pkg->packageName, "a");
    EXPECT_TRUE(pkg->childs.empty());
    // The body went to the class.
    Token* body = nullptr;
    for (Token* c : p->childs)
        if (c && c->type == TOKEN_CLASS)
            for (Token* k : c->childs)
                if (k && k->type == TOKEN_BLOCK) body = k;
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->childs.empty());
}

TEST_F(PkgTest, XmlLiteralRecordsTheXmlClass) {
    __ISRELEASE__ = true;
    ScriptFile* xmlFile = new ScriptFile("/lib/oskel/xml/XMLElement.as", "");
    ScriptFile::GlobalClassWidthFileMap["oskel.xml.XMLElement"] = xmlFile;
    Parse* p = parse("src/a/X.as", "package a {\n public class X { var d = <a b=\"1\"/>; }\n}\n");
    ASSERT_TRUE(p->usesXml);
    EXPECT_EQ(p->scriptFile->usedFiles.count(xmlFile->path), 1u);

    Parse* plain = parse("src/a/Y.as", "package a {\n public class Y {}\n}\n");
    EXPECT_EQ(plain->scriptFile->usedFiles.count(xmlFile->path), 0u);
}

TEST_F(PkgTest, TranslationWritesNoPackageWrapperAndDropsClassMetadata) {
    Parse* p = parse("src/a/b/M.as",
                     "package a.b {\n import x.Y;\n trace(\"body\");\n [Event(name=\"go\", type=\"x.Y\")]\n"
                     " [Bindable]\n public class M {}\n}\n");
    const std::string js = translate(p);
    EXPECT_NE(js.find("console.log(\"body\")"), std::string::npos) << js;
    for (const char* absent : {"package", "import", "x.Y", "Event", "Bindable", "["})
        EXPECT_EQ(js.find(absent), std::string::npos) << absent << " in: " << js;
    // The package name appears only in the class's own text.
    EXPECT_EQ(js.substr(0, js.find("//class")).find("a.b"), std::string::npos) << js;
    // No opening brace of the package before its body.
    EXPECT_EQ(js.substr(0, js.find("console.log")).find('{'), std::string::npos) << js;
}

TEST_F(PkgTest, ImportLinesSkipIntAndFollowNameOrder) {
    TokenPackage pkg(TOKEN_PACKAGE, "", 0, 0, nullptr);
    EXPECT_EQ(pkg.importToAs3Script(), "");
    pkg.importMap["B"] = "a.B";
    pkg.importMap["int"] = "int";
    EXPECT_EQ(pkg.importToAs3Script(), "import a.B;\r\n");
    pkg.importMap["Z"] = "c.Z";
    pkg.importMap["A"] = "z.A";
    pkg.wildcardPackages["q"] = ".";
    EXPECT_EQ(pkg.importToAs3Script(), "import z.A;\r\nimport a.B;\r\nimport c.Z;\r\n");
}

// Every prefix of a package fixture, and some broken declarations, parse and
// translate without a crash.
TEST_F(PkgTest, BrokenDeclarationsAreHandled) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const std::string fixture =
        "package a.b {\n import flash.display.*;\n import c.D;\n [Meta(x=1)]\n public class C {\n"
        "  public function f():void { trace(1); }\n }\n}\nclass Inner {}\n";
    for (size_t k = 0; k <= fixture.size(); ++k) {
        Parse* p = new Parse(nullptr, fixture.substr(0, k).c_str(), pathOf("src/a/b/C.as").c_str());
        translate(p);
    }
    for (const char* text : {"package", "package {", "package a.b", "package ; {}", "package a.b c.d {}",
                             "package { package x {} }", "{ package }", "package a.b { import }"}) {
        Parse* p = new Parse(nullptr, text, pathOf("src/a/b/C.as").c_str());
        translate(p);
    }
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
}
