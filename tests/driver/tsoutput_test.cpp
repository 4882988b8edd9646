// TypeScript output: type names and member words, class-name lists,
// reference paths, the place of the ".ts" files, class emission (head,
// constructor forms, statics, registration) and a whole project written as
// TypeScript, checked by text and, when TypeScript is installed, parsed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/classes.h"
#include "support/support.h"
#include "tsnames.h"

using cls::ClassFiles;
using cls::emitClass;

namespace {

namespace fs = std::filesystem;

using support::contains;

// Class files parsed and written with TypeScript output on.
class Ts : public ClassFiles {
public:
    // The flag is set after the base class's SetUp, and again before each test of the fixture,
    // because TypeNamesAndMemberWords switches it off before it ends.
    void SetUp() override {
        ClassFiles::SetUp();
        __ISTOTS = true;
    }

    // A class of its own file, parsed after the files pre-scanned before.
    TokenClass* classIn(const std::string& rel, const std::string& text) { return mainOf(parse(rel, text)); }

    // The registration call, without its line feeds.
    static std::string registration(const std::string& ts) {
        const size_t at = ts.find("Ts._class(");
        if (at == std::string::npos) return "<none>";
        return ts.substr(at, ts.find('\n', at) - at);
    }
};

// A null type leaves typeToken unset, while "" gives a type token with an empty word; both are
// needed, since toTsVarType must return no text for either. The flags replace whatever
// modifierFlags held after construction.
Token* typed(const char* type, uint32_t flags = 0) {
    Token* t = new Token(TOKEN_DECLARED_NAME, "x", 0, 0, nullptr);
    if (type) t->typeToken = new Token(TOKEN_WORD, type, 0, 0, nullptr);
    t->modifierFlags = flags;
    return t;
}

TEST_F(Ts, TypeNamesAndMemberWords) {
    const std::vector<std::pair<const char*, const char*>> types = {
        {"", ""},
        {"int", "number"},
        {"uint", "number"},
        {"Number", "number"},
        {"Boolean", "boolean"},
        {"String", "string"},
        {"Array", "Array<any>"},
        {"XmlDom", "XMLDocument"},
        {"Object", "any"},
        {"*", "any"},
        {"Class", "any"},
        {"Function", "any"},
        {"Vector.<int>", "Array<any>"},
        {"quor.display.Sprite", "quor.Sprite"},
        {"quor.Sprite", "quor.Sprite"},
        {"a.b.Hero", "a.b.Hero"},
    };
    // Several names fold into one: int, uint and Number all become number, and a Vector loses its
    // element type. A class name such as a.b.Hero comes back unchanged, and an empty name stays
    // empty, so that no stray type is written.
    for (const auto& c : types) EXPECT_EQ(typeToTsType(c.first), c.second) << c.first;

    EXPECT_EQ(toTsVarType(typed("Vector.<int>")), ":Array<any>");
    EXPECT_EQ(toTsVarType(typed("*")), ":any");
    EXPECT_EQ(toTsVarType(typed(nullptr)), "");
    EXPECT_EQ(toTsVarType(typed("")), "");
    EXPECT_EQ(toTsVarType(nullptr), "");

    // Both flags together give the commented word, const alone gives readonly. The trailing space
    // is part of the result, so the next word can follow directly. Further down, private wins
    // where protected is set too.
    EXPECT_EQ(getConstStr(typed("int", TOKEN_FLAG_CONST | TOKEN_FLAG_STATIC)), "/*const*/ ");
    EXPECT_EQ(getConstStr(typed("int", TOKEN_FLAG_CONST)), "readonly ");
    EXPECT_EQ(getConstStr(typed("int")), "");
    EXPECT_EQ(getPriveOrProtect(typed("int", TOKEN_FLAG_PRIVATE | TOKEN_FLAG_PROTECTED)), "private ");
    EXPECT_EQ(getPriveOrProtect(typed("int", TOKEN_FLAG_PROTECTED)), "protected ");
    EXPECT_EQ(getPriveOrProtect(typed("int", TOKEN_FLAG_PUBLIC)), "");
    EXPECT_EQ(getPriveOrProtect(nullptr), "");

    // JavaScript output: no type text and no words; the type table itself
    // still answers.
    __ISTOTS = false;
    EXPECT_EQ(toTsVarType(typed("int")), "");
    EXPECT_EQ(getConstStr(typed("int", TOKEN_FLAG_CONST)), "");
    EXPECT_EQ(getPriveOrProtect(typed("int", TOKEN_FLAG_PRIVATE)), "");
    EXPECT_EQ(typeToTsType("int"), "number");
}

TEST_F(Ts, ClassNamesByMiniName) {
    // z.B is entered before a.B in both passes, so the later class is the one that gets the
    // number: B$1.
    prescan("z/B.as", "package z { public class B {} }");
    prescan("a/B.as", "package a { public class B {} }");
    parse("z/B.as");
    TokenClass* b = classIn("a/B.as", "package a { public class B {} }");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->miniName, "B$1");
    EXPECT_EQ(toTsClassName("a.B"), "B$1");
    EXPECT_EQ(toTsClassName("c.D"), "c.D");
    EXPECT_EQ(toTsClassNameS("a.B,c.D"), "B$1,c.D");
    // The list is split at commas and joined again with each part mapped by itself. An empty part
    // between two commas is kept, so the positions in the list do not shift.
    EXPECT_EQ(toTsClassNameS("c.D,,a.B"), "c.D,,B$1");
}

