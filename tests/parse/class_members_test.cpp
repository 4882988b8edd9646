// Class members after the registration call: methods, accessors, bindable
// properties, static methods and variables, the static initialiser and the
// constructor's captured this; the emitted classes are also run under
// Node.js.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "prelude.h"
#include "support/classes.h"

using cls::bodyOf;
using cls::ClassFiles;
using cls::emitClass;
using cls::FakeField;

namespace {

using MembersBody = ClassFiles;
using MembersAccessors = ClassFiles;
using MembersStatics = ClassFiles;
using MembersConstructor = ClassFiles;
using MembersNode = ClassFiles;

// The text from the first from (included) to the first to after it
// (excluded).
std::string between(const std::string& js, const std::string& from, const std::string& to) {
    // A missing start gives a readable marker instead of an empty string, so a failed comparison
    // tells what was not found. A missing end makes the result run to the end of the text.
    const size_t a = js.find(from);
    if (a == std::string::npos) return "<no " + from + ">";
    const size_t b = js.find(to, a);
    return js.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// What class emission writes after the registration call, up to the end of
// the closure.
std::string afterRegistration(const std::string& js) {
    const size_t reg = js.find("__class(");
    if (reg == std::string::npos) return "<no registration>";
    const size_t from = js.find("\n\n", reg) + 2;
    // The last "return " is the one that ends the closure. Method bodies contain returns as well,
    // so a forward search would cut the text at the first of them.
    const size_t to = js.rfind("return ");
    return js.substr(from, to - from);
}

// A class-body statement that writes a fixed text in mode 2, as static
// variable emission does with its marked entries.
class FixedStatement : public Token {
public:
    std::string text;
    // The statement adds itself to the body it is given, so creating one is enough to make it part
    // of the class. Statements keep the order in which they are created.
    FixedStatement(Token* body, std::string t) : Token(TOKEN_VAR, "var", 0, 0, body), text(std::move(t)) {
        modifierFlags = TOKEN_FLAG_STATIC;
        body->push(this);
    }
    // In other modes nothing is written, so the text can't appear twice if emission visits the
    // body more than once in different modes.
    int toJsScript(std::string& out, Parse*, int mode, int) override {
        if (mode == 2) out += text;
        return 0;
    }
};

// Looks through the instance methods first and then the static ones, so an instance method wins
// over a static one of the same name. Empty slots in the lists are skipped. The callers use the
// result without a check, so the name must exist in the parsed class.
TokenFunction* method(TokenClass* k, const std::string& name) {
    for (Token* m : k->methods)
        if (m && m->getValue() == name) return static_cast<TokenFunction*>(m);
    for (Token* m : k->staticFunctions)
        if (m && m->getValue() == name) return static_cast<TokenFunction*>(m);
    return nullptr;
}

// Fixes the order after the registration: prototype line, interface list, methods as declared,
// then one __uns call for the non-enumerable ones.
TEST_F(MembersBody, MethodsAfterImplementsListAndNonEnumerableNames) {
    _ompilerOptions_.useOskel = false;
    parse("a/IA.as", "package a { public interface IA { function run():void; } }");
    TokenClass* k = mainOf(parse("a/Foo.as",
                                 "package a {\n public class Foo implements IA {\n"
                                 "  public function run():void { trace(1); }\n"
                                 "  public function hide():int { return 2; }\n"
                                 "  public function toJSON():Object { return this; }\n"
                                 " }\n}\n"));
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->implementsMap.size(), 1u);
    // The flag is set on the parsed tokens by hand. Both methods are still written like run; the
    // flag just adds their names to the __uns list, in declaration order.
    method(k, "hide")->modifierFlags |= TOKEN_FLAG_NOENUMERATION;
    method(k, "toJSON")->modifierFlags |= TOKEN_FLAG_NOENUMERATION;
    EXPECT_EQ(afterRegistration(emitClass(k)),
              "var __proto=Foo.prototype;\n"
              "Quor.imps(__proto,{\"a.IA\":true})\n"
              "\n__proto.run=function(){ console.log(1); }"
              "\n__proto.hide=function(){ return 2; }"
              "\n__proto.toJSON=function(){ return this; }\n"
              "__uns(__proto,['hide','toJSON']);\n");
}

// A method that writes nothing (a QuorAsyn_ method, one without body) leaves
// no "__proto." that would join the next piece of output, and its comment
// goes with it.
TEST_F(MembersBody, MethodWithoutOutputLeavesNothingBehind) {
    _ompilerOptions_.useOskel = false;
    // With comments switched on, the comment of a method that writes nothing would show up in the
    // output if it were not dropped together with the method.
    CompilerOptions::ReservedComment = true;
    TokenClass* k = mainOf(parse("a/Foo.as",
                                 "package a {\n public class Foo {\n"
                                 "  public function QuorAsyn_step():void { trace(0); }\n"
                                 "  public native function later():void;\n"
                                 "  public function run():void { trace(1); }\n"
                                 "  public function QuorAsyn_last():void { trace(2); }\n"
                                 "  public static function make():int { return 3; }\n"
                                 " }\n}\n"));
    ASSERT_NE(k, nullptr);
    // The skipped method gets a comment and the non-enumerable flag, the two things that could
    // leave a trace of it. Later checks look for the word step and for any __uns call.
    method(k, "QuorAsyn_step")->comment = "/** step */";
    method(k, "QuorAsyn_step")->modifierFlags |= TOKEN_FLAG_NOENUMERATION;
    const std::string after = afterRegistration(emitClass(k));
    // Static methods start with a line feed and an indent, so this cut holds the instance part
    // alone. Of the four instance methods just run writes something, and nothing may stand before
    // or after it.
    EXPECT_EQ(between(after, "var __proto", "\n  "),
              "var __proto=Foo.prototype;\n\n__proto.run=function(){ console.log(1); }\n");
    EXPECT_EQ(after.find("step"), std::string::npos) << after;
    EXPECT_EQ(after.find("__uns"), std::string::npos) << after;
    EXPECT_NE(after.find("Foo.make=function(){ return 3; }"), std::string::npos) << after;
}

// The prototype line is written when something after it uses __proto or a bindable property
// exists, and is left out for a class with no members or with a static accessor alone.
TEST_F(MembersBody, PrototypeLineAndBindableProperties) {
    struct Case {
        const char* what;
        const char* source;
        std::function<void(TokenClass*)> setup;
        std::string expected;
    };
    // The shared end of the bindable accessor, from the property name on. Rows put the kind and
    // the target in front: 0 and __proto for an instance, 1 and the class for a static. The
    // generated setter returns early on an equal value, so the change event is sent for real
    // changes.
    const std::string G = "'count',function(){return this._bind$_count;},function(value){var pre=this._bind$_count;"
                          "if(pre===value) return;this._bind$_count=value;"
                          "mx.events.PropertyChangeEvent.event(this,'count',pre,value);});\n";
    const std::string proto = "var __proto=B.prototype;\n";
    const std::vector<Case> cases = {
        {"nothing to write", "", nullptr, ""},
        {"bindable instance variable, no methods", "", [](TokenClass* k) { k->bindableProps["count"] = "0"; },
         proto + "__getset(0,__proto," + G},
        {"bindable static variable", "", [](TokenClass* k) { k->bindableProps["count"] = "1"; },
         proto + "__getset(1,B," + G},
        {"bindable and an implements list: the line twice", "",
         [](TokenClass* k) {
             // The map value selects the kind of accessor: "0" is expected as
             // __getset(0,__proto,...) and "1" as __getset(1,B,...).
             k->bindableProps["count"] = "0";
             k->implementsMap["a.IA"] = "a.IA";
         },
         proto + "__getset(0,__proto," + G + proto + "Quor.imps(__proto,{\"a.IA\":true})\n"},
        // The static accessor's slot in the static methods adds blank text.
        {"static accessor alone needs no prototype", "public static function get n():int { return 1; }\n",
         nullptr, "__getset(1,B,'n',function(){ return 1; });\n\n\n  \n"},
        {"instance accessor", "public function get n():int { return 1; }\n", nullptr,
         proto + "__getset(0,__proto,'n',function(){ return 1; });\n\n"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        buildState().reset();
        // The row number goes into the file name, giving a/B0.as to a/B5.as, while the class is
        // called B in all of them, so the expected texts can share the name.
        TokenClass* k = mainOf(parse("a/B" + std::to_string(i) + ".as",
                                     std::string("package a {\n public class B {\n") + c.source + " }\n}\n"));
        ASSERT_NE(k, nullptr);
        // Setup changes the parsed class before emission, which adds the bindable properties and
        // interfaces without needing source syntax for them.
        if (c.setup) c.setup(k);
        EXPECT_EQ(afterRegistration(emitClass(k)), c.expected);
    }
}

TEST_F(MembersBody, BindablePropertiesInNameOrder) {
    TokenClass* k = mainOf(parse("a/B.as", "package a {\n public class B {}\n}\n"));
    // The names go in as zeta, alpha, mid and must come out sorted, so the result doesn't depend
    // on the order of insertion.
    for (const char* n : {"zeta", "alpha", "mid"}) k->bindableProps[n] = "0";
    const std::string js = emitClass(k);
    const size_t a = js.find("'alpha'"), m = js.find("'mid'"), z = js.find("'zeta'");
    // Checking the last name is enough: npos is the largest value, so if alpha or mid were
    // missing, one of the two comparisons below would fail.
    ASSERT_NE(z, std::string::npos);
    EXPECT_LT(a, m);
    EXPECT_LT(m, z);
}

// A static method named name or length cannot be assigned to the class
// function: it is defined on it.
TEST_F(MembersBody, StaticMethodsNamedLikeFunctionProperties) {
    // In JavaScript the name and length of a function are read-only but configurable, so a plain
    // assignment has no effect or throws in strict mode, whereas defineProperty replaces them. The
    // method make shows the ordinary form beside them.
    _ompilerOptions_.useOskel = false;
    TokenClass* k = mainOf(parse("a/S.as",
                                 "package a {\n public class S {\n"
                                 "  public static function make():int { return 1; }\n"
                                 "  public static function name():String { return 'n'; }\n"
                                 "  public static function length():int { return 7; }\n"
                                 " }\n}\n"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(afterRegistration(emitClass(k)),
              "\n    S.make=function(){ return 1; }\n"
              "\n    Object.defineProperty(S,'name',{value:function(){ return 'n'; },"
              "writable:true,enumerable:true,configurable:true})\n"
              "\n    Object.defineProperty(S,'length',{value:function(){ return 7; },"
              "writable:true,enumerable:true,configurable:true})\n");
}

struct AccessorCase {
    // More than a label: the test searches it for "super class's" to decide whether a super class
    // is needed. Rewording the text of a static row can change what gets compiled.
    const char* what;
    const char* base;  // members of a.A ("" for no super class)
    const char* own;   // members of b.B
    // One line, the first __getset call of the class. The argument order is kind, target, name,
    // getter, setter; a missing getter is null and a missing setter is left off.
    const char* expected;
};

// A getter or setter declared alone must take its other half from the super class, or assigning in
// the subclass would lose the inherited behaviour. For instances the half is named just when the
// super class really has it; for statics it is named in any case.
TEST_F(MembersAccessors, MissingHalvesAndTheSuperClass) {
    const std::vector<AccessorCase> cases = {
        {"getter, the super class has the setter", "public function set value(v):void { this.v = v; }\n",
         "public function get value():int { return 1; }\n",
         "__getset(0,__proto,'value',function(){ return 1; },_super.prototype._$set_value);"},
        {"getter, the super class has no setter", "public function get value():int { return 0; }\n",
         "public function get value():int { return 1; }\n", "__getset(0,__proto,'value',function(){ return 1; });"},
        {"setter, the super class has the getter", "public function get value():int { return 0; }\n",
         "public function set value(v):void { this.v = v; }\n",
         "__getset(0,__proto,'value',_super.prototype._$get_value,function(v){ this.v = v; });"},
        {"setter without super class", "", "public function set value(v):void { this.v = v; }\n",
         "__getset(0,__proto,'value',null,function(v){ this.v = v; });"},
        {"both halves", "",
         "public function set value(v):void { this.v = v; }\npublic function get value():int { return 1; }\n",
         "__getset(0,__proto,'value',function(){ return 1; },function(v){ this.v = v; });"},
        {"static getter: the setter is the super class's, by name", "",
         "public static function get total():int { return 1; }\n",
         "__getset(1,B,'total',function(){ return 1; },a.A._$SET_total);"},
        {"static setter: the getter is the super class's, by name", "",
         "public static function set total(v):void { this.t = v; }\n",
         "__getset(1,B,'total',a.A._$GET_total,function(v){ this.t = v; });"},
        {"a half without body counts as missing", "",
         "public native function get value():int;\npublic function set value(v):void { this.v = v; }\n",
         "__getset(0,__proto,'value',null,function(v){ this.v = v; });"},
    };
    _ompilerOptions_.useOskel = false;
    for (size_t i = 0; i < cases.size(); ++i) {
        const AccessorCase& c = cases[i];
        SCOPED_TRACE(c.what);
        buildState().reset();
        const std::string n = std::to_string(i);
        // The static rows leave the base members empty and still need a.A, so the label is
        // searched as well. A row with base members always gets the super class.
        const bool withSuper = c.base[0] || std::string(c.what).find("super class's") != std::string::npos;
        if (withSuper) parse("a/A.as", std::string("package a {\n public class A {\n") + c.base + " }\n}\n");
        // The import is there in all rows, including those where a.A is not parsed; just the
        // extends clause depends on withSuper.
        TokenClass* b = mainOf(parse("b/B.as", std::string("package b {\n import a.A;\n public class B") +
                                                   (withSuper ? " extends A" : "") + " {\n" + c.own + " }\n}\n"));
        ASSERT_NE(b, nullptr);
        const std::string js = emitClass(b);
        // The cut ends before the line feed, so accessors or methods that follow don't matter to
        // the row.
        EXPECT_EQ(between(js, "__getset(", "\n"), c.expected) << js;
    }
}

// Accessors in declaration order, instance ones first; the stub lines follow
// the same order and leave out private halves.
TEST_F(MembersAccessors, DeclarationOrderAndStubLines) {
    _ompilerOptions_.useOskel = false;
    _ompilerOptions_.quickCompile = 1;
    // The static accessor is declared first and zeta before alpha. The order expected below can
    // then come neither from the source order alone nor from sorting by name.
    Parse* p = parse("a/B.as",
                     "package a {\n public class B {\n"
                     "  public static function get zz():int { return 1; }\n"
                     "  public function get zeta():int { return 2; }\n"
                     "  private function set zeta(v):void { }\n"
                     "  public function get alpha():int { return 3; }\n"
                     "  public function set alpha(v):void { }\n"
                     " }\n}\n");
    TokenClass* k = mainOf(p);
    ASSERT_NE(k, nullptr);
    const std::string js = emitClass(k);
    const size_t zeta = js.find("'zeta'"), alpha = js.find("'alpha'"), zz = js.find("'zz'");
    // As zz has to come last, finding it and comparing the three positions also proves that the
    // other two are present.
    ASSERT_NE(zz, std::string::npos) << js;
    EXPECT_LT(zeta, alpha);
    EXPECT_LT(alpha, zz);
    // The private setter of zeta has no stub line. For alpha the setter line comes before the
    // getter line, although the source declares the getter first, and the static accessor closes
    // the list.
    EXPECT_EQ(between(p->scriptFile->cachedStub, "\tpublic function get zeta", "\r\n\r\n}"),
              "\tpublic function get zeta():*{};\r\n"
              "\tpublic function set alpha(value:*):void{};\r\n"
              "\tpublic function get alpha():*{};\r\n"
              "\tpublic static function get zz():*{};");
}

// Static entries as static variable emission marks them, and what the head
// receives for them.
TEST_F(MembersStatics, ImmediateAssignmentsAndLazyRegistration) {
    struct Case {
        const char* what;
        // Each piece becomes one static statement of the class body. An entry is the mark \x03,
        // the quoted name, a comma and an assignment on this; a piece may hold several entries,
        // and text that doesn't fit the form produces nothing.
        std::vector<const char*> pieces;
        const char* expected;
    };
    // Literals, functions and RegExp objects are assigned to the class at once: this.a = 5 becomes
    // S.a = 5. Other values go into one __static call as functions that are evaluated on first
    // use. A value with the SAFE mark is assigned at once although it contains calls, and the mark
    // is removed. So is a value whose name is in double quotes, the form of an embedded asset.
    const std::vector<Case> cases = {
        {"literal number", {"\n  \x03'a',this.a = 5;"}, "S.a = 5;\n\n"},
        {"computed value",
         {"\n  \x03'b',this.b = make();"},
         "__static(S,\n['b',function(){return this.b = make();}\n]);\n"},
        {"literals of every kind",
         {"\x03'n',this.n=null;", "\x03's',this.s='x';", "\x03'd',this.d=\"y\";", "\x03'e',this.e=[];",
          "\x03't',this.t=true;", "\x03'f',this.f=false;", "\x03'q',this.q=NaN;", "\x03'o',this.o={};",
          "\x03'p',this.p={ };", "\x03'r',this.r=new RegExp('a');", "\x03'g',this.g=function(){ go(); };",
          "\x03'u',this.u=undefine;", "\x03'h',this.h=0x1F;", "\x03'm',this.m=-1.5;"},
         "S.n=null;\nS.s='x';\nS.d=\"y\";\nS.e=[];\nS.t=true;\nS.f=false;\nS.q=NaN;\nS.o={};\nS.p={ };\n"
         "S.r=new RegExp('a');\nS.g=function(){ go(); };\nS.u=undefine;\nS.h=0x1F;\nS.m=-1.5;\n\n"},
        {"safe marker", {"\x03'c',this.c =/*[SAFE]*/ compute() + k(=/*[SAFE]*/1);"},
         "S.c = compute() + k(=1);\n\n"},
        {"default without semicolon, several names in one statement",
         {"\n \x03'b', this.b=false\n \x03'c', this.c=0;"}, " S.b=false;\n S.c=0;\n\n"},
        {"a doubled semicolon is dropped", {"\x03'a',this.a=1;;"}, "S.a=1\n\n"},
        {"embedded asset", {"\x03\"img\",this.img=Assets.get('x');"}, "S.img=Assets.get('x');\n"},
        {"both kinds", {"\x03'a',this.a=1;", "\x03'b',this.b=f();", "\x03'c',this.c=g(1);"},
         "S.a=1;\n\n__static(S,\n['b',function(){return this.b=f();},'c',function(){return this.c=g(1);}\n]);\n"},
        {"a piece without comma is skipped", {"\x03garbage", "\x03'a',this.a=2;"}, "S.a=2;\n\n"},
        {"function properties are defined, not assigned",
         {"\x03'name',this.name=null;", "\x03'length',this.length = 3;", "\x03'names',this.names=null;",
          "\x03\"name\",this.name=Assets.get('n');"},
         "Object.defineProperty(S,'name',{value:null,writable:true,enumerable:true,configurable:true});\n"
         "Object.defineProperty(S,'length',{value: 3,writable:true,enumerable:true,configurable:true});\n"
         "S.names=null;\n"
         "Object.defineProperty(S,'name',{value:Assets.get('n'),writable:true,enumerable:true,configurable:true});"
         "\n"},
        {"too short to hold an entry", {"\x03'"}, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        buildState().reset();
        // The file name carries the row number while the class is always S, so the expected texts
        // can use one name throughout.
        TokenClass* k = mainOf(parse("a/S" + std::to_string(i) + ".as", "package a {\n public class S {}\n}\n"));
        ASSERT_NE(k, nullptr);
        // The statement attaches itself to the class body in its constructor, so the pointer needs
        // no further use here.
        for (const char* piece : c.pieces) new FixedStatement(bodyOf(k), piece);
        const std::string js = emitClass(k);
        EXPECT_EQ(afterRegistration(js), c.expected);
        // No mark may be left over, not even from a piece that is skipped as malformed or too
        // short.
        EXPECT_EQ(js.find('\x03'), std::string::npos);
        // Static variables alone don't call for a static initialiser, whether they are assigned at
        // once or registered for first use.
        EXPECT_FALSE(k->usesStaticInit);
    }
}

TEST_F(MembersStatics, InitialiserTakesStatementsBesideStatics) {
    TokenClass* k = mainOf(parse("a/S.as", "package a {\n public class S {\n  trace('init');\n }\n}\n"));
    // The static entry is added after the trace statement and is still written ahead of the
    // initialiser, which keeps the remaining statements. So S.a already has its value when the
    // initialiser runs.
    new FixedStatement(bodyOf(k), "\x03'a',this.a=1;");
    EXPECT_EQ(afterRegistration(emitClass(k)), "S.a=1;\n\nS.__init$=function(){\n\n  console.log('init');\n}\n");
    EXPECT_TRUE(k->usesStaticInit);
}

TEST_F(MembersConstructor, FieldInitialisersFindTheCapturedThis) {
    TokenClass* k = mainOf(parse("a/T.as", "package a {\n public class T {}\n}\n"));
    // The second text uses _$this inside a function, where this would be another object. The
    // declaration has to stand ahead of both field texts, because the function captures the
    // variable.
    new FakeField(k, "this.count=0;", "this.onTick=function(){_$this.count++;};");
    EXPECT_EQ(between(emitClass(k), "function T", "__class"),
              "function T()\n{\nvar _$this=this;\nthis.count=0;\nthis.onTick=function(){_$this.count++;};\n}\n\n");

    buildState().reset();
    k = mainOf(parse("a/U.as", "package a {\n public class U {}\n}\n"));
    // A function that doesn't mention _$this must not bring in the declaration, so the name may
    // not occur anywhere in the class.
    new FakeField(k, "this.count=0;", "this.f=function(){};");
    EXPECT_EQ(emitClass(k).find("_$this"), std::string::npos);
}

// The runtime prelude with a global window and an empty document, a stand-in
// for the change event of bindable properties, and the wrapper head's
// aliases; the emitted text goes inside the wrapper function.
std::string wrapped(const std::string& js) {
    return "var window=globalThis,document={};\n" + prelude::runtime() + prelude::kClose +
           "var mx={events:{PropertyChangeEvent:{event:function(o,n,pre,v){trace('change',n,pre,v);}}}};\n"
           "(function(window,document,Quor){\n"
           "var __un=Quor.un,__uns=Quor.uns,__static=Quor.static,__class=Quor.class,__getset=Quor.getset;\n" +
           js + "\n})(window,document,Quor);\n";
}

TEST_F(MembersNode, MembersAccessorsAndStaticsRun) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    _ompilerOptions_.useOskel = false;
    // Leaves the boolean out of the registration calls, so the super class follows the full name
    // directly.
    _ompilerOptions_.enableDic = false;
    // Base supplies the halves that Foo lacks: the setter of value and the static getter total.
    // Its constructor sets v to 1, which Foo's getter turns into the 100 on the first output line.
    Parse* base = parse("a/Base.as",
                        "package a {\n public class Base {\n"
                        "  public function Base() { this.v = 1; }\n"
                        "  public function get value():int { return this.v * 10; }\n"
                        "  public function set value(n):void { this.v = n; }\n"
                        "  public function hello():String { return 'base'; }\n"
                        "  public static function get total():int { return 42; }\n"
                        " }\n}\n");
    // Foo redefines just the getter of value, so f.value = 3 must go through Base's setter and
    // then read as 300. Its static total has just a setter: the assignment prints "set total 5",
    // and reading gives Base's 42.
    Parse* foo = parse("b/Foo.as",
                       "package b {\n import a.Base;\n public class Foo extends Base {\n"
                       "  public function get value():int { return this.v * 100; }\n"
                       "  public function hello():String { return 'foo'; }\n"
                       "  public function QuorAsyn_skip():void { trace('never'); }\n"
                       "  public function empty():void { }\n"
                       "  public static function name():String { return 'static name'; }\n"
                       "  public static function length():int { return 7; }\n"
                       "  public static function set total(n):void { trace('set total', n); }\n"
                       " }\n}\n");
    Parse* bag = parse("c/Bag.as", "package c {\n public class Bag {}\n}\n");
    TokenClass* bagClass = mainOf(bag);
    bagClass->bindableProps["count"] = "0";
    Token* statics = bodyOf(bagClass);
    // name and length are the names a plain assignment could not set. The script reads them as
    // null and 3 and then renames the class property, which works because it was defined as
    // writable.
    new FixedStatement(statics, "\n \x03'name',this.name=null;");
    new FixedStatement(statics, "\n \x03'length',this.length = 3;");
    // A call is no literal, so the value is computed at the first read. Bag.make can therefore be
    // defined after the class, and "made" is printed once although items is read twice.
    new FixedStatement(statics, "\n \x03'items',this.items=Bag.make();");
    new FixedStatement(statics, "\n \x03'limit',this.limit = 10;");
    // onTick is called on b twice and must raise ticks from 0 to 2 through the captured this. Both
    // assignments are in the second text of the field, which is written after the place of the
    // super call.
    new FakeField(bagClass, "", "this.onTick=function(){_$this.ticks++;};this.ticks=0;");
    std::string js;
    // Base comes before Foo because Foo's closure receives Base when it runs.
    for (Parse* p : {base, foo, bag}) {
        // Bag's bindable count announces its changes as with the library.
        _ompilerOptions_.useOskel = p == bag;
        // All three classes are appended to the same text, with the option chosen for the current
        // file.
        p->toJsScript(js, p, 0, 0);
    }
    _ompilerOptions_.useOskel = false;
    // Bag.make is used lazily: defined after the class, before the first use.
    js += "\nBag.make = function () { trace('made'); return [1, 2]; };\n"
          "var f = new Foo();\n"
          "trace(f.hello(), f.value);\n"
          "f.value = 3; trace(f.v, f.value);\n"
          "trace(typeof f.QuorAsyn_skip, typeof f.empty);\n"
          "trace(Foo.name(), Foo.length());\n"
          "Foo.total = 5; trace(Foo.total);\n"
          "trace(Bag.name, Bag.length, Bag.limit);\n"
          "trace(Bag.items.length, Bag.items.length);\n"
          "Bag.name = 'renamed'; trace(Bag.name);\n"
          "var b = new Bag(); b.count = 4; b.count = 4; b.count = 5; trace(b.count);\n"
          "b.onTick(); b.onTick(); trace(b.ticks);\n";
    const std::string script = wrapped(js);
    std::string out;
    ASSERT_TRUE(support::runNodeScript(dir_ / "run.js", script, out)) << out << "\n" << js;
    // The count lines show the early return of the bindable setter: 4, 4 and 5 are assigned, but
    // two changes are announced, undefined to 4 and 4 to 5. An empty method is still a function,
    // whereas the QuorAsyn_ method is undefined.
    EXPECT_EQ(out,
              "foo 100\n"
              "3 300\n"
              "undefined function\n"
              "static name 7\n"
              "set total 5\n"
              "42\n"
              "null 3 10\n"
              "made\n"
              "2 2\n"
              "renamed\n"
              "change count undefined 4\n"
              "change count 4 5\n"
              "5\n"
              "2\n")
        << js;
}

// A whole project compiled by the built compiler and run: accessors with a
// half from the super class, static accessors, static methods named name and
// length, a method that writes nothing, a file-internal class created by the
// static initialiser, and the start code that makes the main class.
TEST_F(MembersNode, ProjectBuildsAndRuns) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    write("p/app.as3proj", support::projectFile("app"));
    // describe is declared here but calls area through this, so its result depends on the
    // subclass. The setter of size and the getter of count are the halves that Main does not
    // declare.
    write("p/src/game/Shape.as",
          "package game\n{\n\tpublic class Shape\n\t{\n"
          "\t\tpublic function Shape() { this._size = 1; }\n"
          "\t\tpublic function get size():int { return this._size; }\n"
          "\t\tpublic function set size(v):void { this._size = v; }\n"
          "\t\tpublic function describe():String { return 'shape ' + this.area(); }\n"
          "\t\tpublic function area():int { return 0; }\n"
          "\t\tpublic static function get count():int { return 7; }\n"
          "\t}\n}\n");
    // The size 3 is stored by Shape's setter and read as 30 by Main's getter. area gives 3 * 3 =
    // 9, and the inherited describe therefore returns "shape 9". Helper.hello() works inside the
    // constructor just if the static initialiser has already created the internal class.
    write("p/src/Main.as",
          "package\n{\n\timport game.Shape;\n\n\tpublic class Main extends Shape\n\t{\n"
          "\t\tpublic function Main()\n\t\t{\n"
          "\t\t\tthis.size = 3;\n"
          "\t\t\ttrace(this.size, this.area(), this.describe());\n"
          "\t\t\ttrace(Main.name(), Main.length());\n"
          "\t\t\tHelper.hello();\n"
          "\t\t\tMain.count = 5;\n"
          "\t\t\ttrace(Main.count, typeof this.QuorAsyn_later);\n"
          "\t\t}\n"
          "\t\toverride public function get size():int { return this._size * 10; }\n"
          "\t\toverride public function area():int { return this._size * this._size; }\n"
          "\t\tpublic function QuorAsyn_later():void { trace('never'); }\n"
          "\t\tpublic static function name():String { return 'static-name'; }\n"
          "\t\tpublic static function length():int { return 42; }\n"
          "\t\tpublic static function set count(v):void { trace('count set', v); }\n"
          "\t}\n}\n\n"
          "class Helper\n{\n\tpublic static function hello():void { trace('helper'); }\n}\n");
    // Nothing after this makes sense without a finished build, so a failure ends the test here,
    // and the next line does the same for the script file.
    ASSERT_TRUE(support::builds(pathOf("p/app.as3proj")));
    ASSERT_TRUE(std::filesystem::exists(pathOf("p/bin/h5/app.max.js")));
    const std::string js = support::slurp(pathOf("p/bin/h5/app.max.js"));
    std::string out;
    // Node has no browser globals, so window and document are defined in front of the compiled
    // script. The script contains its own start code, hence nothing is appended to create Main.
    ASSERT_TRUE(support::runNodeScript(dir_ / "run.js", "var window=globalThis,document={};\n" + js, out)) << out << js;
    // The fifth line, "7 undefined", joins two checks: the static getter comes from Shape although
    // Main declares just the setter, and the QuorAsyn_ method does not exist on the object.
    EXPECT_EQ(out, "30 9 shape 9\nstatic-name 42\nhelper\ncount set 5\n7 undefined\n") << js;
}

}  // namespace
