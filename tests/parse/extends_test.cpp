// Extends and implements clauses: super classes resolved across files and
// parsed on demand, inheritance depths, implemented interfaces, and the
// failures of an unknown or missing super class.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "As3ToScript.h"
#include "Corvel.h"
#include "TokenExtends.h"
#include "support/as3.h"

namespace {

namespace fs = std::filesystem;

// Parses a registered file once, as the driver's translator does.
class TestTranslator : public As3ToScript {
public:
    std::vector<std::string> asked;
    bool withFile(const char* path) override {
        asked.emplace_back(path);
        ScriptFile* file = ScriptFile::find(ScriptFile::FormatFileName(path));
        if (!file || file->isLoaded || !file->hasPackage) return false;
        const std::string text = ScriptFile::LoadFile(file->path.c_str());
        if (text.empty()) return false;
        file->isLoaded = true;
        Parse* root = new Parse(this, text.c_str(), file->path.c_str());
        parseList.push_back(root);
        return true;
    }
};

class ExtFiles : public as3::SourceFiles {
protected:
    std::vector<std::string> paths_;

    ExtFiles() : SourceFiles("vellox_ext") {}

    std::string write(const std::string& rel, const std::string& text) {
        paths_.push_back(ScriptFile::FormatFileName(SourceFiles::write(rel, text).c_str()));
        return paths_.back();
    }

    // Loads and pre-scans every file written so far, as the driver does
    // before it parses anything.
    void prescanAll() {
        for (const std::string& path : paths_) {
            std::string text = ScriptFile::LoadFile(path.c_str());
            TokenPackage::ParseOnlyClass(path.c_str(), text);
        }
    }

    // Pre-scans everything, then parses only the file rel.
    Parse* build(As3ToScript& translator, const std::string& rel) {
        prescanAll();
        const std::string path = ScriptFile::FormatFileName((dir_ / rel).string().c_str());
        translator.withFile(path.c_str());
        for (Parse* p : translator.parseList)
            if (p->path == path) return p;
        return nullptr;
    }

    static TokenClass* cls(const char* fullName) { return TokenClass::GetTokenClass(fullName); }

    static const std::vector<std::string>& warningsOf(TokenClass* k) {
        static const std::vector<std::string> none;
        return k && k->root && k->root->scriptFile ? k->root->scriptFile->warnings : none;
    }

    static TokenExtends* clauseOf(TokenClass* k, int type) {
        for (Token* c : k->childs)
            if (c && c->type == type) return static_cast<TokenExtends*>(c);
        return nullptr;
    }
};

std::string relPath(const std::string& path, const fs::path& dir) {
    return fs::path(path).lexically_relative(dir).generic_string();
}

// Runs f in a forked child with its output caught; a child that returns
// exits with 0.
support::RunResult runInChild(const std::function<void()>& f) {
    return support::isolated([&f] {
        f();
        return std::string();
    });
}

// A chain of three classes in three files and two packages: parsing the last
// one parses the others first, in super-class order.
void checkChainParsedOnDemand(As3ToScript& translator, const fs::path& dir,
                              const std::function<Parse*(As3ToScript&, const std::string&)>& build) {
    Parse* p = build(translator, "src/a/C.as");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(translator.parseList.size(), 3u);
    EXPECT_EQ(relPath(translator.parseList[0]->path, dir), "src/b/A.as");
    EXPECT_EQ(relPath(translator.parseList[1]->path, dir), "src/a/B.as");
    EXPECT_EQ(relPath(translator.parseList[2]->path, dir), "src/a/C.as");

    TokenClass* a = TokenClass::GetTokenClass("b.A");
    TokenClass* b = TokenClass::GetTokenClass("a.B");
    TokenClass* c = TokenClass::GetTokenClass("a.C");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->superName, "");
    EXPECT_EQ(b->superName, "b.A");
    EXPECT_EQ(c->superName, "a.B");
    EXPECT_EQ(a->superClass, nullptr);
    EXPECT_EQ(b->superClass, a);
    EXPECT_EQ(c->superClass, b);
    EXPECT_EQ(a->inheritDepth, 0);
    EXPECT_EQ(b->inheritDepth, 1);
    EXPECT_EQ(c->inheritDepth, 2);
}