TEST(TsPaths, ReferencePaths) {
    const struct {
        const char* from;
        const char* to;
        const char* path;
    } cases[] = {
        {"a.b.Main", "a.c.Util", "../c/Util"},
        {"a.b.Main", "a.b.Panel", "Panel"},
        {"a.b.Main", "Ts", "../../Ts"},
        {"Main", "Ts", "Ts"},
        {"Main", "x.y.Z", "x/y/Z"},
        {"a.b.c.Main", "d.Util", "../../../d/Util"},
        // A class named like a folder of the referring class, and a class in
        // a folder named like the referring class.
        {"a.b.Main", "a.b", "../b"},
        {"a.Main", "a.Main.X", "Main/X"},
    };
    // The folders common to both names are dropped, each folder left on the from side becomes
    // "../", and the rest of the target follows. From a.b.Main to a.c.Util the shared folder is a,
    // b gives one "../", and c/Util remains. The last word of a name is a class and does not count
    // as a shared folder, which is why a.b seen from a.b.Main is "../b".
    for (const auto& c : cases) EXPECT_EQ(tsReferencePath(c.from, c.to), c.path) << c.from << " -> " << c.to;
}

TEST(TsPaths, OutputRootAndFileNames) {
    // The last folder is replaced by ts/src/, whether or not the path ends in a slash: /p/bin/h5
    // and /p/bin/h5/ both give /p/bin/ts/src/. An empty path has no folder to replace and stays
    // empty.
    EXPECT_EQ(tsOutputRoot("/p/bin/h5/"), "/p/bin/ts/src/");
    EXPECT_EQ(tsOutputRoot("/p/bin/h5"), "/p/bin/ts/src/");
    EXPECT_EQ(tsOutputRoot("/h5/"), "/ts/src/");
    EXPECT_EQ(tsOutputRoot("C:/p/out/"), "C:/p/ts/src/");
    EXPECT_EQ(tsOutputRoot(""), "");

    EXPECT_EQ(tsFileName("a.b.Main"), "a/b/Main");
    EXPECT_EQ(tsFileName("Main"), "Main");
    EXPECT_EQ(tsFileName("a.\xe4\xb8\xad.Main"), "a/\xe4\xb8\xad/Main");
    // An empty result marks a name as unusable. Empty parts, slashes, backslashes, a colon and a
    // line feed are refused, because joined to the output folder they could name a place outside
    // it or no proper file.
    for (const char* bad : {"", "..", "a..b", ".a", "a.", "../../x", "a/b", "/etc/x", "a\\b", "C:x", "a.\n.b"})
        EXPECT_EQ(tsFileName(bad), "") << bad;
}

TEST_F(Ts, SavesUnderTheOutputFoldersParent) {
    _ompilerOptions_.outputDir = (dir_ / "p" / "bin" / "h5").string() + "/";
    // Builds by hand the chain that leads from a file to its name: package token, current class,
    // declared name. scriptDec is the text to be written and repeats the name, so a file found on
    // disk can be traced to its maker.
    auto fileFor = [](const char* declared) {
        auto* f = new ScriptFile("x.as", "");
        f->packageToken = new TokenPackage(TOKEN_PACKAGE, "package", 0, 0, nullptr);
        auto* k = new TokenClass(TOKEN_CLASS, "class", 0, 0, nullptr);
        k->declaredFullName = declared;
        f->packageToken->currentClass = k;
        f->scriptDec = std::string("text of ") + declared;
        return f;
    };
    fileFor("a.b.Main")->saveToTsFile();
    EXPECT_EQ(support::slurp(dir_ / "p" / "bin" / "ts" / "src" / "a" / "b" / "Main.ts"), "text of a.b.Main");

    // Names that would leave the folder, a file without class and an empty
    // output folder write nothing.
    fileFor("../../../../escaped")->saveToTsFile();
    // From p/bin/ts/src four steps up lead to the temporary folder itself. Here the leading a/
    // uses up one of the five steps, so this name and the one before it, taken as paths, would
    // both give a file "escaped" there, inside the tree that is listed below.
    fileFor("a/../../../../../escaped")->saveToTsFile();
    auto* none = new ScriptFile("y.as", "");
    // Two stages of a file without a class: first no package token at all, then a package token
    // whose currentClass has not been set. Neither has a declared name to build a path from.
    none->scriptDec = "no class";
    none->saveToTsFile();
    none->packageToken = new TokenPackage(TOKEN_PACKAGE, "package", 0, 0, nullptr);
    none->saveToTsFile();
    _ompilerOptions_.outputDir.clear();
    fileFor("Top")->saveToTsFile();

    // The listing covers the whole temporary folder, not just ts/src, so a file written in a wrong
    // place shows up too. The iterator's order is unspecified, which does not matter with a single
    // entry.
    std::vector<std::string> written;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
        if (e.is_regular_file()) written.push_back(fs::relative(e.path(), dir_).string());
    EXPECT_EQ(written, std::vector<std::string>{"p/bin/ts/src/a/b/Main.ts"});
    // Joined to an empty folder the path could begin at the root, which lies outside the listing
    // and needs a check of its own.
    EXPECT_FALSE(fs::exists("/ts/src/Top.ts"));
}

