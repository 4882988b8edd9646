// Var and const emission: statements in functions, package-level variables,
// the constructor field lists, the marked class-body statics and their
// TypeScript forms; a compiled project is run under Node.js.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TokenEmbed.h"
#include "TokenVar.h"
#include "support/classes.h"
#include "support/functions.h"
#include "support/support.h"
#include "tokenizer.h"

namespace {

// Drives the var emitter on parsed members and returns the text it writes. The number passed as
// mode picks the part: for instance fields, 10 gives literal and default values and 1 the computed
// ones, with 100 and 101 as the same split in TypeScript; for statics, 2 gives the class-body
// entries and 201 their TypeScript form.
class VarEmit : public cls::ClassFiles {
protected:
    // The flag is a global, so it is cleared after the base set-up and before a test emits: the
    // expected texts are compared character by character.
    void SetUp() override {
        cls::ClassFiles::SetUp();
        __SHOWDEBUG__ = false;
    }

    // Every instance variable of k written in one field mode.
    static std::string fields(TokenClass* k, int mode) {
        std::string out;
        // All statements append to one string in declaration order, so an expected text also fixes
        // the order between statements. Tests call this several times on one class, which relies
        // on emission leaving the tokens usable.
        for (Token* v : k->instanceVars) v->toJsScript(out, k->root, mode, 0);
        return out;
    }

    // Every static variable of k written in one class-body mode.
    static std::string statics(TokenClass* k, int mode = 2) {
        std::string out;
        for (Token* v : k->staticVars) v->toJsScript(out, k->root, mode, 0);
        return out;
    }

    // The body of method name as written.
    static std::string method(TokenClass* k, const char* name) {
        TokenFunction* f = fntest::findFn(k, name);
        // A missing function becomes a readable text instead of a null dereference, so a failed
        // comparison prints which name was not found.
        if (!f) return "<no " + std::string(name) + ">";
        std::string out;
        f->toJsScript(out, f->root, 1, 0);
        // The signature is cut off at the first brace, so the checks see the body alone.
        const size_t b = out.find('{');
        return b == std::string::npos ? out : out.substr(b);
    }
};

}  // namespace

TEST_F(VarEmit, LocalStatementsGetTheirTypesDefaults) {
    struct Case {
        const char* statement;
        const char* written;
    };
    // An initialiser is copied with its own spacing, while an added default is written without
    // spaces: in the second case u keeps " = 7" and o, which has no value, becomes "o=null". Names
    // without a type or typed * get nothing, because undefined is already their value in
    // JavaScript.
    const Case cases[] = {
        {"var a:int, b:Boolean, c:Number, d:String;", "var  a=0, b=false, c=NaN, d=null;"},
        {"var u:uint = 7, o:Object;", "var  u = 7, o=null;"},
        {"var x;", "var  x;"},
        {"var v:*, k:Vector.<int>;", "var  v, k=null;"},
        // The last child of a statement without ";" gets its default too.
        {"var n:int\n", "var  n=0"},
    };
    for (const Case& c : cases) {
        // Each case declares the same class again, so what the previous case registered is cleared
        // first.
        buildState().reset();
        TokenClass* k = classWith(std::string("public function f():void {\n") + c.statement + "\n}\n");
        EXPECT_NE(method(k, "f").find(c.written), std::string::npos) << c.statement << "\n" << method(k, "f");
    }
}

