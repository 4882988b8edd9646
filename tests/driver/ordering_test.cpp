// Class weights and sort, file weights and sort, release reachability and
// the static-initialiser lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel.h"
#include "ordering.h"
#include "support/as3.h"

namespace {

// The fixture gives each test its own source files and puts back the global state it touches.
// Tests call parse() first, then change weights or marks on the classes and files it produced, and
// only then run the sorting.
class OrderTest : public as3::SourceFiles {
protected:
    std::string initList_;

    OrderTest() : SourceFiles("vellox_order") {}
    void SetUp() override {
        SourceFiles::SetUp();
        __ISRELEASE__ = false;
        // The list belongs to a global record that some tests clear and refill, so it is saved
        // here and put back in TearDown.
        initList_ = MainOneScriptFile.initClassList;
    }
    void TearDown() override {
        MainOneScriptFile.initClassList = initList_;
        ScriptFile::firstFiles.clear();
        SourceFiles::TearDown();
    }

    // Writes the files, then loads, scans and parses them as the driver does.
    void parse(const std::vector<std::pair<std::string, std::string>>& files) {
        // All files are written and registered before any is processed, so a class may extend one
        // that stands later in the list.
        for (const auto& f : files) translator_.addFile(write(f.first, f.second).c_str());
        translator_.withFiles(translator_.fileList);
    }

    TokenClass* cls(const char* fullName) {
        TokenClass* k = TokenClass::GetTokenClass(fullName);
        // A failed lookup is recorded but does not stop the test, and the null is still returned.
        // A caller that can go on without the class has to test for it, as the weight loop below
        // does.
        EXPECT_NE(k, nullptr) << fullName;
        return k;
    }
    ScriptFile* file(const std::string& rel) { return ScriptFile::find(pathOf(rel)); }

    Corvel translator_;
};

// The super class is given by its full name, so the text needs no import. An empty package name
// yields an unnamed package, as used for Browser and Quor.
std::string classFile(const std::string& pkg, const std::string& name, const std::string& super = "") {
    std::string t = "package " + pkg + "\n{\n\tpublic class " + name;
    if (!super.empty()) t += " extends " + super;
    return t + "\n\t{\n\t\tpublic function " + name + "() {}\n\t}\n}\n";
}

// A file record that is not on disk.
ScriptFile* record(const char* path, double weight = 0, int index = 0) {
    ScriptFile* f = new ScriptFile(path, "");
    f->weight = weight;
    f->fileIndex = index;
    return f;
}

}  // namespace

// Package names match as whole parts: oskel.method.M gets 100000000, but oskel.methods.N only the
// general library weight of 10000. Browser counts only at the top level, so a.Browser gets 0. The
// file weight adds about 200 for a root class to the class weight, so oskel.utils.U ends at
// 1000000 + 200 = 1000200.
TEST_F(OrderTest, LibraryCategoriesRaiseClassAndFileWeights) {
    struct Case {
        const char* file;
        const char* pkg;
        const char* name;
        const char* fullName;
        int32_t orderWeight;
        double fileWeight;  // before the class's own depth term
    } cases[] = {
        {"Browser.as", "", "Browser", "Browser", 100000000, 100000200.0},
        {"oskel/method/M.as", "oskel.method", "M", "oskel.method.M", 100000000, 100000200.0},
        {"oskel/methods/N.as", "oskel.methods", "N", "oskel.methods.N", 10000, 10200.0},
        {"a/Browser.as", "a", "Browser", "a.Browser", 0, 200.0},
        {"oskel/utils/U.as", "oskel.utils", "U", "oskel.utils.U", 1000000, 1000200.0},
        {"oskel/events/E.as", "oskel.events", "E", "oskel.events.E", 1000000, 1000200.0},
        {"Quor.as", "", "Quor", "Quor", 1000000, 1000200.0},
        {"mx/core/C.as", "mx.core", "C", "mx.core.C", 10000, 10200.0},
        {"oskel/display/D.as", "oskel.display", "D", "oskel.display.D", 10000, 10200.0},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const Case& c : cases) files.push_back({c.file, classFile(c.pkg, c.name)});
    parse(files);
    weighAndSortClasses();
    for (const Case& c : cases) {
        TokenClass* k = cls(c.fullName);
        if (!k) continue;
        EXPECT_EQ(k->orderWeight, c.orderWeight) << c.fullName;
        // A root class: 100 - its creation number, + 100 as a root class.
        EXPECT_NEAR(file(c.file)->weight, c.fileWeight, 0.01) << c.fullName;
    }
}