const char* const kChainC = "package a {\n public class C extends B {\n }\n}\n";
const char* const kChainB = "package a {\n import b.A;\n public class B extends A {\n }\n}\n";
const char* const kChainA = "package b {\n public class A {\n }\n}\n";

TEST_F(ExtFiles, SuperFilesParsedOnDemandBeforeTheSubclass) {
    write("src/a/C.as", kChainC);
    write("src/a/B.as", kChainB);
    write("src/b/A.as", kChainA);
    TestTranslator translator;
    checkChainParsedOnDemand(translator, dir_,
                             [this](As3ToScript& tr, const std::string& rel) { return build(tr, rel); });
    // Each file was asked for once only: b.A's file was parsed when a.B asked.
    EXPECT_EQ(translator.asked.size(), 3u);
    TokenExtends* clause = clauseOf(TokenClass::GetTokenClass("a.B"), TOKEN_EXTENDS);
    ASSERT_NE(clause, nullptr);
    EXPECT_EQ(clause->baseName, "b.A");
    EXPECT_TRUE(warningsOf(TokenClass::GetTokenClass("a.C")).empty());
}

TEST_F(ExtFiles, SuperParsedOnDemandByTheDriversTranslator) {
    write("src/a/C.as", kChainC);
    write("src/a/B.as", kChainB);
    write("src/b/A.as", kChainA);
    Corvel corvel;
    checkChainParsedOnDemand(corvel, dir_,
                             [this](As3ToScript& tr, const std::string& rel) { return build(tr, rel); });
}

TEST_F(ExtFiles, SuperNamesResolve) {
    write("src/oskel/display/Sprite.as", "package oskel.display {\n public class Sprite {\n }\n}\n");
    write("src/oskel/utils/Dictionary.as", "package oskel.utils {\n public class Dictionary {\n }\n}\n");
    write("src/b/Base.as", "package b {\n public class Base {\n }\n}\n");
    write("src/a/Local.as", "package a {\n public class Local {\n }\n}\n");
    write("src/Top.as", "package {\n public class Top {\n }\n}\n");
    struct Case {
        const char* head;    // imports
        const char* extend;  // the word after extends
        const char* superName;
        const char* superClass;  // full name of the linked token, "" for none
    };
    const Case cases[] = {
        {"import flash.display.Sprite;", "Sprite", "oskel.display.Sprite", "oskel.display.Sprite"},
        {"import flash.display.*;", "Sprite", "oskel.display.Sprite", "oskel.display.Sprite"},
        {"", "flash.display.Sprite", "oskel.display.Sprite", "oskel.display.Sprite"},
        {"import flash.utils.Dictionary;", "Dictionary", "oskel.utils.Dictionary", "oskel.utils.Dictionary"},
        {"", "b.Base", "b.Base", "b.Base"},
        {"import b.Base;", "Base", "b.Base", "b.Base"},
        {"", "Local", "a.Local", "a.Local"},
        {"", "Top", "Top", "Top"},
        {"", "Error", "Error", ""},
        {"", "Array", "Array", ""},
        {"", "Object", "Object", ""},
        {"", "int", "", ""},
        {"", "Number", "", ""},
        {"", "Dictionary", "", ""},  // a built-in word without an import
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " extends " + c.extend);
        const std::string name = "K" + std::to_string(++n);
        write("src/a/" + name + ".as", std::string("package a {\n ") + c.head + "\n public class " + name +
                                           " extends " + c.extend + " {\n }\n}\n");
    }
    prescanAll();
    TestTranslator translator;
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " extends " + c.extend);
        const std::string name = "K" + std::to_string(++n);
        const std::string path = ScriptFile::FormatFileName((dir_ / ("src/a/" + name + ".as")).string().c_str());
        translator.withFile(path.c_str());
        TokenClass* k = cls(("a." + name).c_str());
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->superName, c.superName);
        TokenClass* super = *c.superClass ? cls(c.superClass) : nullptr;
        if (*c.superClass) {
            ASSERT_NE(super, nullptr) << "super class file not parsed";
        }
        EXPECT_EQ(k->superClass, super);
        EXPECT_EQ(k->inheritDepth, super ? 1 : 0);
        EXPECT_TRUE(warningsOf(k).empty());
    }
    // Every super class file parsed once, before the subclass that named it.
    for (size_t i = 0; i < translator.parseList.size(); ++i)
        for (size_t j = i + 1; j < translator.parseList.size(); ++j)
            EXPECT_NE(translator.parseList[i]->path, translator.parseList[j]->path);
}