TEST_F(Ts, ReferenceLines) {
    // An interface that imports nothing has none; a class always refers to
    // the runtime object Ts, declared beside the output unless the project
    // has a class of that name.
    parse("a/b/IFoo.as", "package a.b { public interface IFoo {} }");
    TokenClass* i = TokenClass::GetTokenClass("a.b.IFoo");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->addReferencePath(i->root), "");
    TokenClass* k = classIn("a/b/Main.as", "package a.b { public class Main {} }");
    ASSERT_NE(k, nullptr);
    // No class Ts exists yet, so the line names the declaration file. Main lies two folders deep,
    // in a/b, hence the two "../".
    EXPECT_TRUE(contains(emitClass(k), "///<reference path='../../vellox.d.ts' />\n"));

    // From here on the project has its own class Ts, and a class emitted later refers to Ts.ts
    // instead. The order matters: registered earlier, it would change the line expected for Main.
    prescan("Ts.as", "package { public class Ts {} }");
    parse("Ts.as");
    prescan("a/c/Util.as", "package a.c { public class Util {} }");
    prescan("a/b/Pan.as", "package a.b { public class Pan {} }");
    prescan("a/b/Panel.as", "package a.b { public class Panel {} }");
    parse("a/c/Util.as");
    parse("a/b/Pan.as");
    parse("a/b/Panel.as");
    // Pan and Panel share Hero's folder, so their paths are the bare names "Pan" and "Panel",
    // three and five characters long. The import x.Missing matches no class and gives the error
    // comment, placed ahead of the references, while the class is still parsed.
    TokenClass* m = classIn("a/b/Hero.as",
                            "package a.b {\n import a.c.Util;\n import a.b.Pan;\n import a.b.Panel;\n"
                            " import x.Missing;\n public class Hero {} }");
    ASSERT_NE(m, nullptr);
    // By short name; Pan's path is too short for a line.
    EXPECT_EQ(m->addReferencePath(m->root),
              "//reference err:x.Missing\n///<reference path='Panel.ts' />\n"
              "///<reference path='../../Ts.ts' />\n///<reference path='../c/Util.ts' />\n");
}

TEST_F(Ts, WholeClassInItsModule) {
    prescan("Ts.as", "package { public class Ts {} }");
    parse("Ts.as");
    TokenClass* k = classIn("a/b/Main.as", "package a.b { public class Main {} }");
    ASSERT_NE(k, nullptr);
    // Compared whole, so that the order is fixed: references before the module, the class inside
    // it, and the registration after the class's closing brace but still within the module, where
    // the name Main is in scope. The third argument is true because dictionaries are on and Main
    // has neither a superclass nor a toString of its own.
    EXPECT_EQ(emitClass(k),
              "///<reference path='../../Ts.ts' />\nmodule quor{\n//Quor no need import.\n"
              "\nexport class Main\n{\nconstructor (){\n}\n\n}\nTs._class(Main,'a.b.Main',true);\n\n\n\n}\n");

    // The unnamed package stands in the module too, so that its classes see
    // the others.
    TokenClass* top = classIn("Top.as", "package { public class Top {} }");
    ASSERT_NE(top, nullptr);
    // There is no reference line here: Ts lies in the same folder, so its path is just "Ts", too
    // short for a line, like that of Pan above.
    EXPECT_EQ(emitClass(top),
              "module quor{\n//Quor no need import.\n\nexport class Top\n{\nconstructor (){\n}\n\n}\n"
              "Ts._class(Top,'Top',true);\n\n\n\n}\n");
}

TEST_F(Ts, Registration) {
    struct Case {
        const char* what;
        const char* source;  // the class a.K, after a.Base (and z.K) exist
        bool dic;
        const char* call;
        const char* superName;  // set after parsing, when given
    };
    // The call holds the class, its full name, a flag written when dictionaries are on, and the
    // superclass. The flag is false for a class with its own toString or one that extends a
    // project class, and true when the superclass is Array or Error. With dictionaries off the
    // flag is left out and the superclass moves up: (K,'a.K',false,Base) becomes (K,'a.K',Base).
    const std::vector<Case> cases = {
        {"plain", "public class K {}", true, "Ts._class(K,'a.K',true);", nullptr},
        {"plain, no dictionaries", "public class K {}", false, "Ts._class(K,'a.K');", nullptr},
        {"own toString", "public class K { public function toString():String { return ''; } }", true,
         "Ts._class(K,'a.K',false);", nullptr},
        {"subclass", "public class K extends Base {}", true, "Ts._class(K,'a.K',false,Base);", nullptr},
        {"subclass, no dictionaries", "public class K extends Base {}", false, "Ts._class(K,'a.K',Base);", nullptr},
        {"array", "public class K extends Array {}", true, "Ts._class(K,'a.K',true,Array);", nullptr},
        {"array, no dictionaries", "public class K extends Array {}", false, "Ts._class(K,'a.K',Array);", nullptr},
        {"dictionary", "public class K {}", false, "Ts._class(K,'a.K',Map);", "Dictionary"},
        {"dictionary, dictionaries on", "public class K {}", true, "Ts._class(K,'a.K',true,Array);",
         "oskel.utils.Dictionary"},
        {"error", "public class K extends Error {}", true, "Ts._class(K,'a.K',true,Error);", nullptr},
    };
    for (const Case& c : cases) {
        // Each case declares a.K again, so the fixture is restarted to keep the classes of one
        // case out of the next. The framework's own SetUp and final TearDown still pair up with
        // these calls. enableDic is set afterwards, so that nothing in SetUp can undo it.
        TearDown();
        SetUp();
        _ompilerOptions_.enableDic = c.dic;
        prescan("a/Base.as", "package a { public class Base {} }");
        parse("a/Base.as");
        TokenClass* k = classIn("a/K.as", std::string("package a { ") + c.source + " }");
        ASSERT_NE(k, nullptr) << c.what;
        // Overwrites what parsing found, which leaves the mapping of the name to emission:
        // "Dictionary" is registered as Map with dictionaries off, "oskel.utils.Dictionary" as
        // Array with them on.
        if (c.superName) k->superName = c.superName;
        EXPECT_EQ(registration(emitClass(k)), c.call) << c.what;
    }
}