// A weight that already reaches a category's level is left alone, so Browser stays at 100000000.
// The 5000 of U is below the core level and becomes 5000 + 1000000 = 1005000.
TEST_F(OrderTest, RaisedWeightsAreNotRaisedAgain) {
    parse({{"Browser.as", classFile("", "Browser")}, {"oskel/utils/U.as", classFile("oskel.utils", "U")}});
    cls("Browser")->orderWeight = 100000000;
    cls("oskel.utils.U")->orderWeight = 5000;  // core: +1000000; library: none
    weighAndSortClasses();
    EXPECT_EQ(cls("Browser")->orderWeight, 100000000);
    EXPECT_EQ(cls("oskel.utils.U")->orderWeight, 1005000);
}

TEST_F(OrderTest, ClassesSortByWeightThenCreationOrder) {
    parse({{"p/A.as", classFile("p", "A")},
           {"p/B.as", classFile("p", "B")},
           {"p/C.as", classFile("p", "C")},
           {"Browser.as", classFile("", "Browser")}});
    // This lifts B above its equals but not above Browser, which the library weight puts first. A
    // and C tie at 0 and keep the order in which they were parsed.
    cls("p.B")->orderWeight = 7;
    const std::vector<TokenClass*> list = weighAndSortClasses();
    std::vector<std::string> names;
    for (TokenClass* k : list) names.push_back(k->fullName);
    EXPECT_EQ(names, (std::vector<std::string>{"Browser", "p.B", "p.A", "p.C"}));
}

TEST_F(OrderTest, SuperClassFilesComeBeforeTheirSubclasses) {
    // Parsed leaf first, so the super classes are parsed on demand or later.
    // Paths in the reverse order of the chain, so that only depth orders it.
    parse({{"a/Leaf.as", classFile("a", "Leaf", "m.Mid")},
           {"m/Mid.as", classFile("m", "Mid", "z.Base")},
           {"z/Base.as", classFile("z", "Base")},
           {"f/util.as", "package f\n{\n\tpublic function util():int { return 1; }\n}\n"},
           {"b/Other.as", classFile("b", "Other")}});
    translator_.allToJs();
    weighAndSortClasses();
    std::vector<ScriptFile*> files;
    for (const char* f : {"a/Leaf.as", "m/Mid.as", "z/Base.as", "f/util.as", "b/Other.as"}) {
        files.push_back(file(f));
        // This step has to come before the sort, because it is what raises a file without a class
        // to the front.
        adjustOutputFileWeight(files.back());
    }
    sortOutputFiles(files);
    std::vector<std::string> order;
    // The extra 1 removes the slash after the temp folder, leaving the relative names used in the
    // checks.
    for (ScriptFile* f : files) order.push_back(f->path.substr(dir_.string().size() + 1));
    // The function file leads; root classes by creation; then by depth.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], "f/util.as");
    const auto at = [&](const char* f) { return std::find(order.begin(), order.end(), f) - order.begin(); };
    EXPECT_LT(at("z/Base.as"), at("m/Mid.as"));
    EXPECT_LT(at("m/Mid.as"), at("a/Leaf.as"));
    EXPECT_LT(at("b/Other.as"), at("m/Mid.as"));
    EXPECT_NEAR(file("f/util.as")->weight, 100000000.0, 1.0);
}

