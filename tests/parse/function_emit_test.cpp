// Function emission: the prologue, the head of every place a function can
// stand, the trivial-body constants, and package functions run under Node.js.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TokenFunctionDefaultValue.h"
#include "TokenParent.h"
#include "support/functions.h"
#include "xstringmethod.h"

using fntest::findFn;

namespace {

// The tests parse a small source, take the wanted function out of the tree and compare the text
// its toJsScript appends to an empty string, character for character. A changed blank or line feed
// in the emitter therefore fails them too.
class FnEmit : public fntest::FnFile {
protected:
    // Numbers the files made by packageFn, so that two calls in one test get p/F0.as and p/F1.as
    // and not the same path.
    int files_ = 0;

    // The package function f of a file holding src.
    TokenFunction* packageFn(const std::string& src, const char* name = "f") {
        Parse* p = parse("p/F" + std::to_string(files_++) + ".as", "package p {\npublic function " + src + "\n}");
        return findFn(p, name);
    }

    // What f writes from its body's "{" on, the parameter list and the ";"
    // after a package function left out.
    static std::string bodyOf(TokenFunction* f, int mode = 1) {
        std::string out;
        f->toJsScript(out, f->root, mode, 0);
        // A package function is an assignment that ends with ';'. Cutting it lets the expected
        // texts end with the body's own brace.
        if (!out.empty() && out.back() == ';') out.pop_back();
        // The first brace is the body's because default values are written in the prologue, inside
        // the body, and not in the parameter list. From "p.f=function(a){ return a; };" this
        // leaves "{ return a; }".
        const size_t k = out.find('{');
        // Without a brace the whole text is returned, so a failed comparison still shows what was
        // written.
        return k == std::string::npos ? out : out.substr(k);
    }

    // The class of a file that declares class a.name with these members.
    TokenClass* classOf(const std::string& name, const std::string& members) {
        Parse* p = parse("a/" + name + ".as", "package a {\npublic class " + name + " {\n" + members + "\n}\n}\n");
        return p->package->mainClass;
    }

    static TokenFunction* member(TokenClass* c, const std::string& name) { return findFn(c, name); }

    // Keeps the head and the end of the text, unlike bodyOf, and leaves the choice of mode to the
    // test, because the mode decides how the head is written.
    static std::string emit(TokenFunction* f, int mode) {
        std::string out;
        f->toJsScript(out, f->root, mode, 0);
        return out;
    }
};

// Adds nothing to its base. The separate suite name lets the tests that start Node.js be selected
// or filtered out on their own.
class FnRun : public FnEmit {};

Token* word(const char* v) { return new Token(TOKEN_WORD, v, 0, 0, nullptr); }

}  // namespace

// A default is tested against void 0, so a caller who passes null keeps null and a missing
// argument gets the value. The rest array starts behind the named parameters: f(a, b = 2, ...r)
// has two of them, hence slice.call(arguments,2), while a lone rest parameter needs no start
// index. A bare "..." has no name to fill and gives no code.
TEST_F(FnEmit, PrologueOfDefaultsAndRestParameter) {
    struct Case {
        const char* src;
        const char* body;
    };
    // A rest parameter called arguments goes through the local name __: the array is built there
    // first and then assigned to arguments, so the body can go on using the name it was written
    // with.
    const std::vector<Case> cases = {
        {"f(a, b = 2) { return b; }", "{\n(b===void 0) && (b=2);\n return b; }"},
        {"f(a, b = 2 * 3, c = 'q') { return b; }",
         "{\n(b===void 0) && (b=2*3);\n(c===void 0) && (c='q');\n return b; }"},
        {"f(a, b = null) { return b; }", "{\n(b===void 0) && (b=null);\n return b; }"},
        {"f(a, ...rest) { return rest; }", "{\nvar rest=[].slice.call(arguments,1);\n return rest; }"},
        {"f(...rest) { return rest; }", "{\nvar rest=[].slice.call(arguments);\n return rest; }"},
        {"f(...rest) {}", "{\n}"},  // an empty body gets no rest code
        {"f(...arguments) { return arguments; }",
         "{\nvar __=[].slice.call(arguments);arguments=__;\n return arguments; }"},
        {"f(...) { return 1; }", "{ return 1; }"},
        {"f(a, b = 2, ...r) { return r; }",
         "{\nvar r=[].slice.call(arguments,2);\n\n(b===void 0) && (b=2);\n return r; }"},
    };
    for (const Case& c : cases) {
        // packageFn gives the case a file of its own, so neither the tree nor the path of an
        // earlier case is used again.
        TokenFunction* f = packageFn(c.src);
        ASSERT_NE(f, nullptr) << c.src;
        EXPECT_EQ(bodyOf(f), c.body) << c.src;
        // Written twice, the function gives the same text.
        EXPECT_EQ(bodyOf(f), c.body) << c.src;
    }
}