TEST_F(Ts, NumberedMiniNames) {
    // The class is declared, registered and extended by its mini name.
    prescan("z/K.as", "package z { public class K {} }");
    prescan("a/K.as", "package a { public class K {} }");
    parse("z/K.as");
    TokenClass* k = classIn("a/K.as", "package a { public class K {} }");
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->miniName, "K$1");
    const std::string ts = emitClass(k);
    EXPECT_TRUE(contains(ts, "\nexport class K$1\n{\n")) << ts;
    // A numbered class adds its mini name as the last argument. It has no superclass, so null
    // holds that place; without it 'K$1' would stand where the superclass is expected.
    EXPECT_EQ(registration(ts), "Ts._class(K$1,'a.K',true,null,'K$1');");

    TokenClass* sub = classIn("b/Sub.as", "package b {\n import a.K;\n public class Sub extends K {} }");
    ASSERT_NE(sub, nullptr);
    const std::string st = emitClass(sub);
    EXPECT_TRUE(contains(st, "\nexport class Sub extends K$1\n{\n")) << st;
    EXPECT_EQ(registration(st), "Ts._class(Sub,'b.Sub',false,K$1);");

    // Its own statics, and types that name it, follow the mini name.
    TokenClass* m = classIn("c/K.as", "package c { public class K { public static var n:int;\n"
                                      " public function f(o:K):void { n++; } } }");
    // The third class named K gets K$2. The parameter type o:K and the static n both belong to
    // this class and are written with that name, since plain K would mean another class of the
    // same module.
    ASSERT_NE(m, nullptr);
    const std::string mt = emitClass(m);
    EXPECT_TRUE(contains(mt, "f(o:K$2):void{ K$2.n")) << mt;

    // So do the statics of an imported class read from another class.
    TokenClass* user = classIn("d/User.as", "package d {\n import c.K;\n public class User {\n"
                                            " public function g():int { return K.n; } } }");
    ASSERT_NE(user, nullptr);
    const std::string ut = emitClass(user);
    // TypeScript has no int, so the returned value is truncated with |0, and the class in front of
    // the static is K$2 although the source says K.
    EXPECT_TRUE(contains(ut, "g():number{ return (K$2.n)|0; }")) << ut;

    _ompilerOptions_.enableDic = false;
    // Emits k a second time, so emission must not depend on state left by the first run. Without
    // dictionaries the true goes but null stays, since the mini name still needs its place.
    EXPECT_EQ(registration(emitClass(k)), "Ts._class(K$1,'a.K',null,'K$1');");
}

TEST_F(Ts, SuperAndPrivateNamesOfTheClass) {
    // A private accessor that a subclass's variable shadows is declared under
    // the name its uses are written with.
    prescan("s/Shadowed.as", "package s { public class Shadowed {\n"
                             " private function get level():int { return 1; }\n"
                             " public function f():int { return level; } } }");
    prescan("s/Shadow.as", "package s { public class Shadow extends Shadowed { public var level:String; } }");
    parse("s/Shadowed.as");
    parse("s/Shadow.as");
    // Both classes are parsed before anything is emitted, because whether level needs the other
    // name depends on the subclass, which the text of Shadowed does not mention.
    TokenClass* k = TokenClass::GetTokenClass("s.Shadowed");
    ASSERT_NE(k, nullptr);
    const std::string ts = emitClass(k);
    EXPECT_TRUE(contains(ts, "private get _$0_level ():number{")) << ts;
    // The use in f must carry the same prefix as the declaration. With plain this.level, a Shadow
    // instance would read the subclass's String variable instead of 1.
    EXPECT_TRUE(contains(ts, "f():number{ return (this._$0_level)|0; }")) << ts;

    // Without an extends clause super is Object, whose methods are called
    // on the instance.
    TokenClass* r = classIn("s/Root.as", "package s { public class Root {\n"
                                         " public function text():String { return super.toString(); } } }");
    ASSERT_NE(r, nullptr);
    const std::string rt = emitClass(r);
    // A plain super.toString() would not do, as the emitted class has no extends clause and
    // TypeScript rejects super there.
    EXPECT_TRUE(contains(rt, "text():string{ return Quor.__object.toString.call(this); }")) << rt;
}

TEST_F(Ts, InterfaceSignatures) {
    // A signature has no initialisers: a parameter with a default is
    // optional.
    parse("a/ISend.as", "package a { public interface ISend {\n"
                        " function send(name:String, body:Object = null, n:int = -1, ...rest):void; } }");
    TokenClass* i = TokenClass::GetTokenClass("a.ISend");
    ASSERT_NE(i, nullptr);
    const std::string ts = emitClass(i);
    // name has no default and stays required, body and n lose their values and gain "?", and the
    // rest parameter takes neither a type nor a mark.
    EXPECT_TRUE(contains(ts, "send(name:string,body?:any,n?:number,...rest)")) << ts;
}