TEST_F(ExtFiles, SuperInTheSameFile) {
    // Classes after the main class of a file extend each other and the
    // main class without any lookup by file.
    write("src/a/A.as",
          "package a {\n public class A {\n }\n}\nclass Inner extends A {\n}\nclass Other extends Inner {\n}\n");
    testing::internal::CaptureStderr();
    TestTranslator translator;
    Parse* p = build(translator, "src/a/A.as");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(p && p->package);
    TokenClass* a = cls("a.A");
    TokenClass* inner = p->package->internalClasses["Inner"];
    TokenClass* other = p->package->internalClasses["Other"];
    ASSERT_TRUE(a && inner && other);
    EXPECT_EQ(inner->superClass, a);
    EXPECT_EQ(inner->superName, "a.A");
    EXPECT_EQ(other->superClass, inner);
    EXPECT_EQ(other->superName, "Inner");
    EXPECT_EQ(other->inheritDepth, 2);
    EXPECT_TRUE(warningsOf(a).empty());
    EXPECT_EQ(err, "");
}

TEST_F(ExtFiles, UndefinedSuperFailsTheBuild) {
    struct Case {
        const char* extend;
        const char* superName;
    };
    const Case cases[] = {{"Objekt", "Objekt"}, {"x.y.Gone", "x.y.Gone"}, {"flash.display.Gone", "oskel.display.Gone"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extend);
        const std::string name = "U" + std::to_string(++n);
        const std::string path =
            write("src/a/" + name + ".as", "package a {\n\n public class " + name + "\n  extends " + c.extend + " {\n }\n}\n");
        testing::internal::CaptureStderr();
        TestTranslator translator;
        build(translator, "src/a/" + name + ".as");
        const std::string err = testing::internal::GetCapturedStderr();
        TokenClass* k = cls(("a." + name).c_str());
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->superName, c.superName);
        EXPECT_EQ(k->superClass, nullptr);
        const std::string full = "a." + name;
        // The file warning that fails the build, at the clause's line.
        ASSERT_EQ(warningsOf(k).size(), 1u);
        EXPECT_EQ(warningsOf(k)[0], "file:///" + path + " (4):warning:" + full + " extends " + c.superName +
                                        ",This class  is not defined;");
        // The editor lines name the file, the line of the name and the name.
        EXPECT_NE(err.find(path + "(4): Warning: " + full + " extends " + c.superName +
                           "  , This variable is not defined.\n"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find(path + "(4): Error: " + full + " extends " + c.superName), std::string::npos) << err;
    }
}