TEST_F(VarEmit, LocalStatementsInTypeScriptDebugAndLoops) {
    const std::string members =
        "public function f():void {\n"
        "var list:Array = [];\n"
        "var a:int, s:String = 'x';\n"
        "for (var i:int = 0; i < 2; i++) {}\n"
        "for each (var item:int in list) {}\n"
        "}\n";
    TokenClass* k = classWith(members);
    // The flag is a global read while text is written, not while parsing, so it is raised around
    // the one emission and lowered before the next. The same parsed class then gives the debug
    // text below in plain JavaScript.
    __ISTOTS = true;
    std::string ts = method(k, "f");
    __ISTOTS = false;
    // var, not let: the loop's i is the function's, as AS3 means.
    EXPECT_NE(ts.find("var  a:number=0, s:string = 'x';"), std::string::npos) << ts;
    // No type text in a for header.
    EXPECT_NE(ts.find("(var  i = 0;"), std::string::npos) << ts;

    // Debug output is switched on for this emission alone, as the flag would otherwise stay set
    // for later tests.
    __ISDEBUG__ = true;
    std::string debug = method(k, "f");
    __ISDEBUG__ = false;
    // Only s is checked: the check follows the whole statement on a line of its own, and no check
    // of the int a stands between them.
    EXPECT_NE(debug.find("var  a=0, s = 'x';\nif(!__DEBUGTYPE__(s,'String')) debugger;"), std::string::npos) << debug;
    // The header's variable is not checked, and the loop variable of a for
    // each gets no default.
    EXPECT_EQ(debug.find("__DEBUGTYPE__(i"), std::string::npos) << debug;
    EXPECT_EQ(debug.find("$each_item=0"), std::string::npos) << debug;
}

TEST_F(VarEmit, DirectiveInFunctionTurnsLocalDefaultsOff) {
    // The directive works per function: a in f stays bare while b in g, a method of the same
    // class, still gets "=0".
    TokenClass* k = classWith(
        "public function f():void {\n//[DISABLE-ADD-VARIABLE-DEFAULT-VALUE]\nvar a:int;\n}\n"
        "public function g():void {\nvar b:int;\n}\n");
    EXPECT_NE(method(k, "f").find("var  a;"), std::string::npos) << method(k, "f");
    EXPECT_NE(method(k, "g").find("var  b=0;"), std::string::npos) << method(k, "g");
}

TEST_F(VarEmit, PackageLevelVariablesGoToTheEndScript) {
    Parse* p = parse("a/b/V.as", "package a.b {\npublic var x:int = 1;\n}\n");
    ASSERT_NE(p->scriptFile, nullptr);
    // The return text and the end script are two outputs of one call: emitting the file fills
    // scriptFile->endScript as a side effect, so it must run before endScript is read.
    p->toJsScript(p->jsText, p, 0, 0);
    // The package object has to exist before a member is assigned to it, so the line creates a.b
    // first. With no class in the file, jsText must not carry the assignment as well.
    EXPECT_EQ(p->scriptFile->endScript, "\tQuor.__package('a.b');a.b.x = 1;\r\n");
    EXPECT_EQ(p->jsText.find("x = 1"), std::string::npos);

    // Every declarator is a member of the package; typed primitives get
    // their default.
    Parse* q = parse("W.as", "package {\npublic var y:int, z:String = \"s\", n:Number;\n}\n");
    q->toJsScript(q->jsText, q, 0, 0);
    // The unnamed package has no object to create, so its members go straight on window. Only the
    // declarators without a value, y and n, get defaults.
    EXPECT_EQ(q->scriptFile->endScript, "\twindow.y=0, window.z = \"s\", window.n=NaN;\r\n");

    // A function value is part of the line, not a function of the package.
    Parse* f = parse("a/c/F.as", "package a.c {\npublic var f:Function = function():int { return 1; }\n}\n");
    f->toJsScript(f->jsText, f, 0, 0);
    EXPECT_EQ(f->scriptFile->endScript, "\tQuor.__package('a.c');a.c.f = function(){ return 1; };\r\n");
    // The function text must appear once, inside the assignment above, and not a second time in
    // the file's own code.
    EXPECT_EQ(f->jsText.find("function"), std::string::npos) << f->jsText;
}