TEST_F(Ts, ConstructorForms) {
    // Base declares no constructor, so super() without arguments is valid for it. Its method go
    // exists for the row that overrides it and calls super.go().
    prescan("a/Base.as", "package a { public class Base { public function go():void {} } }");
    parse("a/Base.as");
    struct Case {
        const char* what;
        const char* members;
        const char* has;
        const char* hasNot;
    };
    // A subclass constructor must call super before it uses this, so super() is put ahead of the
    // body when the constructor lacks the call. The row with its own super() forbids the inserted
    // form, which would call it twice. With a field and no constructor none is written, and the
    // language supplies one that calls super.
    const std::vector<Case> cases = {
        {"no constructor", "", "constructor (){\nsuper();\n}\n", nullptr},
        {"constructor without super call", "public function K(n:int) { trace(n); }",
         "constructor (n:number)\n{\n\nsuper();\n", nullptr},
        {"constructor with super call", "public function K(n:int) { super(); trace(n); }", "constructor (n:number){",
         "\nsuper();\n{"},
        // A super call elsewhere in the class does not call the super
        // constructor.
        {"super used only by a method", "public function K() { trace(1); }\n override public function go():void { super.go(); }",
         "constructor ()\n{\n\nsuper();\n", nullptr},
        {"fields, no constructor", "public var list:Array = [1];", "list:Array<any>", "constructor"},
    };
    for (const Case& c : cases) {
        // The position in the table goes into the path, a/K0.as, a/K1.as and so on, so that each
        // row is a file of its own even though the class in it is K every time.
        TokenClass* k = classIn(std::string("a/K") + std::to_string(&c - &cases[0]) + ".as",
                                std::string("package a { public class K extends Base { ") + c.members + " } }");
        ASSERT_NE(k, nullptr) << c.what;
        const std::string b = emitClass(k);
        EXPECT_TRUE(contains(b, c.has)) << c.what << "\n" << b;
        if (c.hasNot) {
            EXPECT_FALSE(contains(b, c.hasNot)) << c.what << "\n" << b;
        }
    }
}

TEST_F(Ts, MembersAndStatics) {
    TokenClass* k = classIn("a/K.as",
                            "package a { public class K {\n"
                            "  public static var list:Array = [1, 2];\n"
                            "  private static function make():K { return null; }\n"
                            "  private function run(n:int):void { trace(n); }\n"
                            "  public async function load():void {}\n"
                            "  private static function get size():int { return 1; }\n"
                            "  public function get name():String { return ''; }\n"
                            "  public function set name(v:String):void {}\n"
                            "} }");
    ASSERT_NE(k, nullptr);
    const std::string ts = emitClass(k);
    // Computed statics are set up inside the class, where the private
    // members they may call are visible.
    EXPECT_TRUE(contains(ts, "\n static list:Array<any> ;\nstatic {\nTs._static(K,'list',function(){return  [1, 2]});\n}"
                             "\nconstructor (){\n}\n"))
        << ts;
    // The access word is kept for private and left out for public, which is the default. The void
    // of an async method becomes Promise<void>, as TypeScript requires a promise type there.
    EXPECT_TRUE(contains(ts, "\nprivate run(n:number):void{")) << ts;
    EXPECT_TRUE(contains(ts, "\nasync load():Promise<void>{")) << ts;
    EXPECT_TRUE(contains(ts, "private static make ():K{")) << ts;
    EXPECT_TRUE(contains(ts, "\nget name ():string{")) << ts;
    EXPECT_TRUE(contains(ts, "\nset name (v:string)")) << ts;
    EXPECT_TRUE(contains(ts, "\nprivate static get size ():number{")) << ts;
    EXPECT_FALSE(contains(ts, "=function")) << ts;
    EXPECT_TRUE(contains(ts, "\n}\nTs._class(K,'a.K',true);\n")) << ts;

    // A class of the unnamed package keeps its computed statics.
    TokenClass* top = classIn("Top.as", "package { public class Top { public static var list:Array = [3]; } }");
    ASSERT_NE(top, nullptr);
    const std::string tt = emitClass(top);
    // The value is wrapped in a function, so it is not computed where the call is written but when
    // that function is run. The class is passed as an object and the name of the static as text.
    EXPECT_TRUE(contains(tt, "static {\nTs._static(Top,'list',function(){return  [3]});\n}")) << tt;
    EXPECT_TRUE(contains(tt, "\n}\nTs._class(Top,'Top',true);")) << tt;
}

