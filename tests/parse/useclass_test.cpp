#include <gtest/gtest.h>

#include <string>

#include "UseClass.h"
#include "support/as3.h"

namespace {

// One source file as pretreatment leaves it: its record, its root and its
// package token.
struct File {
    ScriptFile* record;
    Parse* root;
    TokenPackage* package;
};

File makeFile(const std::string& path) {
    File f;
    f.record = ScriptFile::find(path);
    if (!f.record) {
        f.record = new ScriptFile(path.c_str(), "");
        ScriptFile::LoadedFileMap[path] = f.record;
    }
    f.root = new Parse(nullptr, "", path.c_str());
    f.package = new TokenPackage(TOKEN_PACKAGE, "", 0, 0, nullptr);
    f.root->push(f.package);
    return f;
}

// A pretreated class of file f.
TokenClass* makeClass(File& f, const std::string& fullName, const std::string& miniName) {
    TokenClass* k = new TokenClass(TOKEN_CLASS, "class", 0, 0, nullptr);
    f.root->push(k);
    k->fullName = fullName;
    k->miniName = miniName;
    k->shortName = fullName.substr(fullName.rfind('.') + 1);
    TokenClass::_classMap_()[fullName] = k;
    return k;
}

using ClassUseTest = as3::FreshRegistries;

}  // namespace

TEST_F(ClassUseTest, RecordsAKnownClassUnderItsMiniName) {
    __ISRELEASE__ = false;
    File user = makeFile("/p/u/User.as");
    File lib = makeFile("/p/a/B.as");
    makeClass(lib, "a.B", "B$1");

    user.package->hasUseThisClass("a.B");
    user.package->hasUseThisClass("a.B");
    ASSERT_EQ(user.record->usedClasses.size(), 1u);
    UseCLass* use = user.record->usedClasses.at("B$1");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->name, "a.B");
    EXPECT_EQ(use->file, lib.record);
    // Debug and normal builds follow no file dependencies.
    EXPECT_TRUE(user.record->usedFiles.empty());
    EXPECT_TRUE(user.package->importMap.empty());

    // A class whose file has no record is used with a null file.
    TokenClass* loose = new TokenClass(TOKEN_CLASS, "class", 0, 0, nullptr);
    loose->fullName = "c.Loose";
    loose->miniName = "Loose";
    TokenClass::_classMap_()["c.Loose"] = loose;
    user.package->hasUseThisClass("c.Loose");
    ASSERT_EQ(user.record->usedClasses.count("Loose"), 1u);
    EXPECT_EQ(user.record->usedClasses.at("Loose")->file, nullptr);
}

TEST_F(ClassUseTest, ClassesThatNeedNoImportAreNotRecordedButStillReached) {
    struct Case {
        const char* full;
        const char* mini;
        bool recorded;
    } cases[] = {
        {"quor.Quor", "Quor", false},
        {"a.b.Dotted", "a.b.Dotted", false},  // written by its full name
        {"Plain", "Plain", true},             // the unnamed package: no point
        {"a.Short", "Short", true},
    };
    for (bool release : {false, true}) {
        for (const Case& c : cases) {
            buildState().reset();
            __ISRELEASE__ = release;
            File user = makeFile("/p/User.as");
            File lib = makeFile(std::string("/p/lib/") + c.full + ".as");
            makeClass(lib, c.full, c.mini);
            user.package->hasUseThisClass(c.full);
            EXPECT_EQ(user.record->usedClasses.count(c.mini), c.recorded ? 1u : 0u) << c.full;
            EXPECT_EQ(user.record->usedClasses.size(), c.recorded ? 1u : 0u) << c.full;
            EXPECT_EQ(user.record->usedFiles.size(), release ? 1u : 0u) << c.full;
            if (release) {
                EXPECT_EQ(user.record->usedFiles.count(lib.record->path), 1u) << c.full;
            }
        }
    }
}