TEST_F(VarEmit, FieldListsSplitLiteralAndComputedValues) {
    struct Case {
        const char* members;
        const char* ten;
        const char* one;
    };
    // Each row gives the text for mode 10, then for mode 1. In the row with t, m and k, the
    // literal t and the defaulted k go to the first list and Math.random() to the second, so k is
    // written ahead of m although it is declared after it. Computed int values are wrapped in |0,
    // plain literals are not. An untyped name without a value, such as u, leaves only the line
    // start.
    const Case cases[] = {
        {"public var n:int = 5;", "\n this.n = 5;", ""},
        // Values made of literals alone go first: numbers, strings, true,
        // false, null, and arrays and objects of them.
        {"public var s:Array = [1, -2, [\"a\"], {k: null}];", "\n this.s = [1, -2, [\"a\"], {k: null}];", ""},
        {"public var n:int = -4;", "\n this.n = -4;", ""},
        {"public var m:Number = Math.max(1, 2);", "", "\n this.m = Math.max(1, 2);"},
        {"public var a:int;", "\n this.a=0;", ""},
        {"public var b:Boolean, c:Number, o:Object, u;", "\n this.b=false;\n this.c=NaN;\n this.o=null;\n ", ""},
        {"public var t:String = \"x\", m:Number = Math.random(), k:uint;", "\n this.t = \"x\";\n this.k=0;",
         "\n this.m = Math.random();"},
        {"public var yes:Boolean = true, no:Object = null, h:int = 0x1F;",
         "\n this.yes = true;\n this.no = null;\n this.h = 0x1F;", ""},
        // Any other value is computed, in declaration order with the others.
        {"public var sum:int = 1 + 2;", "", "\n this.sum = (1 + 2)|0;"},
        {"public var n:Number = 1, p:Array = [n], q:Object = {k: n}, r:int = -n;", "\n this.n = 1;",
         "\n this.p = [this.n];\n this.q = {k: this.n};\n this.r = (-this.n)|0;"},
        // Ended, though the function's body ended the statement.
        {"public var f:Function = function():int { return 1; };", "", "\n this.f = function(){ return 1; };"},
        // A last name without ";" is a bare name like any other.
        {"public var z:int", "\n this.z=0;", ""},
        {"[Bindable] public var v:int = 1;\n[Bindable] public var w:String;",
         "\n this._bind$_v = 1;\n this._bind$_w=null;", ""},
    };
    for (const Case& c : cases) {
        buildState().reset();
        TokenClass* k = classWith(std::string(c.members) + "\n");
        ASSERT_NE(k, nullptr) << c.members;
        // Both lists are read from the same tokens and compared whole, so a value that is lost,
        // doubled or put in the wrong list fails one of the two checks.
        EXPECT_EQ(fields(k, 10), c.ten) << c.members;
        EXPECT_EQ(fields(k, 1), c.one) << c.members;
    }
}

TEST_F(VarEmit, FieldDefaultsCommentedOutByClassDirective) {
    // The directive stands inside a method but governs the fields of the class. Defaults are kept
    // as commented lines, and the written value of n is untouched.
    TokenClass* k = classWith(
        "public var a:int;\npublic var s:Object;\npublic var n:int = 2;\n"
        "public function f():void {\n/*[DISABLE-ADD-VARIABLE-DEFAULT-VALUE]*/\n}\n");
    EXPECT_EQ(fields(k, 10), "\n //this.a=0;\n //this.s=null;\n this.n = 2;");
}

TEST_F(VarEmit, NonEnumerableFieldsAreListed) {
    TokenClass* k = classWith("NOENUMERATION public var a:int, b:Array = [];\npublic var c:int;\n");
    // The names are collected while the fields are written, so the set is read only after both
    // modes have run.
    fields(k, 10);
    fields(k, 1);
    // The modifier belongs to the statement and therefore covers a and b alike; c comes from
    // another statement and stays out.
    ASSERT_EQ(k->noEnumerationVars.size(), 2u);
    EXPECT_TRUE(k->noEnumerationVars.count("a"));
    EXPECT_TRUE(k->noEnumerationVars.count("b"));
    // The class is emitted after its fields were already written once, and each name must still be
    // listed a single time.
    const std::string js = cls::emitClass(k);
    EXPECT_NE(js.find("__uns(this,['a','b']);"), std::string::npos) << js;
}

