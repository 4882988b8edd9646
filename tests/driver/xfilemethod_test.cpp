#include "xfilemethod.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <boost/filesystem.hpp>

#include "support/support.h"

namespace fs = boost::filesystem;
using namespace xfilemethod;

namespace {

// A fresh folder under the system temp folder; restores the working folder.
class XFileTemp : public testing::Test {
protected:
    void SetUp() override { savedCwd_ = fs::current_path(); }
    void TearDown() override { fs::current_path(savedCwd_); }
    std::string write(const std::string& rel, const std::string& content = "x") {
        return tmp_.write(rel, content).string();
    }
    void mkdir(const std::string& rel) { fs::create_directories(root + "/" + rel); }
    void chdir(const std::string& path) { fs::current_path(path); }

private:
    support::TempDir tmp_{"vellox-xfile"};
    fs::path savedCwd_;

protected:
    const std::string root = tmp_.path().string();
};

std::string actualCwd() {
    std::vector<char> buf(8192);
    return getcwd(buf.data(), buf.size()) ? std::string(buf.data()) : std::string();
}

}  // namespace

TEST(XFilePath, NormalisesAbsolutePaths) {
    struct Case {
        const char* path;
        bool toFolder;
        const char* want;
    } cases[] = {
        {"file:///Users/a/x.as", false, "/Users/a/x.as"},
        {"file:///D:/a", false, "D:/a"},
        {"file:///a", false, "/a"},
        {"/a//b/./c/../d.as", true, "/a/b/"},
        {"/a//b/./c/../d.as", false, "/a/b/d.as"},
        {"/a/b/c", true, "/a/b/c"},
        {"/a/b/c/", true, "/a/b/c/"},
        {"/../x", false, "/../x"},
        {"/a/b/../../c", false, "/c"},
        {"/a/b/..", false, "/a"},
        {"/a/../../x", false, "/../x"},
        {"C:\\src\\..\\lib\\A.as", false, "C:/lib/A.as"},
        {"D:/../x", false, "D:/../x"},
        // points inside names are not path steps
        {"/a/x../b", false, "/a/x../b"},
        {"/a/x./b", false, "/a/x./b"},
        {"/a/b..c/../d", false, "/a/d"},
        {"/a/.../b", false, "/a/.../b"},
    };
    testing::internal::CaptureStdout();
    for (const Case& c : cases) EXPECT_EQ(getFile_Path(c.path, c.toFolder), c.want) << c.path;
    EXPECT_EQ(getFile_Path(nullptr, false), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // absolute paths print nothing
}

TEST_F(XFileTemp, PathRelativeToWorkingFolder) {
    chdir(root);
    const std::string cwd = actualCwd();
    struct Case {
        const char* path;
        std::string want;
    } cases[] = {
        {"src/A.as", cwd + "/src/A.as"},
        {"./src/../B.as", cwd + "/B.as"},
        {"x", cwd + "/"},  // shorter than two characters: the working folder
        {"", cwd + "/"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(getFile_Path(c.path, false), c.want) << c.path;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "cwd:" + cwd + "\n");
    }
}

TEST_F(XFileTemp, PathRelativeToLongWorkingFolder) {
    std::string deep;
    for (int i = 0; i < 12; ++i) deep += "/" + std::string(120, 'd');
    mkdir(deep.substr(1));
    chdir(root + deep);
    const std::string cwd = actualCwd();
    ASSERT_GT(cwd.size(), 1024u);
    testing::internal::CaptureStdout();
    EXPECT_EQ(getFile_Path("A.as", false), cwd + "/A.as");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "cwd:" + cwd + "\n");
}