TEST_F(Ts, FormsThatTscAccepts) {
    // Base supplies what the rows use: a constructor with a parameter, the static make, the method
    // who, and both halves of the accessor v, without which the row that overrides the getter
    // alone would need no forwarding setter.
    prescan("a/Base.as",
            "package a { public class Base { public function Base(n:int) {}\n"
            " public static function make():String { return ''; }\n public function who():String { return ''; }\n"
            " public function get v():int { return 1; }\n public function set v(x:int):void {} } }");
    prescan("c/IBaz.as", "package c { public interface IBaz { function baz():String; } }");
    prescan("oskel/display/EmbedImage.as", "package oskel.display { public class EmbedImage {} }");
    parse("a/Base.as");
    parse("c/IBaz.as");
    parse("oskel/display/EmbedImage.as");
    struct Case {
        const char* what;
        const char* members;  // of the class a.K extends Base
        const char* has;
    };
    // Each row gives a fragment of the output, not all of it. The truncation rows rest on |0 at
    // run time: '42' gives 42, null gives 0 and a comparison 1 or 0. TypeScript refuses these
    // operands, so they are cast to any first, whereas d = n starts from a number and needs no
    // cast.
    const std::vector<Case> cases = {
        // No this before super: the captured this follows the call.
        {"captured this in a subclass constructor",
         "private var k:int = 2;\n public function K() { var f:Function = function():int { return k; }; super(f()); }",
         "return _$this.k; }; super(f());\n\tvar _$this=this;\n }"},
        {"async method", "public async function load():int { return 1; }", "\nasync load():Promise<number>{"},
        {"static async method", "public static async function load():void {}", "static async load ():Promise<void>{"},
        {"bare rest", "public function bare(a:int, ...):void { trace(a); }", "\nbare(a:number,...$rest):void{"},
        {"rest named arguments", "public function pass(...arguments):void { trace(arguments.length); }",
         "\npass(...$arguments):void{ console.log($arguments.length); }"},
        {"is and as with an interface of another package",
         "public function t(o:Object):void { trace(o is IBaz, o as IBaz); }",
         "console.log(Ts.__typeof(o,'c.IBaz'), o as any as IBaz );"},
        {"static initialiser calling a private static",
         "public static var ID:int = make();\n private static function make():int { return 7; }",
         "static {\nTs._static(K,'ID',function(){return  (K.make())|0});\n}"},
        {"cast written as a call, to a class and to an interface",
         "public function c(o:Object):void { var k:K = K(o); IBaz(o).baz(); }",
         "var  k:K = ((o) as any as K); ((o) as any as IBaz).baz();"},
        {"local declared in a loop and used after it",
         "public function f():int { for (var i:int = 0; i < 2; i++) {} return i; }", "for (var  i = 0;"},
        // Constants keep their type, so that cases and comparisons of two
        // of them are not of two literal types.
        {"switch over constants",
         "public static const ONE:int = 1;\n public static const NAME:String = 'n';\n"
         " public static const RE:RegExp = /a/g;\n"
         " public function s():void { switch (ONE) { case K.ONE: break; } trace(NAME == 'm', 'a'.replace(RE, 'b')); }",
         "(1 as number): break ; } console.log(('n' as string) == 'm', 'a'.replace(/a/g, 'b'));"},
        // A truncation of what is not a number casts it first.
        {"int of a string, null, a Boolean and a comparison",
         "public function t(s:String, n:Number):void { var a:int = '42', b:int = null, c:int = s == 'x', d:int = n; }",
         "var  a:number = ('42' as any)|0, b:number = (null as any)|0, c:number = ((s == 'x') as any)|0, "
         "d:number = (n)|0;"},
        {"for each into an int",
         "public function e(list:Array):void { for each (var x:int in list) trace(x); }",
         "x=(list[$each_x] as any)|0;"},
        // Loops of one function may hold collections of two types under one
        // name.
        {"for each over two collections",
         "public function h(d:Dictionary):void { for each (var y:* in [1]) {} for each (y in d.keys) {} }",
         "var $eachof_y:any=[1];"},
        // Names that strict code reserves, as a local, a parameter and a rest
        // parameter.
        {"locals named static and let",
         "public function w(static:int, ...let):int { var yield:int = static; return yield + let.length; }",
         "\nw($static:number,...$let):number{ var  $yield:number = $static; return ($yield + $let.length)|0; }"},
        // super reaches no static in TypeScript, nor anything from a nested
        // function.
        {"static of the super class through super",
         "public function m():String { return super.make(); }", "\nm():string{ return Base.make(); }"},
        {"super in a nested function",
         "public function n():Function { return function():String { return super.who(); }; }",
         "return Base.prototype.who.call(_$this);"},
        // A getter alone would hide the super class's setter.
        {"override of one accessor half",
         "override public function get v():int { return 2; }",
         "\nget v ():number{ return 2; }\nset v (value:number){Ts.superSet(Base,this,'v',value);}"},
        // The library's asset class, by the name TypeScript declares it.
        {"embedded image", "[Embed(source=\"img/a.png\")] public static var Logo:Class;",
         "(function (){\n\tvar _super=EmbedImage;\n\tfunction Logo(){"},
        // With the library, the setter announces the change as in JavaScript.
        {"Bindable variable",
         "[Bindable] public var score:int = 1;",
         "\nget score ():number{return this._bind$_score;}\nset score (value:number){var pre=this._bind$_score;"},
    };
    // The fixture is not restarted between rows, so a.K is declared again from a new file each
    // time and must keep its plain name: a text such as Ts._static(K,'ID' would not match K$1.
    for (const Case& c : cases) {
        TokenClass* k = classIn(std::string("a/K") + std::to_string(&c - &cases[0]) + ".as",
                                std::string("package a { import c.IBaz;\n public class K extends Base {\n ") + c.members +
                                    "\n } }");
        ASSERT_NE(k, nullptr) << c.what;
        const std::string ts = emitClass(k);
        EXPECT_TRUE(contains(ts, c.has)) << c.what << "\n" << ts;
    }
}

// ---------------------------------------------------------------------------
// A whole project