TEST_F(VarEmit, EmbeddedAssetFieldGetsItsClassExpression) {
    TokenClass* k = classWith("[Embed(source=\"a.png\")] public var Logo:Class;\n");
    ASSERT_EQ(k->instanceVars.size(), 1u);
    auto* v = static_cast<TokenVar*>(k->instanceVars[0]);
    // The cast is checked because kind, source and attributes exist on the embed token type, not
    // on the base token held by the statement.
    auto* e = dynamic_cast<TokenEmbed*>(v->embed);
    ASSERT_NE(e, nullptr);
    // What the metadata's own pretreatment records.
    e->kind = "image";
    // The source keeps its quotes, since it is pasted as it stands into the load call.
    e->source = "\"a.png\"";
    EXPECT_EQ(fields(k, 10),
              "\n this.Logo=(function (){\n\tvar _super=oskel.display.EmbedImage;\n\tfunction Logo(){\n"
              "\t\t_super.apply(this,arguments);\n\t\tthis.load(\"a.png\");\n\t}\n"
              "\tLogo.prototype=_super.prototype;\n\treturn Logo;\n})();\n");
    // The kind selects the base class of the generated expression, and the symbol attribute
    // becomes a second argument of load.
    e->kind = "swf";
    e->attributes["symbol"] = "\"Hero\"";
    EXPECT_NE(fields(k, 10).find("EmbedSymbol;") , std::string::npos);
    EXPECT_NE(fields(k, 10).find("this.load(\"a.png\",\"Hero\");"), std::string::npos);
    // A source of no known kind gives no value.
    e->kind.clear();
    // What remains is the line start alone, the same as for an untyped field without a value.
    EXPECT_EQ(fields(k, 10), "\n ");
}

TEST_F(VarEmit, StaticsAreMarkedEntries) {
    struct Case {
        const char* members;
        const char* written;
    };
    // An entry is the byte 3, the quoted name, a comma and the assignment. Each declarator gets
    // its own entry, so the commas of the source disappear: "b:Boolean, c:int" becomes two
    // entries. Unlike instance fields, an untyped static is assigned undefined explicitly, so that
    // its entry has a body.
    const Case cases[] = {
        {"static var count:int = 3;", "\n \x03'count',this.count = 3;"},
        {"static var list:Array;", "\n \x03'list',this.list=null;"},
        {"static var n:Number;", "\n \x03'n',this.n=NaN;"},
        {"static var u;", "\n \x03'u',this.u=undefined;"},
        {"static var w:*;", "\n \x03'w',this.w=undefined;"},
        {"static var b:Boolean, c:int;", "\n \x03'b', this.b=false\n \x03'c', this.c=0;"},
        {"public static const MAX:int = 10;", "\n \x03'MAX',this.MAX = 10;"},
        {"static var s:String = \"a\", t:Object = {};", "\n \x03's',this.s = \"a\"\n \x03't',this.t = {};"},
        // A function value ends the statement with its body.
        {"static var f:Function = function():void {};", "\n \x03'f',this.f = function(){}"},
        // The statement's last child, without ";".
        {"static var q:int", "\n \x03'q', this.q=0"},
    };
    for (const Case& c : cases) {
        buildState().reset();
        TokenClass* k = classWith(std::string(c.members) + "\n");
        ASSERT_NE(k, nullptr) << c.members;
        EXPECT_EQ(statics(k), c.written) << c.members;
    }
}

TEST_F(VarEmit, StaticsBecomeImmediateOrLazyInTheClass) {
    // The five statics cover the ways out of a marked entry. A number, a string or a default is
    // assigned at once, while an array waits in __static until first use, although a field would
    // treat it as a literal. The STATIC SAFE comment makes e immediate in spite of its call.
    TokenClass* k = classWith(
        "public static var a:int = 5;\n"
        "public static var b:Array = [1, 2];\n"
        "public static var c:Boolean, d:Number;\n"
        "public static var e:String = /*[STATIC SAFE]*/ make();\n"
        "public static function make():String { return 'm'; }\n");
    const std::string js = cls::emitClass(k);
    EXPECT_NE(js.find("B.a = 5;\n"), std::string::npos) << js;
    EXPECT_NE(js.find("B.c=false;\n"), std::string::npos) << js;
    EXPECT_NE(js.find("B.d=NaN;\n"), std::string::npos) << js;
    // The list closes right after b, which shows that no other static was made lazy.
    EXPECT_NE(js.find("__static(B,\n['b',function(){return this.b = [1, 2];}\n]);"), std::string::npos) << js;
    EXPECT_NE(js.find("B.e = "), std::string::npos) << js;
    // The marker byte is internal to the class emitter; one left over would end up in the
    // generated script.
    EXPECT_EQ(js.find('\x03'), std::string::npos) << js;
}

