// The quick-compile cache: its file format read back from hostile input,
// what the writer keeps, and whole builds that reuse the cache.
#include <utime.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <set>

#include "ScriptFile.h"
#include "quickcache.h"
#include "support/support.h"

namespace {

namespace fs = std::filesystem;
using support::slurp;

// ---------------------------------------------------------------------------
// File images built by hand

struct Rec {
    std::string path;
    uint64_t time;
    std::string stub;
    std::string js;
};

std::string u32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string u64(uint64_t v) {
    std::string s;
    for (int i = 0; i < 8; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string image(const std::vector<Rec>& recs, uint32_t magic = 1002) {
    std::string s = u32(magic);
    for (const Rec& r : recs) s += r.path + '\0' + u64(r.time) + r.stub + '\0' + r.js + '\0';
    return s;
}

const Rec kSettings{"", 0, "settings\n", ""};
const Rec kA{"/p/quor/A.as", 1577836800, "\r\npackage quor{\r\npublic class A {\r\n}\r\n}\r\n",
             "//class quor.A\nvar A=(function(){\nfunction A(){}\nreturn A;\n})()\n"};
const Rec kB{"/p/quor/B.as", 1577836801, "\r\npackage quor{\r\npublic class B {\r\n}\r\n}\r\n",
             "//class quor.B\nvar B=(function(){\nfunction B(){}\nreturn B;\n})()\n"};

Rec with(Rec r, std::string Rec::*field, const std::string& value) {
    r.*field = value;
    return r;
}

class CacheRead : public ::testing::Test {
protected:
    void TearDown() override { PreScriptFile::clear(); }
    fs::path put(const std::string& bytes) { return tmp_.write("app.as3proj.qprj", bytes); }
    support::TempDir tmp_{"vellox_cache"};
};

TEST_F(CacheRead, FilesAreReadDeletedOrLeftAlone) {
    struct Case {
        const char* name;
        std::string bytes;
        bool deleted;
        std::vector<std::string> paths;  // records kept
    } cases[] = {
        {"one byte", "\xea", false, {}},
        {"wrong magic", image({kSettings, kA}, 1001), false, {}},
        {"magic alone", image({}), true, {}},
        {"settings alone", image({kSettings}), true, {}},
        {"two records", image({kSettings, kA, kB}), true, {kA.path, kB.path}},
        {"library record first", image({kA, kB}), true, {}},
        {"path outside the library", image({kSettings, with(kA, &Rec::path, "/p/src/A.as")}), true, {}},
        {"empty stub", image({kSettings, with(kA, &Rec::stub, "")}), true, {}},
        {"script without its class closure", image({kSettings, with(kA, &Rec::js, "var A={};")}), true, {}},
        {"time zero", image({kSettings, Rec{kA.path, 0, kA.stub, kA.js}}), true, {}},
        {"settings record with a script", image({with(kSettings, &Rec::js, "x"), kA}), true, {}},
        {"garbage after a good record", image({kSettings, kA}) + "\x01\x02", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = put(c.bytes);
        PreScriptFile::readCache(file.string());
        EXPECT_EQ(fs::exists(file), !c.deleted);
        std::vector<std::string> paths;
        for (const auto& e : PreScriptFile::__PreScriptFileS) paths.push_back(e.first);
        std::sort(paths.begin(), paths.end());
        EXPECT_EQ(paths, c.paths);
        PreScriptFile::clear();
    }
}

TEST_F(CacheRead, RecordsKeepTheirFieldsAndALaterOneWins) {
    const Rec later = with(kA, &Rec::js, "var A=(function(){return 2;})()");
    PreScriptFile::readCache(put(image({kSettings, kA, kB, later})).string());
    ASSERT_EQ(PreScriptFile::__PreScriptFileS.size(), 2u);
    const PreScriptFile* a = PreScriptFile::__PreScriptFileS.at(kA.path);
    EXPECT_EQ(a->path, kA.path);
    EXPECT_EQ(a->modifyTime, kA.time);
    EXPECT_EQ(a->cachedStub, kA.stub);
    EXPECT_EQ(a->cachedJs, later.js);
    EXPECT_EQ(PreScriptFile::__PreScriptFileS.at(kB.path)->modifyTime, kB.time);
}

TEST_F(CacheRead, EveryTruncationIsMalformed) {
    const std::string whole = image({kSettings, kA, kB});
    std::vector<PreScriptFile> records;
    ASSERT_EQ(PreScriptFile::parseImage(whole, records), PreScriptFile::IMAGE_OK);
    ASSERT_EQ(records.size(), 3u);
    const size_t settingsEnd = image({kSettings}).size();
    const size_t aEnd = image({kSettings, kA}).size();
    for (size_t n = 5; n < whole.size(); ++n) {
        if (n == settingsEnd || n == aEnd) continue;  // whole records
        EXPECT_EQ(PreScriptFile::parseImage(whole.substr(0, n), records), PreScriptFile::IMAGE_MALFORMED) << n;
        EXPECT_TRUE(records.empty());
    }
}

TEST_F(CacheRead, RandomBytesNeverCrash) {
    std::mt19937 rng(1002);
    const std::string good = image({kSettings, kA, kB});
    std::vector<PreScriptFile> records;
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = good;
        // Flip a few bytes, sometimes into NULs, sometimes cut the end.
        for (int k = rng() % 6; k >= 0; --k) {
            const size_t at = 4 + rng() % (bytes.size() - 4);
            bytes[at] = static_cast<char>(rng() % 3 ? rng() : 0);
        }
        if (rng() % 2) bytes.resize(4 + rng() % (bytes.size() - 3));
        if (PreScriptFile::parseImage(bytes, records) != PreScriptFile::IMAGE_OK) {
            EXPECT_TRUE(records.empty());
        }
        for (const PreScriptFile& r : records) EXPECT_LE(r.cachedJs.size() + r.cachedStub.size(), bytes.size());
    }
}

TEST_F(CacheRead, OversizedFileIsDeletedUnread) {
    const fs::path file = put(image({kSettings, kA}));
    fs::resize_file(file, PreScriptFile::kMaxFileSize + 1);  // sparse
    PreScriptFile::readCache(file.string());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(PreScriptFile::__PreScriptFileS.empty());
}

// ---------------------------------------------------------------------------
// What the writer keeps

std::unique_ptr<ScriptFile> source(const Rec& r, bool cacheable = true) {
    auto f = std::make_unique<ScriptFile>(r.path.c_str(), "");
    f->modifyTime = r.time;
    f->cachedStub = r.stub;
    f->cachedJs = r.js;
    f->cacheable = cacheable;
    return f;
}

TEST(CacheWrite, KeepsOnlyReusableLibraryFilesInListOrder) {
    std::vector<std::unique_ptr<ScriptFile>> owned;
    owned.push_back(source(kB));
    owned.push_back(source(with(kA, &Rec::path, "/p/src/User.as")));
    owned.push_back(source(with(kA, &Rec::path, "/p/quor/NoStub.as")));
    owned.back()->cachedStub.clear();
    owned.push_back(source(with(kA, &Rec::path, "/p/quor/NoJs.as")));
    owned.back()->cachedJs.clear();
    owned.push_back(source(with(kA, &Rec::path, "/p/quor/Warned.as"), false));
    owned.push_back(source(with(with(kA, &Rec::path, "/p/quor/Plain.as"), &Rec::js, "var Plain={};")));
    owned.push_back(source(with(with(kA, &Rec::path, "/p/quor/Nul.as"), &Rec::stub, std::string("a\0b", 3))));
    owned.push_back(source(Rec{"/p/quor/NoTime.as", 0, kA.stub, kA.js}));
    owned.push_back(source(kA));
    std::vector<ScriptFile*> files;
    for (auto& f : owned) files.push_back(f.get());
    const std::vector<ScriptFile*> sources = {files[8], files[0]};

    std::vector<PreScriptFile> records;
    ASSERT_EQ(PreScriptFile::parseImage(PreScriptFile::cacheImage(files, sources, kB.time + 1), records),
              PreScriptFile::IMAGE_OK);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].cachedStub, PreScriptFile::settingsText() + "sources\n" + std::to_string(kA.time) + " " +
                                         kA.path + "\n" + std::to_string(kB.time) + " " + kB.path + "\n");
    EXPECT_EQ(records[1].path, kB.path);
    EXPECT_EQ(records[2].path, kA.path);
    EXPECT_EQ(records[2].modifyTime, kA.time);
    EXPECT_EQ(records[2].cachedStub, kA.stub);
    EXPECT_EQ(records[2].cachedJs, kA.js);

    // A library source changed in the second the build started might change
    // again unseen: then nothing is kept.
    ASSERT_EQ(PreScriptFile::parseImage(PreScriptFile::cacheImage(files, sources, kB.time), records),
              PreScriptFile::IMAGE_OK);
    EXPECT_EQ(records.size(), 1u);
}

TEST(CacheWrite, NoFilesGiveTheSettingsRecordAlone) {
    const std::string bytes = PreScriptFile::cacheImage({}, {}, 1);
    EXPECT_EQ(bytes, image({Rec{"", 0, PreScriptFile::settingsText() + "sources\n", ""}}));
}

// ---------------------------------------------------------------------------
// Whole builds

const char kMain[] =
    "package\n{\n\timport quor.util.Greeter;\n\timport quor.util.Counter;\n\n\tpublic class Main\n\t{\n"
    "\t\tpublic function Main()\n\t\t{\n"
    "\t\t\ttrace(new Greeter(\"cache\").greet());\n"
    "\t\t\tvar c:Counter = new Counter();\n\t\t\tc.add(2);\n\t\t\tc.add(3);\n"
    "\t\t\ttrace(c.total);\n\t\t\ttrace(Counter.made);\n"
    "\t\t}\n\t}\n}\n";

const char kBase[] =
    "package quor.util\n{\n\tpublic class Base\n\t{\n\t\tpublic function Base() {}\n"
    "\t\tpublic function greet():String { return \"base \" + label(); }\n"
    "\t\tprotected function label():String { return \"plain\"; }\n\t}\n}\n";

const char kGreeter[] =
    "package quor.util\n{\n\tpublic class Greeter extends Base\n\t{\n\t\tprivate var name:String;\n"
    "\t\tpublic function Greeter(name:String) { super(); this.name = name; }\n"
    "\t\toverride protected function label():String { return \"greeter \" + name; }\n\t}\n}\n";

const char kCounter[] =
    "package quor.util\n{\n\tpublic class Counter\n\t{\n\t\tpublic static var made:int = 0;\n"
    "\t\tprivate var _total:int = 0;\n\t\tpublic function Counter() { made++; }\n"
    "\t\tpublic function add(n:int):void { _total += n; }\n"
    "\t\tpublic function get total():int { return _total; }\n\t}\n}\n";

const char kQuick[] = ";oskel=false;quickcompiletest=true";
const char kExpected[] = "base greeter cache\n5\n1\n";
const time_t kPast = 1577836800;  // 2020-01-01

class CacheBuild : public ::testing::Test {
protected:
    void SetUp() override {
        if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
        tmp_.write("app.as3proj", support::projectFile());
        write("src/Main.as", kMain);
        write("src/quor/util/Base.as", kBase);
        write("src/quor/util/Greeter.as", kGreeter);
        write("src/quor/util/Counter.as", kCounter);
    }