// The fixture: a file of package p that uses x.B by its full name while its
// own package has a class B. The release build must resolve B exactly as the
// debug build does, so the use adds no import row.
TEST_F(ClassUseTest, ReleaseUseAddsTheDependencyButNoImportRow) {
    __ISRELEASE__ = true;
    File user = makeFile("/p/p/User.as");
    File own = makeFile("/p/p/B.as");
    File other = makeFile("/p/x/B.as");
    makeClass(own, "p.B", "B");
    makeClass(other, "x.B", "B$1");

    user.package->hasUseThisClass("x.B");
    EXPECT_TRUE(user.package->importMap.empty());
    EXPECT_EQ(user.record->usedFiles.size(), 1u);
    EXPECT_EQ(user.record->usedFiles.at("/p/x/B.as"), other.record);
    EXPECT_EQ(user.record->usedClasses.at("B$1")->name, "x.B");

    // A row the source wrote stays as it is.
    user.package->importMap["B"] = "p.B";
    user.package->hasUseThisClass("x.B");
    EXPECT_EQ(user.package->importMap.size(), 1u);
    EXPECT_EQ(user.package->importMap.at("B"), "p.B");

    user.package->checkUseClassAndFile(user.record);
    EXPECT_EQ(user.record->usedFiles.size(), 1u);
}

TEST_F(ClassUseTest, PrescannedClassesBecomeDependenciesOnlyInRelease) {
    const support::TempDir tmp("vellox_classuse");
    const std::filesystem::path dir = tmp.path();
    const std::string libPath = tmp.write("a/B.as", "package a {\n\tpublic class B {}\n}\n").string();
    TokenPackage::ParseOnlyClassEx(dir.string().c_str(), true);
    ScriptFile* lib = ScriptFile::find(libPath);
    ASSERT_NE(lib, nullptr);
    ASSERT_EQ(TokenClass::GetTokenClass("a.B"), nullptr);  // known by name only

    File user = makeFile((dir / "User.as").string());
    __ISRELEASE__ = false;
    user.package->hasUseThisClass("a.B");
    EXPECT_TRUE(user.record->usedFiles.empty());
    EXPECT_TRUE(user.record->usedClasses.empty());

    __ISRELEASE__ = true;
    user.package->hasUseThisClass("a.B");
    user.package->hasUseThisClass("a.Unknown");
    EXPECT_TRUE(user.record->usedClasses.empty());
    ASSERT_EQ(user.record->usedFiles.size(), 1u);
    EXPECT_EQ(user.record->usedFiles.at(libPath), lib);
    EXPECT_TRUE(user.package->importMap.empty());
    // Only the pre-scan's rows: the lookup added no key.
    EXPECT_EQ(ScriptFile::GlobalClassWidthFileMap.size(), 1u);
    EXPECT_EQ(TokenClass::_classMap_().size(), 1u);
}

TEST_F(ClassUseTest, ThePassFrameworkHookRecordsAndBadInputIsIgnored) {
    __ISRELEASE__ = true;
    File user = makeFile("/p/User.as");
    File lib = makeFile("/p/a/B.as");
    makeClass(lib, "a.B", "B");
    ASSERT_NE(Token::RecordClassUse, nullptr);
    Token::RecordClassUse(user.package, "a.B");
    EXPECT_EQ(user.record->usedClasses.count("B"), 1u);
    EXPECT_EQ(user.record->usedFiles.count("/p/a/B.as"), 1u);

    Token::RecordClassUse(nullptr, "a.B");
    user.package->hasUseThisClass(nullptr);
    // A package token outside any file records nothing anywhere.
    TokenPackage* stray = new TokenPackage(TOKEN_PACKAGE, "", 0, 0, nullptr);
    stray->hasUseThisClass("a.B");
    EXPECT_EQ(user.record->usedClasses.size(), 1u);
    EXPECT_EQ(lib.record->usedClasses.size(), 0u);
}