TEST_F(ExtFiles, InterfaceAsSuperClassIsReported) {
    write("src/a/IFoo.as", "package a {\n public interface IFoo {\n }\n}\n");
    const std::string path = write("src/a/A.as", "package a {\n public class A extends IFoo {\n }\n}\n");
    // An interface may extend an interface.
    write("src/a/IBar.as", "package a {\n public interface IBar extends IFoo {\n }\n}\n");
    testing::internal::CaptureStderr();
    TestTranslator translator;
    build(translator, "src/a/A.as");
    translator.withFile(paths_.back().c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    TokenClass* a = cls("a.A");
    TokenClass* foo = cls("a.IFoo");
    TokenClass* bar = cls("a.IBar");
    ASSERT_TRUE(a && foo && bar);
    EXPECT_EQ(a->superClass, nullptr);
    EXPECT_EQ(a->superName, "");
    EXPECT_EQ(a->inheritDepth, 0);
    // An error of the file, reported when it is written, that fails the build.
    const std::string message = "a.A extends a.IFoo, which is an interface, not a class";
    ASSERT_FALSE(ScriptErr::__ERRS.empty());
    EXPECT_EQ(ScriptErr::__ERRS.back()->message, message);
    EXPECT_EQ(ScriptErr::__ERRS.back()->token->line, 1);
    ASSERT_EQ(warningsOf(a).size(), 1u);
    EXPECT_EQ(warningsOf(a)[0], "file:///" + path + " (2):warning:" + message);
    EXPECT_EQ(bar->superClass, foo);
    EXPECT_EQ(err.find("IBar"), std::string::npos) << err;
}

TEST_F(ExtFiles, CyclicInheritanceIsReportedAndCut) {
    write("src/a/A.as", "package a {\n import b.B;\n public class A extends B {\n }\n}\n");
    write("src/b/B.as", "package b {\n import a.A;\n public class B extends A {\n }\n}\n");
    write("src/s/S.as", "package s {\n public class S extends S {\n }\n}\n");
    testing::internal::CaptureStderr();
    TestTranslator translator;
    build(translator, "src/a/A.as");
    translator.withFile(paths_.back().c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(translator.parseList.size(), 3u);
    TokenClass* a = cls("a.A");
    TokenClass* b = cls("b.B");
    TokenClass* s = cls("s.S");
    ASSERT_TRUE(a && b && s);
    // A is registered before its clause runs, so B links to it; A's own link
    // would close the cycle and is cut.
    EXPECT_EQ(b->superClass, a);
    EXPECT_EQ(b->inheritDepth, 1);
    EXPECT_EQ(a->superClass, nullptr);
    EXPECT_EQ(a->inheritDepth, 0);
    EXPECT_EQ(s->superClass, nullptr);
    EXPECT_NE(err.find("Cyclic inheritance: a.A extends b.B extends a.A"), std::string::npos) << err;
    EXPECT_NE(err.find("Cyclic inheritance: s.S extends s.S"), std::string::npos) << err;
    // Walks up the chains end after the cut.
    EXPECT_DOUBLE_EQ(b->makeExtendsDeph(), a->classNumber + 1.0 + b->classNumber);
    EXPECT_FALSE(b->superHasThisVar("nothing"));
}

// A stand-in for the runtime's class registration and interface lists.
const char* const kRuntime = R"JS(
var window = globalThis;
var trace = function () { console.log([].slice.call(arguments).join(' ')); };
var Quor = {
  un: function (o, name, value) {
    Object.defineProperty(o, name, {value: value, writable: true, enumerable: false, configurable: true});
  },
  class: function (o, fullName, dic, _super) {
    if (typeof dic !== 'boolean') _super = dic;
    if (_super) { o.prototype = Object.create(_super.prototype); Quor.un(o.prototype, 'constructor', o); }
    Quor.un(o, '__super', _super);
  },
  imps: function (proto, list) {
    if (!proto.hasOwnProperty('__imps')) Quor.un(proto, '__imps', {});
    for (var k in list) proto.__imps[k] = true;
  }
};
var __class = Quor.class;
)JS";

// Parsing the subclass alone brings in its super classes; written in the
// order they were parsed, each class closure finds its super class defined.
TEST_F(ExtFiles, NodeSubclassRunsOnItsSuperClasses) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    write("src/a/C.as",
          "package a {\n public class C extends B implements IHello, b.IBase {\n"
          "  public function who():String { return 'c' + this.base(); }\n }\n}\n");
    write("src/a/B.as",
          "package a {\n import b.A;\n public class B extends A {\n"
          "  public function hello():String { return 'hello'; }\n }\n}\n");
    write("src/b/A.as",
          "package b {\n public class A {\n  public function A() { this.made = 1; }\n"
          "  public function base():String { return 'a'; }\n }\n}\n");
    write("src/a/IHello.as", "package a {\n public interface IHello {\n  function hello():String;\n }\n}\n");
    TestTranslator translator;
    build(translator, "src/a/C.as");
    std::string js;
    for (Parse* p : translator.parseList) p->toJsScript(js, p, 0, 0);
    const std::string script = std::string(kRuntime) + js +
                               "\nvar c = new C();\n"
                               "trace(c.who(), c.hello(), c.made);\n"
                               "trace(c instanceof A, c instanceof B, C.__super === B, B.__super === A);\n"
                               "trace(Object.keys(C.prototype.__imps).sort().join());\n";
    std::string out;
    ASSERT_TRUE(support::runNodeScript(dir_ / "run.js", script, out)) << out << "\n" << js;
    EXPECT_EQ(out, "ca hello 1\ntrue true true true\na.IHello,b.IBase\n") << js;
}