const std::vector<std::pair<const char*, const char*>> kSources = {
    {"src/Main.as",
     "package\n{\n\timport game.Hero;\n\n\tpublic class Main\n\t{\n\t\tpublic function Main()\n\t\t{\n"
     "\t\t\tvar h:Hero = new Hero(\"a\");\n\t\t\ttrace(h.label);\n\t\t}\n\t}\n}\n"},
    {"src/Ts.as",
     "package\n{\n\tpublic class Ts\n\t{\n\t\tpublic static function _class(...args):void {}\n"
     "\t\tpublic static function _static(...args):void {}\n"
     "\t\tpublic static function __typeof(...args):Boolean { return false; }\n\t}\n}\n"},
    {"src/game/IMover.as",
     "package game\n{\n\tpublic interface IMover\n\t{\n\t\tfunction move(dx:int):void;\n"
     "\t\tfunction get speed():Number;\n\t}\n}\n"},
    {"src/game/Unit.as",
     "package game\n{\n\tpublic class Unit\n\t{\n\t\tpublic static const MAX:int = 10;\n"
     "\t\tpublic static var count:int;\n\t\tpublic static var names:Array = [\"a\", \"b\"];\n"
     "\t\tprotected var hp:int = 5;\n\t\tprivate var _name:String;\n\t\tpublic var items:Array = [1];\n\n"
     "\t\tpublic function Unit(name:String)\n\t\t{\n\t\t\t_name = name;\n\t\t\tcount++;\n\t\t}\n\n"
     "\t\tpublic function get name():String { return _name; }\n"
     "\t\tpublic function set name(v:String):void { _name = v; }\n\n"
     "\t\tpublic static function create():Unit { return new Unit(\"x\"); }\n\n"
     "\t\tprivate function heal(n:int):void { hp += n; }\n\t}\n}\n"},
    {"src/game/Hero.as",
     "package game\n{\n\tpublic class Hero extends Unit implements IMover\n\t{\n"
     "\t\tprivate var _speed:Number = 1.5;\n\n\t\tpublic function Hero(n:String)\n\t\t{\n"
     "\t\t\tsuper(n);\n\t\t\ttrace(\"hero\");\n\t\t}\n\n\t\tpublic function move(dx:int):void { _speed += dx; }\n\n"
     "\t\tpublic function get speed():Number { return _speed; }\n\n"
     "\t\tpublic function get label():String { return \"H:\" + name + Helper.list.length; }\n\t}\n}\n\n"
     "class Helper\n{\n\tpublic static var list:Array = [1, 2];\n}\n"},
    {"src/game/util.as", "package game\n{\n\tpublic function twice(n:int):int { return n * 2; }\n}\n"},
    {"src/game/limits.as", "package game\n{\n\tpublic const LIMIT:int = 3;\n}\n"},
    {"src/game/moves.as",
     "package game\n{\n\tpublic function moves(o:Object):Boolean { return o is IMover; }\n}\n"},
    {"src/game/Tool.as",
     "package game\n{\n\tpublic class Tool\n\t{\n\t\tpublic function run():int { return helper(LIMIT) + twice(1); }\n"
     "\t}\n}\n\nfunction helper(n:int):int { return n + 1; }\n"},
};

// The written TypeScript files (line ends made "\n") by path below ts/src/.
const std::vector<std::pair<const char*, const char*>> kExpected = {
    {"Main.ts",
     "///<reference path='game/Hero.ts' />\nmodule quor{\n\t//Quor no need import.\n\texport class Main{\n"
     "\t\tconstructor (){\n\t\t\tvar h:Hero=new Hero(\"a\");\n\t\t\tconsole.log(h.label);\n\t\t}\n\t}\n\n"
     "\tTs._class(Main,'Main');\n}\n\n\n"},
    {"Ts.ts",
     "module quor{\n\t//Quor no need import.\n\texport class Ts{\n\t\tconstructor (){}\n"
     "\t\tstatic _class (...args):void{}\n\t\tstatic _static (...args):void{}\n"
     "\t\tstatic __typeof (...args):boolean{return false;}\n\t}\n\n"
     "\tTs._class(Ts,'Ts');\n}\n\n\n"},
    {"game/Hero.ts",
     "///<reference path='../Ts.ts' />\nmodule quor{\n\t//Quor no need import.\n"
     "\texport class Hero extends Unit implements IMover{\n\t\tprivate _speed:number=1.5;\n"
     "\t\tconstructor (n:string){\n\t\t\tsuper(n);\n\t\t\tconsole.log(\"hero\");\n\t\t}\n"
     "\t\tmove(dx:number):void{this._speed+=dx;}\n\t\tget speed ():number{return this._speed;}\n"
     "\t\tget label ():string{return \"H:\"+this.name+Helper.list.length;}\n\t}\n\n\tclass Helper{\n"
     "\t\tstatic list:Array<any> ;\n\t\tstatic {\n"
     "\t\t\tTs._static(Helper,'list',function(){return [1,2]});\n\t\t}\n\t\tconstructor (){}\n\t}\n\n"
     "\tTs._class(Hero,'game.Hero',Unit);\n}\n\n\n"},
    {"game/IMover.ts",
     "module quor{\n\texport interface IMover {\n\t\tmove(dx:number);\n\t\tspeed:number;\n\t}\n\n}\n\n\n"},
    // A package variable's file, and a class file with a function after its
    // package block.
    {"game/LIMIT.ts", "module quor{\n\texport namespace game{\n\t\texport var LIMIT:number=3;\n\t}\n\n}\n\n\n"},
    {"game/Tool.ts",
     "///<reference path='../Ts.ts' />\nmodule quor{\n\t//Quor no need import.\n"
     "\tvar helper=function(n:number){return (n+1)|0;};\n\texport class Tool{\n\t\tconstructor (){}\n"
     "\t\trun():number{return (helper(game.LIMIT)+game.twice(1))|0;}\n\t}\n\n\tTs._class(Tool,'game.Tool');\n}\n\n\n"},
    {"game/Unit.ts",
     "///<reference path='../Ts.ts' />\nmodule quor{\n\t//Quor no need import.\n\texport class Unit{\n"
     "\t\t/*const*/ static MAX:number=10;\n\t\tstatic count:number=0;\n\t\tstatic names:Array<any> ;\n"
     "\t\tstatic {\n\t\t\tTs._static(Unit,'names',function(){return [\"a\",\"b\"]});\n\t\t}\n"
     "\t\tprotected hp:number=5;\n\t\t_name:string;\n\t\titems:Array<any>=[1];\n"
     "\t\tconstructor (name:string){\n\t\t\tthis._name=name;\n\t\t\tUnit.count=(Unit.count+1)|0;\n\t\t}\n"
     "\t\tprivate heal(n:number):void{this.hp=(this.hp+=n)|0;}\n"
     "\t\tget name ():string{return this._name;}\n\t\tset name (v:string){this._name=v;}\n"
     "\t\tstatic create ():Unit{return new Unit(\"x\");}\n\t}\n\n\tTs._class(Unit,'game.Unit');\n}\n\n\n"},
    // A type test in a package function names the interface as a class's
    // does.
    {"game/moves.ts",
     "module quor{\n\texport namespace game{\n"
     "\t\texport function moves(o:any):boolean{return Ts.__typeof(o,'game.IMover');}\n\t}\n\n}\n\n\n"},
    // A file with only a package function: the function in its package's
    // namespace of the module.
    {"game/twice.ts",
     "module quor{\n\texport namespace game{\n\t\texport function twice(n:number):number{return (n *2)|0;}\n\t}\n\n}\n\n\n"},
};