// The parameter is parsed without a default and the record is added by hand. The list itself holds
// no "= null", so the prologue can come from defaultValues alone. A value whose text is null must
// not be taken for a missing one.
TEST_F(FnEmit, NullDefaultValueIsAssigned) {
    TokenFunction* f = packageFn("f(a) { return a; }");
    ASSERT_NE(f, nullptr);
    TokenFunctionDefaultValue* d = new TokenFunctionDefaultValue();
    d->name = "a";
    d->valueTokens.push_back(new Token(TOKEN_RAW, "null", 0, 0, nullptr));
    f->defaultValues.push_back(d);
    EXPECT_EQ(bodyOf(f), "{\n(a===void 0) && (a=null);\n return a; }");
}

TEST_F(FnEmit, DebugBuildChecksPrimitiveParameterTypes) {
    // The parameters are parsed without annotations and get their types by hand below, which ties
    // the test to the type declarations on the tokens.
    TokenFunction* f = packageFn("f(a, b, c, d) { return a; }");
    ASSERT_TRUE(f && f->paramList);
    // One entry for each of a, b, c and d in order; the null leaves d without a type. Foo and the
    // untyped parameter must get neither a check nor a conversion.
    const char* types[] = {"int", "String", "Foo", nullptr};
    int k = 0;
    for (Token* t : f->paramList->childs) {
        // The list also holds the commas as tokens and may hold emptied slots. Both are passed
        // over without advancing k, or the types would slip to the wrong parameters.
        if (!t || t->type == TOKEN_COMMA) continue;
        if (types[k]) t->setTypeDeclaration(word(types[k]));
        ++k;
    }
    // The int and String parameters are converted, after the checks of a
    // debug build.
    EXPECT_EQ(bodyOf(f), "{\na|=0;b=Quor.__str(b);\n return a; }");
    // The same tree is written again, so the flag must take effect when the text is emitted. The
    // checks have to precede the conversions: after a|=0 the parameter is an integer whatever was
    // passed, 'x' having become 0, and a check could no longer find the wrong type.
    __ISDEBUG__ = true;
    EXPECT_EQ(bodyOf(f),
              "{\nif(!__DEBUGTYPE__(a,'int')) debugger;\nif(!__DEBUGTYPE__(b,'String')) debugger;\n\n\na|=0;b=Quor.__str(b);\n"
              " return a; }");
}

