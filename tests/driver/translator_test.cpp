// The translator: loading, queueing, parsing each file once, translating.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Corvel.h"
#include "support/as3.h"

namespace {

const char kClassA[] = "package a\n{\n\tpublic class A\n\t{\n\t\tpublic function A()\n\t\t{\n\t\t\tvar n = 1;\n\t\t}\n\t}\n}\n";

class CorvelTest : public as3::SourceFiles {
protected:
    CorvelTest() : SourceFiles("vellox_corvel") {}
    void SetUp() override {
        SourceFiles::SetUp();
        __ISRELEASE__ = false;
    }
};

// Polynomial hash with factor 131: "ab" gives 97 * 131 + 98 = 12805. The sum wraps modulo 2^32 and
// the top bit is cleared once at the end. Bytes are read as unsigned, so 0xC8 counts as 200, which
// the tie further down depends on.
uint32_t bkdr(const std::string& s) {
    uint32_t h = 0;
    for (unsigned char c : s) h = h * 131u + c;
    return h & 0x7FFFFFFFu;
}

}  // namespace

TEST_F(CorvelTest, LoadingRegistersOneFileWhateverItsSlashes) {
    const std::string p = write("a/A.as", kClassA);
    std::string back = p;
    std::replace(back.begin(), back.end(), '/', '\\');
    // The backslash path is loaded first, so the lookup by forward slashes at the end shows that
    // the key is normalised, and a size of one shows that the second load added no entry.
    EXPECT_EQ(ScriptFile::LoadFile(back.c_str()), kClassA);
    EXPECT_EQ(ScriptFile::LoadFile(p.c_str()), kClassA);
    EXPECT_EQ(ScriptFile::LoadedFileMap.size(), 1u);
    ASSERT_NE(ScriptFile::find(p), nullptr);
}

TEST_F(CorvelTest, FlashOnlyFileIsNeverRegisteredNorParsed) {
    const std::string p = write("F.as", "/*[IF-FLASH]*/\npackage\n{\n\tpublic class F {}\n}\n");
    EXPECT_EQ(ScriptFile::LoadFile(p.c_str()), "");
    EXPECT_EQ(ScriptFile::find(p), nullptr);
    // The direct load above registers nothing; this part sends the same path through the queue,
    // and the second lookup shows that this way registers nothing either.
    Corvel c;
    c.addFile(p.c_str());
    c.withFiles(c.fileList);
    EXPECT_TRUE(c.parseList.empty());
    EXPECT_EQ(ScriptFile::find(p), nullptr);
}

TEST_F(CorvelTest, FolderIsQueuedByDescendingHashWithTiesByPath) {
    write("src/a/A.as", kClassA);
    write("src/b.jas", "package {}\n");
    write("src/c.as", "package {}\n");
    write("src/notes.txt", "package {}\n");
    write("src/skip/S.as", "package {}\n");
    // "a\xC8" and "bE" have the same hash: 97 * 131 + 200 == 98 * 131 + 69.
    const std::string tieLow = write("src/Qa\xC8Z.as", "package {}\n");
    const std::string tieHigh = write("src/QbEZ.as", "package {}\n");
    // The names differ in two adjacent bytes that both add up to 12907, and what stands before and
    // after them is the same, so the hashes agree for the whole path and for the part below src/.
    ASSERT_EQ(bkdr(tieLow), bkdr(tieHigh));
    ASSERT_EQ(bkdr(tieLow.substr(pathOf("src/").size())), bkdr(tieHigh.substr(pathOf("src/").size())));
    _ompilerOptions_.excludePaths = {pathOf("src/skip/")};

    Corvel c;
    c.addPath(pathOf("src").c_str());

    std::vector<std::string> expected = {pathOf("src/a/A.as"), pathOf("src/b.jas"), pathOf("src/c.as"), tieLow,
                                         tieHigh};
    // Keys hash the path below the listed folder.
    const size_t base = pathOf("src/").size();
    auto key = [base](const std::string& x) { return bkdr(x.substr(base)); };
    // Larger keys come first; equal keys fall back to the path in ascending byte order, where 'a'
    // before 'b' puts tieLow ahead.
    std::sort(expected.begin(), expected.end(), [&key](const std::string& x, const std::string& y) {
        return key(x) != key(y) ? key(x) > key(y) : x < y;
    });
    EXPECT_EQ(c.fileList, expected);
    const auto low = std::find(c.fileList.begin(), c.fileList.end(), tieLow);
    const auto high = std::find(c.fileList.begin(), c.fileList.end(), tieHigh);
    EXPECT_EQ(high - low, 1);
}