// The pre-scan named a file for the class, but the file declares another.
TEST_F(ExtFiles, KnownFileWithoutTheClassEndsWithStatus2) {
    write("src/a/A.as", "package a {\n public class A extends B {\n }\n}\n");
    const std::string b = write("src/a/B.as", "package a {\n public class B {\n }\n}\n");
    prescanAll();
    ScriptFile::find(b)->text = "package a {\n public class Renamed {\n }\n}\n";
    const std::string a = paths_[0];
    const std::string message = "Error!\r\nNo this class:a.B,\r\nfile:" + a + "\r\n";

    auto parseA = [&a] {
        TestTranslator translator;
        translator.withFile(a.c_str());
    };
    const support::RunResult plain = runInChild(parseA);
    EXPECT_EQ(plain.status, 2);
    EXPECT_NE(plain.err.find(message), std::string::npos) << plain.err;
    EXPECT_EQ(plain.out, "Build failed.");

    // With the message box hook, the message goes there.
    const support::RunResult boxed = runInChild([&] {
        MsgBox = [](const char* text, const char* title) { fprintf(stderr, "[%s]%s", title, text); };
        parseA();
    });
    EXPECT_EQ(boxed.status, 2);
    EXPECT_EQ(boxed.err.find("[Compile err]" + message), 0u) << boxed.err;
}