// Each class is the other's super class, so a walk up the chain never reaches a root. The small
// bound on the weight shows that the walk ends early instead of adding up depth on each round.
TEST_F(OrderTest, CyclicInheritanceIsWeighedWithoutLooping) {
    parse({{"c/A.as", classFile("c", "A", "c.B")}, {"c/B.as", classFile("c", "B", "c.A")}});
    const std::vector<TokenClass*> list = weighAndSortClasses();
    EXPECT_EQ(list.size(), 2u);
    for (TokenClass* k : list) EXPECT_LT(k->extendsWeight, 10.0) << k->fullName;
}

TEST_F(OrderTest, ExcludedClassesOnlyCountAsRootClassesOfTheirFiles) {
    parse({{"lib/x/X.as", classFile("x", "X")}, {"src/y/Y.as", classFile("y", "Y", "x.X")}});
    // Set after parsing, so X is still known as the super class of Y while the weighing leaves it
    // out of the list. Its file gets only the 100 for holding a root class, not the second part of
    // the usual 200.
    _ompilerOptions_.excludePaths = {pathOf("lib/")};
    const std::vector<TokenClass*> list = weighAndSortClasses();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->fullName, "y.Y");
    EXPECT_DOUBLE_EQ(file("lib/x/X.as")->weight, 100.0);
}

TEST(OrderFiles, FileIndexAndWeightMakeTheKey) {
    ScriptFile* indexed = record("/p/a.as", 99.0, 5);
    ScriptFile* heavy = record("/p/b.as", 103.0, 0);
    // Weight alone would put 103 before 99; the file index of 5 turns that round. The comparison
    // is checked both ways because sorting needs an order in which two items cannot each precede
    // the other.
    EXPECT_TRUE(SortByExtenedDeph(indexed, heavy));
    EXPECT_FALSE(SortByExtenedDeph(heavy, indexed));

    // Three files share weight 50 and index 0, so their order falls to the path: c, m, z.
    std::vector<ScriptFile*> files = {record("/p/z.as", 50.0), heavy, record("/p/c.as", 50.0), indexed,
                                      record("/p/m.as", 50.0)};
    sortOutputFiles(files);
    std::vector<std::string> order;
    for (ScriptFile* f : files) order.push_back(f->path);
    EXPECT_EQ(order, (std::vector<std::string>{"/p/a.as", "/p/b.as", "/p/c.as", "/p/m.as", "/p/z.as"}));
}

TEST(OrderFiles, OutputWeightsForFilesWithoutAClassAndLibraryPaths) {
    // One class object serves all rows, as it only has to make mainClass non-null.
    TokenClass* some = new TokenClass(TOKEN_CLASS, "class", 0, 0, nullptr);
    struct Case {
        const char* path;
        bool hasClass;
        double weight;
        double expected;
    } cases[] = {
        {"/p/f.as", false, 0.0, 100000000.0},
        {"/p/f.as", false, 99.0, 100000099.0},
        {"/lib/oskel/a/A.as", true, 0.5, 10000.5},
        {"/lib/mx/core/B.as", true, 1.0, 10001.0},
        {"/oskel/a/A.as", true, 0.5, 0.5},          // only at the start
        {"/lib/oskel/a/A.as", true, 1.5, 1.5},      // already weighed
        {"/lib/oskel/mx/core/A.as", true, -3.0, 9997.0},  // raised once
    };
    for (const Case& c : cases) {
        ScriptFile* f = record(c.path, c.weight);
        if (c.hasClass) f->mainClass = some;
        // A library path adds 10000 only while the weight is still low: 1.0 becomes 10001.0, but
        // 1.5 stays. A path that matches two library names is raised once, so -3 gives 9997.
        adjustOutputFileWeight(f);
        EXPECT_DOUBLE_EQ(f->weight, c.expected) << c.path << " " << c.weight;
    }
}