TEST(FnText, TrivialBodiesBecomeSharedFunctions) {
    struct Case {
        const char* text;
        const char* constant;  // null: unchanged
    };
    const std::vector<Case> cases = {
        {"function(){}", "QUORFNVOID"},
        {"function(a){ }", "QUORFNVOID"},
        {"function(){return;}", "QUORFNVOID"},
        {"function(){ return null; }", "QUORFNNULL"},
        {"function(){return '';}", "QUORFNSTR"},
        {"function(){return \"\";}", "QUORFNSTR"},
        {"function(){ return 0; }", "QUORFN0"},
        {"function(){return false;}", "QUORFNFALSE"},
        {"function(){return true}", "QUORFNTRUE"},
        {"function(){return [];}", "QUORFNARRAY"},
        {"function(){\nreturn null;\n}", nullptr},  // line feeds stay
        {"function(){ return \" \"; }", nullptr},    // blanks inside quotes count
        {"function(){ return ' '; }", nullptr},
        {"function(){ return 1; }", nullptr},
        {"function(){ return    null;       }", nullptr},  // 21 characters or more
        {"function()", nullptr},
    };
    // A plain TEST has no fixture to put the global options back, so they are saved here and
    // restored on the last line. The checks between are EXPECT and not ASSERT, because an ASSERT
    // that failed would return before the restore.
    const CompilerOptions saved = _ompilerOptions_;
    _ompilerOptions_.useOskel = true;
    // Serves only as the object to call through. It has no name, parameters or body, so the
    // results can depend only on the text passed in and on the option.
    TokenFunction f(TOKEN_FUNCTION, "", 0, 0, nullptr);
    for (const Case& c : cases) {
        // The replacement keeps the input unchanged between the comment signs, with its blanks and
        // parameters. A null constant means that the input must come back as it is.
        const std::string expected = c.constant ? std::string(c.constant) + "/*" + c.text + "*/" : c.text;
        EXPECT_EQ(f.toFunMiniString(c.text), expected) << c.text;
    }
    // With the option off even an empty function stays as written, so output made without the
    // library does not refer to its constants.
    _ompilerOptions_.useOskel = false;
    EXPECT_EQ(f.toFunMiniString("function(){}"), "function(){}");
    _ompilerOptions_ = saved;
}

// Blanks, tabs and line ends do not count. The two bytes C3 A9 count as one, the three-byte
// sequence between a and z brings that text to 3, and a lead byte cut off by the end of the text
// adds nothing, so "a" followed by C3 gives 1.
TEST(FnText, NonBlankCount) {
    struct Case {
        const char* text;
        int count;
    };
    const std::vector<Case> cases = {
        {"", 0},          {" \t\r\n", 0},     {"}", 1},          {" a b ", 2},
        {"\xC3\xA9", 1},  {"a\xE4\xB8\xADz", 3}, {"a\xC3", 1},     {"\xC3\xA9\xC3\xA9 x", 2},
    };
    // A null pointer is accepted and counts like an empty text.
    EXPECT_EQ(xstringmthod::normalChrCount(nullptr), 0);
    for (const Case& c : cases) EXPECT_EQ(xstringmthod::normalChrCount(c.text), c.count) << c.text;
}

// The mode picks the form for the place: 1 writes an instance member as name=function, 2 puts the
// class name before a static one, 3 gives the bare function of an accessor, and 4 and 5 give a
// constructor's parameters and body without name or keyword.
TEST_F(FnEmit, MemberForms) {
    // Must be on for the QUORFN constants to appear. It is turned off near the end to see the same
    // method in full.
    _ompilerOptions_.useOskel = true;
    TokenClass* c = classOf("C1",
        "public function C1(x) { }\n"
        "public function run(a) {}\n"
        "public function sum(a) { return a; }\n"
        "public static function make(a) { return 1; }\n"
        "public async function load(a) {}\n"
        "public function get v():int { return 1; }\n"
        "public function set v(n):void {}\n");
    ASSERT_NE(c, nullptr);
    TokenFunction* ctor = c->constructorFunction;
    ASSERT_NE(ctor, nullptr);
    // Mode 4 puts a marker between the parameter list and the body, where mode 5 joins them
    // directly. The constructor's empty body stays as text in both, although the option for shared
    // functions is on.
    EXPECT_EQ(emit(ctor, 4), "(x)--##END{ }");
    EXPECT_EQ(emit(ctor, 5), "(x){ }");
    EXPECT_EQ(emit(member(c, "run"), 1), "run=QUORFNVOID/*function(a){}*/");
    EXPECT_EQ(emit(member(c, "sum"), 1), "sum=function(a){ return a; }");
    // The body returns 1, which has no shared function, so the text is written out even with the
    // option on.
    EXPECT_EQ(emit(member(c, "make"), 2), "C1.make=function(a){ return 1; }");
    // An async method returns a promise: no shared function stands for it.
    EXPECT_EQ(emit(member(c, "load"), 1), "load=async function(a){}");

    GetSetFunction* v = c->getSetMap["v"];
    // The pair is tested before its two halves, so a missing table entry fails the test here and
    // does not crash it below.
    ASSERT_TRUE(v && v->getter && v->setter);
    EXPECT_EQ(emit(v->getter, 3), "function(){ return 1; }");
    EXPECT_EQ(emit(v->setter, 3), "QUORFNVOID/*function(n){}*/");
    // In these modes an accessor gives empty text, so a pass that writes ordinary members leaves
    // it out. Its code comes from mode 3, where the caller supplies the name.
    for (int mode : {1, 2, 0}) {
        EXPECT_EQ(emit(v->getter, mode), "") << mode;
        EXPECT_EQ(emit(v->setter, mode), "") << mode;
    }

    // The option is read at each emission: the tree that gave QUORFNVOID above now gives the whole
    // function.
    _ompilerOptions_.useOskel = false;
    EXPECT_EQ(emit(member(c, "run"), 1), "run=function(a){}");
}