// The built compiler on a small project: Main uses game.Derived, whose
// super class decides the exit status.
TEST_F(ExtFiles, BuildStatusesOfTheCompiler) {
    write("app.as3proj", support::projectFile("app"));
    write("src/Main.as",
          "package\n{\n\timport game.Derived;\n\tpublic class Main\n\t{\n"
          "\t\tpublic function Main() { trace(new Derived()); }\n\t}\n}\n");
    const std::string derived = "package game\n{\n\tpublic class Derived extends Base\n\t{\n\t}\n}\n";
    struct Case {
        const char* what;
        const char* base;  // text of src/game/Base.as
        int status;
        std::string err;  // expected in the standard error
    };
    const std::string derivedPath = (dir_ / "src/game/Derived.as").string();
    const Case cases[] = {
        {"defined", "package game\n{\n\tpublic class Base\n\t{\n\t}\n}\n", 0, ""},
        {"not defined", "package game\n{\n\tpublic class Bass\n\t{\n\t}\n}\n", 1,
         derivedPath + "(3): Warning: game.Derived extends Base  , This variable is not defined.\n"},
        // The pre-scan sees the Flash-only class; the parse sees the other.
        {"known file without the class",
         "package game\n{\n/*[IF-FLASH-BEGIN]*/\n\tpublic class Base {}\n/*[IF-FLASH-END]*/\n"
         "/*[IF-SCRIPT-BEGIN]\n\tpublic class Other {}\n[IF-SCRIPT-END]*/\n}\n",
         2, "Error!\r\nNo this class:game.Base,\r\nfile:" + derivedPath + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("src/game/Derived.as", derived);
        write("src/game/Base.as", c.base);
        const support::RunResult r = support::runCompiler({pathOf("app.as3proj") + ";oskel=false"});
        ASSERT_NE(r.status, -1);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        const std::string stdoutText = r.out, stderrText = r.err;
        const char* last = c.status == 0 ? "Build success." : "Build failed.";
        EXPECT_EQ(stdoutText.compare(stdoutText.size() - strlen(last), std::string::npos, last), 0) << stdoutText;
        if (c.err.empty())
            EXPECT_EQ(stderrText, "");
        else
            EXPECT_NE(stderrText.find(c.err), std::string::npos) << stderrText;
        if (c.status == 0) {
            // The super class closure comes first in the output.
            const std::string js = support::slurp(dir_ / "bin/h5/app.max.js");
            const size_t base = js.find("//class game.Base"), sub = js.find("//class game.Derived");
            ASSERT_NE(base, std::string::npos);
            ASSERT_NE(sub, std::string::npos);
            EXPECT_LT(base, sub);
        }
    }
}

TEST_F(ExtFiles, WithoutTranslatorTheSuperClassWaits) {
    // A file parsed on its own cannot parse its super class's file; the
    // name is kept and nothing is reported.
    write("src/a/B.as", "package a {\n public class B {\n }\n}\n");
    const std::string path = write("src/a/A.as", "package a {\n public class A extends B {\n }\n}\n");
    prescanAll();
    testing::internal::CaptureStderr();
    std::string text = ScriptFile::LoadFile(path.c_str());
    Parse* p = new Parse(nullptr, text.c_str(), path.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    TokenClass* a = p->package ? p->package->mainClass : nullptr;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->superName, "a.B");
    EXPECT_EQ(a->superClass, nullptr);
    EXPECT_TRUE(warningsOf(a).empty());
    EXPECT_EQ(err, "");
}

TEST_F(ExtFiles, ImplementsRecordsTheInterfaces) {
    write("src/a/I.as", "package a {\n public interface I {\n }\n}\n");
    write("src/a/J.as", "package a {\n public interface J {\n }\n}\n");
    write("src/c/IThing.as", "package c {\n public interface IThing {\n }\n}\n");
    write("src/IGlobal.as", "package {\n public interface IGlobal {\n }\n}\n");
    write("src/a/A.as",
          "package a {\n import c.IThing;\n import flash.events.IEventDispatcher;\n"
          " public class A extends B implements I, J, IThing, IEventDispatcher, IGlobal, INowhere, flash.x.IFull {\n"
          " }\n}\n");
    write("src/a/B.as", "package a {\n public class B implements I {\n }\n}\n");
    write("src/a/IK.as", "package a {\n public interface IK extends I implements J {\n }\n}\n");
    // A release build, where the use of an interface becomes a file dependency.
    __ISRELEASE__ = true;
    testing::internal::CaptureStderr();
    TestTranslator translator;
    // The interfaces of package a and c are parsed before A, IGlobal is not.
    build(translator, "src/a/I.as");
    translator.withFile(paths_[1].c_str());
    translator.withFile(paths_[2].c_str());
    translator.withFile(paths_[4].c_str());
    translator.withFile(paths_[6].c_str());
    testing::internal::GetCapturedStderr();

    TokenClass* a = cls("a.A");
    ASSERT_NE(a, nullptr);
    const std::unordered_map<std::string, std::string> expected = {
        {"a.I", "a.I"},
        {"a.J", "a.J"},
        {"c.IThing", "c.IThing"},
        {"oskel.events.IEventDispatcher", "oskel.events.IEventDispatcher"},
        {"IGlobal", "IGlobal"},  // a name of the unnamed package stays as it is
        {"a.INowhere", "a.INowhere"},
        {"oskel.x.IFull", "oskel.x.IFull"},
    };
    EXPECT_EQ(a->implementsMap, expected);
    // The extends clause is not disturbed by the implements clause after it.
    EXPECT_EQ(a->superClass, cls("a.B"));
    // The commas went into the clause; the names and the body stay.
    TokenExtends* clause = clauseOf(a, TOKEN_IMPLEMENTS);
    ASSERT_NE(clause, nullptr);
    ASSERT_EQ(clause->childs.size(), 6u);
    for (Token* t : clause->childs) {
        EXPECT_EQ(t->type, TOKEN_COMMA);
        EXPECT_EQ(t->parent, clause);
    }
    ASSERT_FALSE(a->childs.empty());
    EXPECT_EQ(a->childs.back()->type, TOKEN_BLOCK);

    // The use of an interface is recorded on the implementing file: named by
    // its dotted full name, it needs no import, but its file (also one the
    // pre-scan alone knows) goes into a release build with the file.
    ASSERT_TRUE(a->root && a->root->scriptFile);
    ScriptFile* file = a->root->scriptFile;
    for (const char* name : {"I", "a.I", "IThing", "c.IThing"}) EXPECT_EQ(file->usedClasses.count(name), 0u) << name;
    for (size_t i : {0, 1, 2, 3})  // I, J, IThing, IGlobal
        EXPECT_EQ(file->usedFiles.count(paths_[i]), 1u) << paths_[i];

    // An interface's own implements clause records nothing.
    TokenClass* ik = cls("a.IK");
    ASSERT_NE(ik, nullptr);
    EXPECT_TRUE(ik->implementsMap.empty());
    EXPECT_EQ(ik->superClass, cls("a.I"));
}

TEST_F(ExtFiles, FullImplementsText) {
    TokenClass k(TOKEN_CLASS, "", 0, 0, nullptr);
    EXPECT_EQ(k.toFullImplements(), "");
    k.implementsMap["a.I"] = "a.I";
    EXPECT_EQ(k.toFullImplements(), "\"a.I\":true");
    k.implementsMap["a.J"] = "a.J";
    const std::string text = k.toFullImplements();
    EXPECT_TRUE(text == "\"a.I\":true,\"a.J\":true" || text == "\"a.J\":true,\"a.I\":true") << text;
}

TEST_F(ExtFiles, BrokenClausesNeverCrash) {
    write("src/a/B.as", "package a {\n public class B {\n }\n}\n");
    const std::string fixture =
        "package a {\n import flash.display.Sprite;\n public class A extends B implements I, J {\n }\n}\n"
        "class Inner extends A implements K {\n}\n";
    const std::vector<std::string> broken = {
        "package a { public class A extends }",
        "package a { public class A extends",
        "package a { public class A extends {} }",
        "package a { public class A implements , {} }",
        "package a { public class A implements , }",
        "package a { public class A implements }",
        "package a { public class A extends 5 {} }",
        "package a { public class A extends \"B\" {} }",
        "package a { public class A extends extends B {} }",
        "package a { public class A implements I extends B {} }",
        "package a { public class A extends flash. {} }",
        "package a { public class A extends . {} }",
        "package a { extends B public class A {} }",
        "package a { public class A { extends B; implements I; } }",
        "package a { public class A {} } extends B implements C",
        "extends B implements C",
        "class extends B {}",
        "class A extends A {}",
    };
    prescanAll();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int n = 0;
    auto run = [&](const std::string& text) {
        const std::string path = write("src/a/X" + std::to_string(++n) + ".as", text);
        std::string copy = text;
        TokenPackage::ParseOnlyClass(path.c_str(), copy);
        TestTranslator translator;
        translator.withFile(path.c_str());
        for (Parse* p : translator.parseList) {
            std::string out;
            p->toJsScript(out, p, 0, 0);
        }
    };
    for (size_t k = 0; k <= fixture.size(); ++k) run(fixture.substr(0, k));
    for (const std::string& text : broken) run(text);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();

    // The clause writes nothing of its own.
    TokenExtends clause(TOKEN_EXTENDS, "extends", 0, 0, nullptr);
    std::string out;
    EXPECT_EQ(clause.toJsScript(out, nullptr, 0, 0), 0);
    EXPECT_EQ(clause.pretreatment(nullptr), 0);
    EXPECT_EQ(out, "");
}

}  // namespace