TEST_F(CorvelTest, ExcludedAndHelperFilesAreLoadedAndScannedButNotParsed) {
    const std::string kept = write("src/a/A.as", kClassA);
    const std::string helper = write("src/__js__.as", "package\n{\n\tpublic class Helper {}\n}\n");
    const std::string excluded = write("lib/b/B.as", "package b\n{\n\tpublic class B {}\n}\n");
    _ompilerOptions_.excludePaths = {pathOf("lib/")};

    Corvel c;
    c.addPath(pathOf("src").c_str());
    c.addFile(excluded.c_str());  // a single file is queued even when excluded
    EXPECT_EQ(c.fileList.size(), 3u);
    c.withFiles(c.fileList);

    // Three entries are queued and one is parsed. For the excluded file hasPackage shows that the
    // scan ran, while isLoaded stays false because parsing was skipped.
    ASSERT_EQ(c.parseList.size(), 1u);
    EXPECT_EQ(c.parseList[0]->path, kept);
    ScriptFile* b = ScriptFile::find(excluded);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->hasPackage);
    EXPECT_FALSE(b->isLoaded);
    ScriptFile* h = ScriptFile::find(helper);
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->isLoaded);
}

TEST_F(CorvelTest, EachRegisteredFileWithAPackageIsParsedOnce) {
    const std::string good = write("a/A.as", kClassA);
    const std::string noPackage = write("plain.as", "var x = 1;\n");
    const std::string empty = write("empty.as", "");
    const std::string missing = pathOf("missing.as");
    const std::string helper = write("a/__JS__.as", "package a\n{\n\tpublic class H {}\n}\n");
    ScriptFile::LoadFile(helper.c_str());
    // Set by hand, so that the refusal of this file below cannot come from a missing package flag.
    ScriptFile::find(helper)->hasPackage = true;
    Corvel c;
    c.fileList = {good, noPackage, empty, missing};
    c.withFiles(c.fileList);
    ASSERT_EQ(c.parseList.size(), 1u);
    EXPECT_TRUE(ScriptFile::find(good)->isLoaded);

    std::string back = good;
    std::replace(back.begin(), back.end(), '/', '\\');
    struct Case {
        std::string path;
        const char* why;
    } cases[] = {
        {back, "already parsed"},
        {noPackage, "no package"},
        {empty, "empty text"},
        {missing, "missing file"},
        {pathOf("never/registered.as"), "not registered"},
        {helper, "helper file"},
    };
    // A refused call returns false and leaves parseList as it was, so its size is still one after
    // the whole table.
    for (const Case& k : cases) EXPECT_FALSE(c.withFile(k.path.c_str())) << k.why;
    EXPECT_EQ(c.parseList.size(), 1u);
}

TEST_F(CorvelTest, QueueEntriesAreNormalisedAndTranslatedWithCrLf) {
    const std::string p = write("a/A.as", kClassA);
    std::string back = p;
    std::replace(back.begin(), back.end(), '/', '\\');
    Corvel c;
    c.addFile(back.c_str());
    EXPECT_EQ(c.fileList[0], back);  // queued unchanged
    // withFiles is given the member list itself and writes the normalised path back into it, so
    // the same entry reads with forward slashes afterwards.
    c.withFiles(c.fileList);
    EXPECT_EQ(c.fileList[0], p);
    c.allToJs();

    const std::string& js = ScriptFile::find(p)->scriptDec;
    ASSERT_FALSE(js.empty());
    EXPECT_NE(js.find("\r\n"), std::string::npos);
    // Visits each line feed in turn; the test of i > 0 comes first, since a line feed at the start
    // has no byte before it to read.
    for (size_t i = js.find('\n'); i != std::string::npos; i = js.find('\n', i + 1))
        ASSERT_TRUE(i > 0 && js[i - 1] == '\r') << "bare line feed at " << i;
    // Text converted twice would turn "\r\n" into "\r\r\n", which the loop above accepts.
    EXPECT_EQ(js.find("\r\r"), std::string::npos);
    EXPECT_EQ(c.parseList[0]->jsText, js);
}

TEST_F(CorvelTest, FlashOnlyRootTranslatesToNothing) {
    Parse* root = new Parse(nullptr, "/*[IF-FLASH]*/\npackage\n{\n\tpublic class F {}\n}\n", pathOf("F.as").c_str());
    ASSERT_TRUE(root->flashOnly);
    // Seeded so that an empty result proves toJavaScript cleared the text and did not merely leave
    // it unset.
    root->jsText = "stale";
    root->toJavaScript();
    EXPECT_EQ(root->jsText, "");
}