// Static methods are written as TypeScript members, in the order access, static, async, name, with
// neither the function keyword nor the class name. Instance methods keep the name=function form,
// and async moves ahead of the name.
TEST_F(FnEmit, TypeScriptMemberHeads) {
    TokenClass* c = classOf("T1",
        "private static function make(a) { return 1; }\n"
        "protected static async function fetch(a) { return 2; }\n"
        "public async function load(a) {}\n"
        "public function run(a) {}\n");
    ASSERT_NE(c, nullptr);
    // Set after the class is parsed, so the tree is the one built for JavaScript and only the
    // emission differs.
    __ISTOTS = true;
    _ompilerOptions_.useOskel = true;
    EXPECT_EQ(emit(member(c, "make"), 2), "private static make (a){ return 1; }");
    EXPECT_EQ(emit(member(c, "fetch"), 2), "protected static async fetch (a){ return 2; }");
    // The class emitter cuts "=function" behind the name.
    EXPECT_EQ(emit(member(c, "load"), 1), "async load=function(a){}");
    // The body is empty and the option for shared functions is on, yet the text stays. The
    // replacement does not apply to TypeScript output.
    EXPECT_EQ(emit(member(c, "run"), 1), "run=function(a){}");
}

// Captured this first, then the rest code, then the defaults.
TEST_F(FnEmit, CapturedThisComesFirst) {
    TokenClass* c = classOf("M1",
                            "public function m(a, b = 2, ...r) { return r; }\n"
                            "public function n(a) { return a; }\n");
    ASSERT_NE(c, nullptr);
    TokenFunction* m = member(c, "m");
    ASSERT_NE(m, nullptr);
    // One recorded use of this is enough to get the _$this line. The call stands in for a body
    // that needs it, since the source of m does not mention this.
    m->addThisUse();
    EXPECT_EQ(bodyOf(m),
              "{\n\tvar _$this=this;\n\nvar r=[].slice.call(arguments,2);\n\n(b===void 0) && (b=2);\n return r; }");
    TokenFunction* n = member(c, "n");
    ASSERT_NE(n, nullptr);
    // The baseline: a method with no recorded use of this gets no prologue at all, which shows
    // that the line in m comes from the count.
    EXPECT_EQ(bodyOf(n), "{ return a; }");
    // A method that declares _$this itself keeps its own.
    n->addThisUse();
    // Only the name in varMap matters here. The function itself serves as the token because an
    // entry needs some value.
    n->varMap["_$this"] = n;
    EXPECT_EQ(bodyOf(n), "{ return a; }");
}