TEST_F(VarEmit, StaticOfClassTypeRaisesThatClassOrderWeight) {
    TokenClass* foo = classWith("", "Foo");
    TokenClass* k = classWith(
        "public static var inst:Foo = null;\n"
        "public static var n:int = 1;\n"
        "public static var same:B = null;\n");
    // The weights are set by hand so that the result depends on the emission below and not on what
    // parsing left.
    k->orderWeight = 5;
    foo->orderWeight = 0;
    // The text is dropped; the call is made for its effect on the weights.
    statics(k);
    // Foo must rank above the class that refers to it: 5 + 1 = 6. The static typed with B itself
    // must not raise B, or its weight would grow on its own account.
    EXPECT_EQ(foo->orderWeight, 6);
    EXPECT_EQ(k->orderWeight, 5);
    // Not from the static-initialiser context.
    foo->orderWeight = 0;
    // The helper passes 0 as the last argument, so the loop is written out here to pass 2, the
    // static-initialiser context.
    for (Token* v : k->staticVars) {
        std::string out;
        v->toJsScript(out, k->root, 2, 2);
    }
    EXPECT_EQ(foo->orderWeight, 0);
}

TEST_F(VarEmit, DisabledConstantsWriteNothing) {
    TokenClass* k = classWith(
        "/*[DISBALEOUTCONST-BEGIN]*/\npublic static const S:int = 1;\npublic const I:int = 2;\n"
        "/*[DISBALEOUTCONST-END]*/\n"
        "public function f():void {\n/*[DISBALEOUTCONST-BEGIN]*/ const L:int = 3; /*[DISBALEOUTCONST-END]*/\n}\n");
    // Each mode is tried because each decides separately what to skip; even a lone line start
    // would break the comparison with the empty string.
    for (int mode : {10, 1, 100, 101}) EXPECT_EQ(fields(k, mode), "") << mode;
    for (int mode : {2, 201}) EXPECT_EQ(statics(k, mode), "") << mode;
    EXPECT_EQ(method(k, "f").find("L"), std::string::npos) << method(k, "f");
}

TEST_F(VarEmit, TypeScriptFieldsAndStatics) {
    TokenClass* foo = classWith("", "Foo");
    (void)foo;
    // The members cover the modifiers and the three fates of a static array: items has content and
    // is deferred, empty is written in place, and safe is written in place because of its comment.
    TokenClass* k = classWith(
        "private const K:int = 1;\n"
        "protected var p:String;\n"
        "public var n:Number;\n"
        "public var r:Number = Math.random();\n"
        "public static var max:int = 10;\n"
        "public static var items:Array = [1];\n"
        "public static var empty:Array = [];\n"
        "public static const C:int = 2;\n"
        "private static var g:Boolean;\n"
        "public static var safe:Array = /*[STATIC SAFE]*/ [2];\n");
    // The flag must stay raised across all three emissions, since types and modifiers are written
    // only for TypeScript.
    __ISTOTS = true;
    // Fields keep their declared type and get no default: p is written as "p:string", not with
    // null. A const field turns into readonly, and protected is dropped.
    EXPECT_EQ(fields(k, 100), "\n private readonly K:number = 1;\n p:string;\n n:number;");
    EXPECT_EQ(fields(k, 101), "\n r:number = Math.random();");
    const std::string body = statics(k, 201);
    __ISTOTS = false;
    // A static const keeps its const only as a comment, and the Boolean static does get a default.
    // The line of items has no value, because that value is moved to the deferred text checked
    // next.
    EXPECT_EQ(body,
              "\n static max:number = 10;"
              "\n static items:Array<any> ;"
              "\n static empty:Array<any> = [];"
              "\n /*const*/ static C:number = 2;"
              "\n  private static g:boolean=false;"
              "\n static safe:Array<any> =/*[SAFE]*/  [2];");
    // Writing the statics fills this text, so it is read after them. It gives items its value
    // through a function, which pairs with the bare declaration above.
    EXPECT_EQ(k->deferredStaticInits, "Ts._static(B,'items',function(){return  [1]});\n");
}