    // Sources older than the build, so that the cache may keep them.
    void write(const std::string& rel, const std::string& text, time_t when = kPast) {
        const fs::path p = tmp_.write(rel, text);
        const utimbuf times{when, when};
        ASSERT_EQ(utime(p.c_str(), &times), 0);
    }
    fs::path project() const { return tmp_.path() / "app.as3proj"; }
    fs::path cache() const { return tmp_.path() / "app.as3proj.qprj"; }
    fs::path script() const { return tmp_.path() / "bin" / "h5" / "app.max.js"; }

    std::string build(const std::string& options = kQuick) {
        const support::RunResult r = support::runCompiler({project().string() + options});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("Build success."), std::string::npos) << r.out;
        return slurp(script());
    }
    std::string run() {
        const support::RunResult r = support::runScripts({script()});
        EXPECT_EQ(r.status, 0) << r.err;
        std::string out;
        for (char c : r.out)
            if (c != '\r') out += c;
        return out;
    }
    std::vector<std::string> cachedPaths() {
        std::vector<PreScriptFile> records;
        EXPECT_EQ(PreScriptFile::parseImage(slurp(cache()), records), PreScriptFile::IMAGE_OK);
        std::vector<std::string> paths;
        for (size_t i = 1; i < records.size(); ++i) paths.push_back(records[i].path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    // Edits the cached scripts, so that output taken from the cache shows.
    void poisonCache() {
        std::string bytes = slurp(cache());
        const size_t k = bytes.find("\"greeter \"");
        ASSERT_NE(k, std::string::npos);
        bytes.replace(k, 10, "\"cached \"");
        std::ofstream(cache(), std::ios::binary) << bytes;
    }
    std::string lib(const char* name) const {
        return (tmp_.path() / "src" / "quor" / "util" / name).lexically_normal().string();
    }

    support::TempDir tmp_{"vellox_cache"};
};

TEST_F(CacheBuild, SecondBuildReusesTheCacheWithTheSameOutput) {
    ASSERT_FALSE(fs::exists(cache()));
    const std::string first = build();
    EXPECT_EQ(run(), kExpected);
    const std::string cached = slurp(cache());
    EXPECT_EQ(cachedPaths(), (std::vector<std::string>{lib("Base.as"), lib("Counter.as"), lib("Greeter.as")}));

    EXPECT_EQ(build(), first);
    EXPECT_EQ(run(), kExpected);
    EXPECT_EQ(slurp(cache()), cached);

    // The class scripts really come from the cache.
    poisonCache();
    build();
    EXPECT_EQ(run(), "base cached cache\n5\n1\n");
}

TEST_F(CacheBuild, ChangedLibrarySourceRetranslatesTheLibrary) {
    build();
    poisonCache();
    std::string base = kBase;
    base.replace(base.find("\"base \""), 7, "\"hello \"");
    write("src/quor/util/Base.as", base, kPast + 60);
    build();
    // Greeter is unchanged but was translated against the old Base.
    EXPECT_EQ(run(), "hello greeter cache\n5\n1\n");
    const std::string cached = slurp(cache());
    EXPECT_NE(cached.find("\"hello \""), std::string::npos);
    EXPECT_EQ(cached.find("\"cached \""), std::string::npos);
}

TEST_F(CacheBuild, ChangedUserSourceKeepsTheCache) {
    build();
    poisonCache();
    std::string main = kMain;
    main.insert(main.find("\t\t\ttrace(new"), "\t\t\ttrace(\"edited\");\n");
    write("src/Main.as", main, kPast + 60);
    build();
    EXPECT_EQ(run(), "edited\nbase cached cache\n5\n1\n");
}

TEST_F(CacheBuild, NewClassNamedLikeALibraryClassRenamesTheLibrary) {
    // The library in a class path of its own, after the project's sources.
    fs::remove_all(tmp_.path() / "src" / "quor");
    tmp_.write("app.as3proj", "<project><classpaths><class path=\"src\" /><class path=\"lib\" /></classpaths>"
                              "<compileTargets><compile path=\"src\\Main.as\" /></compileTargets></project>");
    write("lib/quor/util/Base.as", kBase);
    write("lib/quor/util/Greeter.as", kGreeter);
    write("lib/quor/util/Counter.as", kCounter);
    build();
    EXPECT_EQ(run(), kExpected);

    // A project class of the same short name, parsed first, numbers the
    // library class, which the cached scripts name the old way.
    write("src/ui/Greeter.as",
          "package ui\n{\n\tpublic class Greeter\n\t{\n\t\tpublic function tag():String { return \"ui\"; }\n\t}\n}\n",
          kPast + 60);
    std::string main = kMain;
    main.replace(main.find("trace(new Greeter("), 18, "trace(new ui.Greeter().tag());trace(new quor.util.Greeter(");
    main.insert(main.find("\n\n\tpublic class"), "\n\timport ui.Greeter;");
    write("src/Main.as", main, kPast + 60);
    const std::string withCache = build();
    EXPECT_EQ(run(), "ui\n" + std::string(kExpected));
    fs::remove(cache());
    EXPECT_EQ(build(), withCache);

    // Removing the class again renames the library class back.
    fs::remove(tmp_.path() / "src" / "ui" / "Greeter.as");
    write("src/Main.as", kMain, kPast + 120);
    const std::string again = build();
    EXPECT_EQ(run(), kExpected);
    fs::remove(cache());
    EXPECT_EQ(build(), again);

    // So does a new library class, here one parsed before the other library
    // sources.
    build();
    write("src/quor/aaa/Greeter.as", "package quor.aaa\n{\n\tpublic class Greeter\n\t{\n\t}\n}\n", kPast + 180);
    const std::string renamed = build();
    EXPECT_EQ(run(), kExpected);
    fs::remove(cache());
    EXPECT_EQ(build(), renamed);
}

TEST_F(CacheBuild, ProjectConstantInlinedByTheLibraryIsNotCached) {
    const auto config = [](const char* word) {
        return std::string("package\n{\n\tpublic class Config\n\t{\n\t\tpublic static const WORD:String = \"") + word +
               "\";\n\t}\n}\n";
    };
    write("src/Config.as", config("base"));
    std::string base = kBase;
    base.replace(base.find("\"base \""), 7, "Config.WORD + \" \"");
    write("src/quor/util/Base.as", base);
    build();
    EXPECT_EQ(run(), kExpected);
    build();
    EXPECT_EQ(run(), kExpected);

    write("src/Config.as", config("changed"), kPast + 60);
    const std::string withCache = build();
    EXPECT_EQ(run(), "changed greeter cache\n5\n1\n");
    fs::remove(cache());
    EXPECT_EQ(build(), withCache);
    // The other library files are still cached.
    EXPECT_EQ(cachedPaths(), (std::vector<std::string>{lib("Counter.as"), lib("Greeter.as")}));
}

TEST_F(CacheBuild, OtherBuildSettingsDoNotReuseTheCache) {
    build();
    poisonCache();
    // A debug build checks typed parameters in the library too.
    write("src/Main.as", std::string("/*[COMPILER OPTIONS:debug]*/\n") + kMain, kPast + 60);
    const std::string js = build();
    EXPECT_NE(js.find("__DEBUGTYPE__(n,'int')"), std::string::npos);
    EXPECT_EQ(run(), kExpected);
    EXPECT_EQ(slurp(cache()).find("\"cached \""), std::string::npos);
}

TEST_F(CacheBuild, BadCacheFileIsIgnoredAndReplaced) {
    const std::string fresh = build();
    const std::string good = slurp(cache());
    std::string garbage = good.substr(0, 4);
    for (int i = 0; i < 300; ++i) garbage += static_cast<char>(i * 37 + 11);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 40)},
        {"garbage", garbage},
        {"wrong magic", "QPRJ" + good.substr(4)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(cache(), std::ios::binary) << c.bytes;
        EXPECT_EQ(build(), fresh);
        EXPECT_EQ(run(), kExpected);
        EXPECT_EQ(slurp(cache()), good);
    }
}

TEST_F(CacheBuild, TypeScriptBuildNeitherReadsNorWritesTheCache) {
    // A cache file that reading would delete and writing would replace.
    const std::string bad = image({kSettings, kA}).substr(0, 30);
    std::ofstream(cache(), std::ios::binary) << bad;
    const support::RunResult r = support::runCompiler({project().string() + kQuick + ";ts=true;"});
    EXPECT_NE(r.out.find("Quick Compile: false"), std::string::npos) << r.out;
    EXPECT_EQ(slurp(cache()), bad);
}

}  // namespace