// The whole file is emitted. A named package first calls Quor.__package, because p.f=... needs the
// object p to exist. An unnamed one has no such object, so its function becomes a variable and a
// property of Quor in one statement.
TEST_F(FnEmit, PlacesOutsideClasses) {
    struct Case {
        const char* file;
        const char* src;
        const char* js;
    };
    // Nested functions stay declarations under their own names, while functions outside the
    // package block become var assignments at the head of the package function's body. Those run
    // before the body's first statement, so return h(a) finds h already assigned.
    const std::vector<Case> cases = {
        {"p/A.as", "package p {\npublic function f(a) { return a; }\n}",
         "\n Quor.__package('p');\np.f=function(a){ return a; };"},
        {"q/r/A.as", "package q.r {\npublic async function f(a) { return a; }\n}",
         "\n  Quor.__package('q.r');\nq.r.f=async function(a){ return a; };"},
        {"G.as", "package {\npublic function g() { return 1; }\n}", "\n var g=Quor.g=function(){ return 1; };"},
        {"p/L.as", "package p {\npublic function f() { function loc(b) {} async function al(c) {} return loc; }\n}",
         "\n Quor.__package('p');\np.f=function(){ function loc (b){}  async function al (c){} return loc; };"},
        // A named function used as a value stays a function expression.
        {"p/S.as", "package p {\npublic function f(arr) { arr.sort(function byName(a) { return 0; }); }\n}",
         "\n Quor.__package('p');\np.f=function(arr){ arr.sort(function byName(a){ return 0; }); };"},
        // Functions outside the package block live inside the package function.
        {"p/H.as",
         "package p {\npublic function f(a) { return h(a); }\n}\n"
         "function h(x) { return x; }\nasync function k(y) {}\n",
         "\n Quor.__package('p');\np.f=function(a){\nvar h=function(x){ return x; };\n\n"
         "var k=async function(y){};\n return h(a); };\n\n "},
        // Without a package function they have nowhere to go.
        {"p/N.as", "package p {\n}\nfunction h(x) { return x; }\n", "\n"},
    };
    for (const Case& c : cases) {
        Parse* p = parse(c.file, c.src);
        EXPECT_EQ(js(p), c.js) << c.src;
    }
}

TEST_F(FnEmit, AccessorOutsideThePackageIsAnError) {
    Parse* p = parse("p/X.as", "package p {\npublic function f() { return 1; }\n}\nfunction get x() { return 2; }\n");
    // The accessor is still written, as an ordinary function variable, so the file's text stays
    // whole although an error is recorded.
    EXPECT_EQ(js(p), "\n Quor.__package('p');\np.f=function(){\nvar x=function(){ return 2; };\n return 1; };\n");
    // Read after both parsing and emission, so an error of either step would show. The comparison
    // with a one-element vector also rules out a second report.
    EXPECT_EQ(newErrors(), std::vector<std::string>{
                            "Err,Outside the package method does not support the get and set function."});
}

// A function without parameter list is reported, never written as code.
TEST_F(FnEmit, MissingParameterListIsAWarning) {
    Parse* p = parse("p/M.as", "package p {\npublic function f { return 1; }\n}");
    const std::string out = js(p);
    // An empty list is written in place of the missing one, which keeps the output valid
    // JavaScript.
    EXPECT_EQ(out, "\n Quor.__package('p');\np.f=function(){ return 1; };");
    EXPECT_EQ(out.find("params err"), std::string::npos);
    // The second emission must not add a second warning; the size check below still expects one.
    js(p);
    const std::vector<std::string>& w = warnings("p/M.as");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find(pathOf("p/M.as") + " (2):warning:"), std::string::npos) << w[0];
    EXPECT_NE(w[0].find("function f"), std::string::npos) << w[0];
}