// Drops every carriage return, so that files written with "\r\n" can be compared with kExpected,
// whose lines end in "\n".
std::string withoutCr(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '\r') out += c;
    return out;
}

TEST(TsBuild, WritesOneFilePerClassFile) {
    support::TempDir tmp("vellox_ts");
    tmp.write("ts.as3proj", support::projectFile());
    for (const auto& s : kSources) tmp.write(s.first, s.second);
    // The options follow the project path in one argument, parted by semicolons: oskel=false
    // builds without that library and ts=true asks for TypeScript.
    const support::RunResult build =
        support::runCompiler({(tmp.path() / "ts.as3proj").string() + ";oskel=false;ts=true;"});
    ASSERT_EQ(build.status, 0) << build.out << build.err;

    // Beside them the declarations of the run-time names, less Ts, which
    // this project declares itself.
    const fs::path root = tmp.path() / "bin" / "ts" / "src";
    // Names are taken relative to ts/src/ and follow the declaration, not the source file:
    // util.as, which declares twice, gives game/twice.ts, and limits.as gives game/LIMIT.ts.
    std::vector<std::string> written;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) written.push_back(fs::relative(e.path(), root).string());
    // Directory order is unspecified, so the list is sorted by bytes, capitals before small
    // letters. The rows of kExpected must be kept in that order, Main.ts and Ts.ts before game/,
    // with vellox.d.ts last.
    std::sort(written.begin(), written.end());
    std::vector<std::string> expected;
    for (const auto& e : kExpected) expected.push_back(e.first);
    expected.push_back("vellox.d.ts");
    EXPECT_EQ(written, expected);
    const std::string declared = support::slurp(root / "vellox.d.ts");
    EXPECT_TRUE(contains(declared, "declare var Quor: any;\n")) << declared;
    EXPECT_FALSE(contains(declared, "declare var Ts")) << declared;
    // E4X values, and the library name that a standalone build's embedded
    // assets test for.
    EXPECT_TRUE(contains(declared, "declare class XML { constructor(value?: any); [name: string]: any; }\n"))
        << declared;
    EXPECT_TRUE(contains(declared, "declare class XMLList {")) << declared;
    EXPECT_TRUE(contains(declared, "declare var oskel: any;\n")) << declared;
    for (const auto& e : kExpected) EXPECT_EQ(withoutCr(support::slurp(root / e.first)), e.second) << e.first;

    // A second build writes the same bytes.
    std::vector<std::string> first;
    // Read into memory before the second run, which writes to the same paths. Carriage returns are
    // kept here, so a change in line ends counts as a difference.
    for (const auto& e : kExpected) first.push_back(support::slurp(root / e.first));
    ASSERT_EQ(support::runCompiler({(tmp.path() / "ts.as3proj").string() + ";oskel=false;ts=true;"}).status, 0);
    for (size_t i = 0; i < kExpected.size(); ++i)
        EXPECT_EQ(support::slurp(root / kExpected[i].first), first[i]) << kExpected[i].first;

    // The files, with the declarations, type-check.
    if (support::runCommand("command -v tsc").status != 0) return;
    // With --noEmit tsc checks the types and writes no JavaScript. The files go into one call
    // because they need each other: game/Hero.ts extends Unit, which game/Unit.ts declares, yet
    // its reference line names just Ts.ts. Paths are quoted because the command goes through a
    // shell.
    std::string cmd = "tsc --noEmit --target es2020 " + support::quote((root / "vellox.d.ts").string());
    for (const auto& e : kExpected) cmd += " " + support::quote((root / e.first).string());
    const support::RunResult checked = support::runCommand(cmd, true);
    EXPECT_EQ(checked.status, 0) << checked.out;
}

}  // namespace