// A mark of -1 means the file was not reached, and 0 or more means it was. D uses C but is not
// reachable itself, so it stays at -1.
TEST_F(OrderTest, ReleaseWalkMarksOnlyReachableFiles) {
    __ISRELEASE__ = true;
    ScriptFile* a = record("/p/A.as");
    ScriptFile* b = record("/p/B.as");
    ScriptFile* c = record("/p/C.as");
    ScriptFile* d = record("/p/D.as");
    ScriptFile* e = record("/p/E.as");
    a->usedFiles = {{b->path, b}};
    b->usedFiles = {{c->path, c}, {a->path, a}};
    c->usedFiles = {{b->path, b}};  // cycle
    d->usedFiles = {{c->path, c}};  // used by nobody reachable
    e->usedFiles = {};
    for (ScriptFile* f : {a, b, c, d, e}) EXPECT_EQ(f->visitMark, -1);
    ScriptFile::firstFiles = {{a->path, a}};
    ScriptFile::checkUseFile();
    EXPECT_EQ(a->visitMark, 1);
    EXPECT_EQ(b->visitMark, 2);
    EXPECT_EQ(c->visitMark, 1);
    EXPECT_EQ(d->visitMark, -1);
    EXPECT_EQ(e->visitMark, -1);

    // A long chain is walked without deep recursion.
    std::vector<ScriptFile*> chain;
    // With 200000 linked files, a walk that called itself for each one would need as many stack
    // frames and could overflow the stack.
    for (int i = 0; i < 200000; ++i) chain.push_back(record(("/q/" + std::to_string(i)).c_str()));
    for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->usedFiles = {{chain[i + 1]->path, chain[i + 1]}};
    ScriptFile::firstFiles = {{chain[0]->path, chain[0]}};
    ScriptFile::checkUseFile();
    EXPECT_EQ(chain.back()->visitMark, 0);
    EXPECT_EQ(chain[0]->visitMark, 1);

    __ISRELEASE__ = false;
    ScriptFile* n = record("/p/N.as");
    // The mark is set by hand, so the check below shows that a run outside release mode leaves
    // even a starting file untouched.
    n->visitMark = -1;
    ScriptFile::firstFiles = {{n->path, n}};
    ScriptFile::checkUseFile();
    EXPECT_EQ(n->visitMark, -1);  // not a release build: no walk
}

TEST_F(OrderTest, StaticInitialisersAreListedInClassOrderForReachedFiles) {
    parse({{"p/A.as", classFile("p", "A")}, {"p/B.as", classFile("p", "B")}, {"p/C.as", classFile("p", "C")},
           {"p/D.as", classFile("p", "D")}});
    // D is parsed but not flagged, so its absence from the list shows that only classes with
    // static initialisers are added.
    for (const char* n : {"p.A", "p.B", "p.C"}) cls(n)->usesStaticInit = 1;
    cls("p.B")->orderWeight = 3;
    file("p/C.as")->visitMark = -1;  // left out of a release build
    // Clearing first means the comparison sees only what addStaticInitClasses appends, including
    // the comma after the last name.
    MainOneScriptFile.initClassList.clear();
    addStaticInitClasses(weighAndSortClasses());
    EXPECT_EQ(MainOneScriptFile.initClassList, cls("p.B")->miniName + "," + cls("p.A")->miniName + ",");
}

TEST_F(OrderTest, StaticInitialisersOfUsedClassesComeFirst) {
    parse({{"p/A.as", classFile("p", "A")}, {"p/B.as", classFile("p", "B")}, {"p/C.as", classFile("p", "C")}});
    for (const char* n : {"p.A", "p.B", "p.C"}) cls(n)->usesStaticInit = 1;
    cls("p.A")->orderWeight = 5;
    cls("p.B")->orderWeight = 3;
    // A's class-body statements read C; C and B read each other.
    cls("p.A")->initUses = {cls("p.C")};
    // By weight the order would be A, B, C. A needs C first, and C needs B first. B points back to
    // C, which is already being handled, so the cycle is cut there and B is written, then C, then
    // A.
    cls("p.C")->initUses = {cls("p.B")};
    cls("p.B")->initUses = {cls("p.C")};
    MainOneScriptFile.initClassList.clear();
    addStaticInitClasses(weighAndSortClasses());
    EXPECT_EQ(MainOneScriptFile.initClassList,
              cls("p.B")->miniName + "," + cls("p.C")->miniName + "," + cls("p.A")->miniName + ",");
}