// Mode 1000 asks for a signature. JavaScript has none, so the text is empty there, and the same
// functions give text once TypeScript output is on.
TEST_F(FnEmit, FunctionsWithoutBodyWriteOnlySignatures) {
    TokenClass* c = classOf("N1", "public native function f(a):void;\npublic function get g():int;\n");
    ASSERT_NE(c, nullptr);
    TokenFunction* f = member(c, "f");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(emit(f, 1), "");
    EXPECT_EQ(emit(f, 1000), "");
    // The constructor form needs a body to be valid, so an absent one is written as an empty pair
    // of braces.
    EXPECT_EQ(emit(f, 4), "(a)--##END{}");
    __ISTOTS = true;
    // The void result is left out of the signature.
    EXPECT_EQ(emit(f, 1000), " f(a)");
    TokenFunction* g = findFn(c, "g");
    ASSERT_NE(g, nullptr);
    // A getter's signature looks like a property: no parameter list, and int becomes number.
    EXPECT_EQ(emit(g, 1000), " g:number");
}

TEST_F(FnEmit, QuorAsynFunctionsWriteNothing) {
    TokenClass* c = classOf("Q1", "public function QuorAsyn_step(a) { return 1; }\n");
    ASSERT_NE(c, nullptr);
    // The method has a parameter and a body that returns 1, like others that are written in full
    // above, so its name is what keeps it out of the output.
    EXPECT_EQ(emit(member(c, "QuorAsyn_step"), 1), "");
}

// The rest array is a real Array and its code touches no name of the
// function or around it; file-level functions end with ";" so that a body
// that begins with "(" does not call them.
TEST_F(FnRun, PackageFunctionsRunUnderNode) {
    // With i = 7 the parts are inner('S', 1, 2) giving 7:S:2:true, twice(4) giving 8, all(5, 6)
    // giving 2:true and pair(1, 2, 3) giving 2,3. The opening (twice(1)) directly follows the
    // helper assignments in the output, where a missing ';' would turn it into a call of the last
    // one.
    Parse* p = parse("p/Run.as",
                     "package p {\n"
                     "public function run(i) {\n"
                     "  (twice(1));\n"
                     "  function inner(sz, ...more) {\n"
                     "    return i + ':' + sz + ':' + more.length + ':' + Array.isArray(more);\n"
                     "  }\n"
                     "  return inner('S', 1, 2) + '|' + twice(4) + '|' + all(5, 6) + '|' + pair(1, 2, 3);\n"
                     "}\n"
                     "}\n"
                     "function twice(x) { return x * 2; }\n"
                     "function all(...arguments) { return arguments.length + ':' + Array.isArray(arguments); }\n"
                     "function pair(a, ...rest) { return rest.join(','); }\n");
    // A small replacement for the library: __package walks the dotted name from globalThis and
    // creates the objects that are missing, so p exists before p.run is assigned. The outer i and
    // sz are there to reveal any prologue code that would overwrite them.
    const std::string prelude =
        "var Quor={__package:function(n){var o=globalThis;n.split('.').forEach(function(k){o=o[k]=o[k]||{};});}};\n"
        "var i='outer',sz='outer';\n";
    const std::string script = prelude + js(p) + "\nconsole.log(p.run(7));console.log(i+','+sz);\n";
    std::string output;
    // A machine without Node.js skips the test and does not fail it.
    if (!runNode(script, output)) GTEST_SKIP() << "node not found";
    EXPECT_EQ(output, "7:S:2:true|8|2:true|2,3\nouter,outer\n") << script;
}

TEST_F(FnRun, UnnamedPackageFunctionRunsUnderNode) {
    Parse* p = parse("Top.as", "package {\npublic async function top(...args) { return args.length; }\n}\n");
    // An empty Quor is enough, since a function of the unnamed package makes no __package call.
    // The function is async, so its result is read in then; the comparison shows that the variable
    // and the property hold the same function.
    const std::string script = "var Quor={};\n" + js(p) +
                               "\ntop(1,2,3).then(function(n){console.log(n+','+(Quor.top===top));});\n";
    std::string output;
    if (!runNode(script, output)) GTEST_SKIP() << "node not found";
    EXPECT_EQ(output, "3,true\n") << script;
}