// A project compiled by the built compiler and run: instance fields with
// literal, default and computed values, statics assigned at once or on first
// use, constants, locals and package-level variables.
TEST(VarNode, ProjectFieldsStaticsAndPackageVariablesRun) {
    // The generated script can only be checked by running it, so the test is skipped where Node.js
    // is absent.
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    support::TempDir dir("vellox_var");
    dir.write("p/app.as3proj", support::projectFile("app"));
    // A package without classes: nothing else makes its object.
    dir.write("p/src/conf/flags.as", "package conf\n{\n\tpublic var verbose:Boolean = true;\n}\n");
    dir.write("p/src/conf/greet.as",
              "package conf\n{\n\tpublic var greet:Function = function(n:String):String { return 'hi ' + n; };\n}\n");
    // Only lives lacks a value; it must read as 0 at run time through the default in the end
    // script.
    dir.write("p/src/game/settings.as", "package game\n{\n\tpublic var level:int = 3, title:String = 't', lives:int;\n}\n");
    dir.write("p/src/game/Unit.as",
              "package game\n{\n\tpublic class Unit\n\t{\n"
              "\t\tpublic var hp:int = 10;\n"
              "\t\tpublic var name:String;\n"
              "\t\tpublic var speed:Number;\n"
              "\t\tpublic var alive:Boolean = true, tags:Array = ['a', 'b'], count:uint;\n"
              "\t\tpublic var onHit:Function = function(n:int):int { return n * 2; };\n"
              // The body begins with a bracket right after the function value.
              "\t\tpublic function Unit() { [7].forEach(function(v:int):void { trace('each', v); });\n"
              "\t\t\ttrace('unit', this.hp, this.name, this.speed, this.alive, this.tags.length, this.count); }\n"
              "\t}\n}\n");
    // The initialiser of list calls make(), which traces. The position of "made" in the output
    // thus tells when the static was first evaluated.
    dir.write("p/src/Main.as",
              "package\n{\n\timport game.Unit;\n\n\tpublic class Main\n\t{\n"
              "\t\tpublic static const MAX:int = 10;\n"
              "\t\tpublic static var ready:Boolean, total:int;\n"
              "\t\tpublic static var list:Array = Main.make();\n"
              "\t\tpublic static var label:String = 'main';\n"
              "\t\tpublic static function make():Array { trace('made'); return [1, 2, 3]; }\n"
              "\t\tpublic function Main()\n\t\t{\n"
              "\t\t\tvar u:Unit = new Unit();\n"
              "\t\t\ttrace(u.onHit(4));\n"
              "\t\t\tvar i:int, s:String, d:Number, b:Boolean, k:int = 2;\n"
              "\t\t\ttrace(i, s, d, b, k);\n"
              "\t\t\ttrace(Main.MAX, Main.ready, Main.total, Main.label);\n"
              "\t\t\ttrace('before');\n"
              "\t\t\ttrace(Main.list.length, Main.list.length);\n"
              "\t\t\ttrace(window.game.level, window.game.title, window.game.lives, window.conf.verbose);\n"
              "\t\t\ttrace(window.conf.greet('x'));\n"
              "\t\t}\n"
              "\t}\n}\n");
    // A failed build ends the test here, before a script that may not exist is run.
    ASSERT_TRUE(support::builds(dir.path() / "p/app.as3proj", ";oskel=false;outalllib=true"));
    const std::string script = (dir.path() / "p/bin/h5/app.max.js").string();
    const std::string out = support::runModule(script);
    // "each 7" comes first because the Unit constructor runs before onHit(4) gives 8. It also
    // proves the field assignment is closed: otherwise [7] would index the function value. "made"
    // follows "before" and appears once although list is read twice, so the value is computed on
    // first use and then kept.
    EXPECT_EQ(out,
              "each 7\n"
              "unit 10 null NaN true 2 0\n"
              "8\n"
              "0 null NaN false 2\n"
              "10 false 0 main\n"
              "before\n"
              "made\n"
              "3 3\n"
              "3 t 0 true\n"
              "hi x\n")
        << support::slurp(script);
}