TEST(XFilePath, AdjustFilename) {
    struct Case {
        const char* in;
        const char* want;
    } cases[] = {
        {"a\\b\\c", "a/b/c"},
        {"a//b", "a/b"},
        {"a///b", "a/b"},
        {"./a", "a"},
        {"a/./b", "a/b"},
        {"a/././b", "a/b"},
        {"a/.//b", "a/b"},
        {".\\a", "a"},
        {"../a", "../a"},
        {"a/../b", "a/../b"},
        {"x./y", "x./y"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::vector<char> buf(c.in, c.in + std::strlen(c.in) + 1);
        EXPECT_EQ(adjustfilename(buf.data()), buf.data());
        EXPECT_STREQ(buf.data(), c.want) << c.in;
        std::string s = c.in;
        EXPECT_EQ(adjustfilename(s), c.want) << c.in;
    }
    EXPECT_EQ(adjustfilename(static_cast<char*>(nullptr)), nullptr);
}

TEST(XFilePath, FolderPartAndMatching) {
    struct Folder {
        const char* path;
        const char* want;
    } folders[] = {
        {"/a/b/prog", "/a/b/"}, {"/a/b/", "/a/b/"}, {"/prog", "/prog"}, {"prog", "prog"},
        {"a\\b", "a\\"},        {"a", "a"},         {"", ""},
    };
    for (const Folder& c : folders) EXPECT_EQ(getFilePath(c.path), c.want) << c.path;
    EXPECT_EQ(getFilePath(nullptr), "");

    struct Match {
        const char* prefix;
        const char* name;
        const char* suffix;
        bool want;
    } matches[] = {
        {"/p/", "/p/A.as", ".as", true},  {"/p/", "/p/A.jas", ".as", false},
        {"/p/", "/p/A.as.bak", ".as", false}, {"/q/", "/p/A.as", ".as", false},
        {"/p/", "/p/", "", true},         {"/p/A.as/", "/p/A.as", ".as", false},
        {"", ".as", ".as", true},
    };
    for (const Match& c : matches) EXPECT_EQ(dirMatching(c.prefix, c.name, c.suffix), c.want) << c.name;
}

TEST_F(XFileTemp, DirListsSortedRecursively) {
    // Created out of order; the listing must not depend on it.
    for (const char* f : {"z.as", "m/x.as", "b.as", "n.jas", "m/y.as.bak", "B.as", "a.as", "c.txt",
                          "q.as/r.as", "m/deep/w.as", "x.jas"})
        write(f);
    fs::create_symlink(root + "/a.as", root + "/link.as");
    fs::create_directory_symlink(root, root + "/loop");        // a cycle
    fs::create_directory_symlink(root + "/m", root + "/mlink.as");
    fs::create_symlink(root + "/gone.as", root + "/dangling.as");

    const std::string r = root + "/";
    const std::vector<std::string> as{r + "B.as",   r + "a.as",        r + "b.as",
                                      r + "dangling.as", r + "link.as", r + "m/deep/w.as",
                                      r + "m/x.as", r + "q.as/r.as",   r + "z.as"};
    for (const std::string& folder : {root, root + "/", root + "//"}) {
        std::vector<std::string> out;
        EXPECT_EQ(dir(folder.c_str(), ".as", out, 10000), static_cast<int>(as.size()));
        EXPECT_EQ(out, as) << folder;
    }

    std::vector<std::string> out{"kept"};
    EXPECT_EQ(dir(root.c_str(), ".jas", out, 1), 3);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", r + "n.jas", r + "x.jas"}));
}

TEST_F(XFileTemp, DirOfMissingFolderOrFile) {
    const std::string file = write("f.as");
    std::vector<std::string> out{"kept"};
    EXPECT_EQ(dir((root + "/missing").c_str(), ".as", out, 10000), 1);
    EXPECT_EQ(dir(file.c_str(), ".as", out, 10000), 1);
    EXPECT_EQ(dir(nullptr, ".as", out, 10000), 0);
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(XFileTemp, ReadsWholeFiles) {
    const std::string path = write("a.as", std::string("abc\0def", 7));
    int size = -1;
    char* buf = readfile(path.c_str(), size, "rb");
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(std::memcmp(buf, "abc\0def", 8), 0);  // ends with a 0 byte
    delete[] buf;

    std::string text = "old";
    EXPECT_TRUE(readtxtfile(path.c_str(), text));
    EXPECT_EQ(text, "abc");  // cut at the 0 byte

    const std::string empty = write("empty.as", "");
    for (const std::string& p : {empty, root + "/missing.as", root}) {
        text = "old";
        EXPECT_FALSE(readtxtfile(p.c_str(), text)) << p;
        EXPECT_EQ(text, "old");
        size = -1;
        EXPECT_EQ(readfile(p.c_str(), size, "rb"), nullptr);
        EXPECT_EQ(size, 0);
    }
}

TEST(XFileText, Utf16DecodedToUtf8) {
    const struct {
        std::string in, want;
        bool decoded;
    } cases[] = {
        {std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9", true},
        {std::string("\xFE\xFF\0h\x26\x03", 6), "h\xE2\x98\x83", true},
        // a surrogate pair, a lone surrogate and an odd last byte
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE\x3D\xD8x\0!", 11),
         "\xF0\x9F\x98\x80\xEF\xBF\xBDx\xEF\xBF\xBD", true},
        {"\xFF\xFE", "", true},
        {"\xEF\xBB\xBFplain", "\xEF\xBB\xBFplain", false},
        {"\xFF", "\xFF", false},
    };
    for (const auto& c : cases) {
        std::string t = c.in;
        EXPECT_EQ(decodeUtf16(t), c.decoded) << c.want;
        EXPECT_EQ(t, c.want);
    }
}

TEST_F(XFileTemp, SizeAndFolderQueries) {
    const std::string file = write("f.txt", "12345");
    EXPECT_EQ(getFileSize(file.c_str()), 5u);
    EXPECT_EQ(getFileSize(root.c_str()), 0u);
    EXPECT_EQ(getFileSize((root + "/missing").c_str()), 0u);
    EXPECT_EQ(getFileSize((file + "/below").c_str()), 0u);
    EXPECT_EQ(getFileSize(nullptr), 0u);

    EXPECT_TRUE(pathExist(root.c_str()));
    EXPECT_TRUE(pathExist((root + "/").c_str()));
    EXPECT_FALSE(pathExist(file.c_str()));
    EXPECT_FALSE(pathExist((root + "/missing").c_str()));
    EXPECT_FALSE(pathExist((file + "/below").c_str()));
    EXPECT_FALSE(pathExist(nullptr));
}

TEST_F(XFileTemp, CreateDirectoryS) {
    const std::string target = root + "/x/y/z.txt";
    createDirectoryS(target.c_str());
    EXPECT_TRUE(pathExist((root + "/x/y").c_str()));
    EXPECT_FALSE(fs::exists(target));
    createDirectoryS(target.c_str());  // already there
    EXPECT_TRUE(pathExist((root + "/x/y").c_str()));

    createDirectoryS((root + "/p/q/").c_str());
    EXPECT_TRUE(pathExist((root + "/p/q").c_str()));

    const std::string file = write("f.txt");
    EXPECT_NO_THROW(createDirectoryS((file + "/sub/x.txt").c_str()));
    EXPECT_FALSE(pathExist((file + "/sub").c_str()));
    EXPECT_NO_THROW(createDirectoryS("nofolder.txt"));
    EXPECT_NO_THROW(createDirectoryS(nullptr));
}

TEST(XFileExe, ExecutableAndInstallationFolders) {
    const std::string exeDir = GetExeDir();
    ASSERT_FALSE(exeDir.empty());
    EXPECT_EQ(exeDir.front(), '/');
    EXPECT_NE(exeDir.back(), '/');
    EXPECT_GT(getFileSize((exeDir + "/" + program_invocation_short_name).c_str()), 0u);

    const std::string bin = getBinPath();
    ASSERT_FALSE(bin.empty());
    EXPECT_EQ(bin.back(), '/');
    ASSERT_EQ(exeDir.compare(0, bin.size(), bin), 0);
    EXPECT_EQ(exeDir.find('/', bin.size()), std::string::npos);  // the direct parent
}
