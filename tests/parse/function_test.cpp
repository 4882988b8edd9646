// Function declarations: the head taken from the siblings, parameter lists,
// registration and the local-name link of the identifier chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TokenFunctionDefaultValue.h"
#include "TokenParent.h"
#include "support/functions.h"

using fntest::findFn;

namespace {

// These tests look at the tree and the tables after parsing, or after a direct call of one step,
// and not at emitted text.
class FnDecl : public fntest::FnFile {};

Token* word(const char* v) { return new Token(TOKEN_WORD, v, 0, 0, nullptr); }

// Joins the value's tokens with one blank, so b = x + 1 gives "x + 1" and the result shows how the
// value was split into tokens.
std::string valueText(const TokenFunctionDefaultValue* d) {
    std::string s;
    for (const Token* t : d->valueTokens) s += (s.empty() ? "" : " ") + t->value;
    return s;
}

// The parameter slots left in the list, "_" for an emptied one.
std::string slots(const TokenParent* list) {
    // A token taken out of a list leaves a null slot behind and the others do not move up. Showing
    // it as "_" lets a test see both what was removed and where: b = null becomes "b = _".
    std::string s;
    for (const Token* t : list->childs) s += (s.empty() ? "" : " ") + (t ? t->value.str() : std::string("_"));
    return s;
}

}  // namespace

// The name, accessor word, parameters, annotation and body start as separate siblings behind the
// function token, and the parser moves them into it. accessorKind is -1 for a getter, 1 for a
// setter and 0 otherwise.
TEST_F(FnDecl, HeadIsTakenFromTheSiblings) {
    struct Case {
        const char* src;
        const char* name;
        int kind;
        const char* type;
        bool params;
    };
    // A type made of several tokens, such as Vector.<int> or a dotted class name, must end up as
    // one token. An empty type stands for no typeToken.
    const std::vector<Case> cases = {
        {"function f(a) {}", "f", 0, "", true},
        {"function get(a) {}", "get", 0, "", true},  // get followed by its parameters
        {"function get x():int { return 1; }", "x", -1, "int", true},
        {"function set x(v):void {}", "x", 1, "", true},  // a setter's annotation is dropped
        {"function f():Vector.<int> {}", "f", 0, "Vector.<int>", true},
        {"function f() : flash.display.Sprite\n{}", "f", 0, "flash.display.Sprite", true},
        {"function f():* {}", "f", 0, "*", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string rel = "p/F" + std::to_string(n++) + ".as";
        Parse* p = parse(rel, std::string("package p {\n") + c.src + "\n}");
        TokenFunction* f = findFn(p, c.name);
        ASSERT_NE(f, nullptr) << c.src;
        EXPECT_EQ(f->accessorKind, c.kind) << c.src;
        EXPECT_EQ(f->typeToken ? f->typeToken->value : "", c.type) << c.src;
        EXPECT_EQ(f->paramList != nullptr, c.params) << c.src;
        ASSERT_NE(f->body, nullptr) << c.src;
        // The body is attached to the function itself, so a walk up from inside the body meets the
        // function before the package.
        EXPECT_EQ(f->body->parent, f);
        // Only the node itself stays in the package body.
        int left = 0;
        // Slots whose tokens were taken are null, so childs.size() would say nothing. The
        // comparison is evaluated first and adds 0 or 1.
        for (Token* t : p->package->childs) left += t != nullptr;
        EXPECT_EQ(left, 1) << c.src;
    }
}

TEST_F(FnDecl, FunctionExpressionAndArgumentsName) {
    Parse* p = parse("p/E.as", "package p {\npublic function f() { var g = function(a) { return a; }; }\n}");
    TokenFunction* f = findFn(p, "f");
    // A function expression has no name and is found under the empty one.
    TokenFunction* g = findFn(p, "");
    ASSERT_TRUE(f && g);
    ASSERT_TRUE(g->paramList && g->body);
    EXPECT_EQ(g->paramList->parent, g);
    // Every function knows "arguments" and its parameters as local names.
    ASSERT_TRUE(g->varMap.count("arguments"));
    // The entry gives the name lookup an answer inside the function, so arguments is not looked up
    // further out as a member or class would be.
    EXPECT_EQ(g->varMap["arguments"]->type, TOKEN_RAW);
    EXPECT_TRUE(g->varMap.count("a"));
    // The unnamed function must not be entered in the function around it, where an empty key would
    // be a local name that nobody wrote.
    EXPECT_FALSE(f->varMap.count(""));
}

// A signature without body does not take the body of the next function.
TEST_F(FnDecl, SignatureWithoutBodyKeepsNone) {
    Parse* p = parse("p/N.as",
                     "package p {\n"
                     "public function outer() {\n"
                     "  native function f():void;\n"
                     "  function g(a) { return a; }\n"
                     "  function h():void\n"
                     "}\n}\n");
    TokenFunction* f = findFn(p, "f");
    TokenFunction* g = findFn(p, "g");
    TokenFunction* h = findFn(p, "h");
    ASSERT_TRUE(f && g && h);
    EXPECT_EQ(f->body, nullptr);
    ASSERT_NE(g->body, nullptr);
    EXPECT_EQ(g->body->parent, g);
    EXPECT_EQ(h->body, nullptr);
}

// The same rule inside a class, where methods are also moved out of the class body. If f took the
// block that follows it, g would lose its body or its annotation, so both are checked.
TEST_F(FnDecl, BodylessMethodInClassKeepsTheNextMethodIntact) {
    Parse* p = parse("a/C.as",
                     "package a {\npublic class C {\n"
                     "  public native function f():void;\n"
                     "  public function g():int { return 1; }\n"
                     "}\n}\n");
    TokenClass* c = p->package->mainClass;
    ASSERT_NE(c, nullptr);
    TokenFunction* f = findFn(p, "f");
    TokenFunction* g = findFn(p, "g");
    ASSERT_TRUE(f && g);
    EXPECT_EQ(f->body, nullptr);
    ASSERT_NE(g->body, nullptr);
    EXPECT_EQ(g->typeToken ? g->typeToken->value : "", "int");
}

// Only a ( ) group where the list belongs is a parameter list.
TEST_F(FnDecl, NoParameterListWithoutParenGroup) {
    // The bracket group stands where the parameter list would be, and a block comes after it.
    // Taking either one would give the function parts that do not belong to its signature.
    Parse* p = parse("p/G.as", "package p {\npublic function f() { var x = function [1] { return 2; }; }\n}");
    TokenFunction* g = findFn(p, "");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->paramList, nullptr);
    EXPECT_EQ(g->paramCount, 0);
    // The [ ] group is left where it was, untouched.
    ASSERT_NE(g->parent, nullptr);
    // childAt counts from g's own slot, so 1 means the next sibling.
    Token* next = g->parent->childAt(g, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->type, TOKEN_BRACKET);
    EXPECT_EQ(g->body, nullptr);  // the block does not follow the signature
}

// Checks together what the list step takes out, what it counts and what it leaves. A default moves
// to defaultValues and its tokens' slots become null, while the "=" stays. A final rest parameter
// is stored in restParam and is not counted.
TEST_F(FnDecl, ParameterLists) {
    struct Case {
        const char* params;
        const char* defaults;  // name=tokens;...
        int count;
        const char* rest;
        const char* left;  // slots left in the list
    };
    // In the first case a, b and c give the count of 3, and "...rest" is renamed to "__rest" in
    // the list. The name arguments is first replaced by "__", which makes restParam "...__" and
    // the token "____". Where a name or value is missing around "=", the text stays as it was and
    // no default is recorded.
    const std::vector<Case> cases = {
        {"(a, b = null, c = 1.5, ...rest)", "b=null;c=1.5", 3, "...rest", "a , b = _ , c = _ , __rest"},
        {"(a, b)", "", 2, "", "a , b"},
        {"()", "", 0, "", ""},
        {"(a, ...r)", "", 1, "...r", "a , __r"},
        {"(...)", "", 0, "...", ""},
        {"(...arguments)", "", 0, "...__", "____"},
        {"(a, ... , b)", "", 3, "", "a , ... , b"},  // "..." before the end is no rest
        {"(a, b = x + 1, c = 'q')", "b=x + 1;c='q'", 3, "", "a , b = _ _ _ , c = _"},
        {"(a = , b)", "", 2, "", "a = , b"},  // nothing after "="
        {"(= 1)", "", 1, "", "= 1"},         // nothing before "="
        {"(a, = 2)", "", 2, "", "a , = 2"},  // a ',' is no name
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string rel = "p/P" + std::to_string(n++) + ".as";
        Parse* p = parse(rel, std::string("package p {\npublic function f") + c.params + " {}\n}");
        TokenFunction* f = findFn(p, "f");
        // The list is read in the checks below, so a case without one ends the test here.
        ASSERT_TRUE(f && f->paramList) << c.params;
        std::string defaults;
        for (const TokenFunctionDefaultValue* d : f->defaultValues)
            defaults += (defaults.empty() ? "" : ";") + d->name + "=" + valueText(d);
        EXPECT_EQ(defaults, c.defaults) << c.params;
        EXPECT_EQ(f->paramCount, c.count) << c.params;
        EXPECT_EQ(f->restParam, c.rest) << c.params;
        EXPECT_EQ(slots(f->paramList), c.left) << c.params;
    }
}

// The rest token is renamed in the list, but the body still uses the source name. Both names must
// lead to the same token, or a use in the body would be taken for something outside the function.
TEST_F(FnDecl, RestParameterNamesAreLocal) {
    Parse* p = parse("p/R.as", "package p {\npublic function f(a, ...rest) {}\npublic function g(...arguments) {}\n}");
    TokenFunction* f = findFn(p, "f");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->varMap.count("rest") && f->varMap.count("__rest"));
    EXPECT_EQ(f->varMap["rest"], f->varMap["__rest"]);
    EXPECT_FALSE(f->varMap.count(","));
    TokenFunction* g = findFn(p, "g");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->varMap.count("__"));
    // Here the local name is "__", the replacement for arguments, while the token already carries
    // the renamed text.
    EXPECT_EQ(g->varMap["__"]->value, "____");
}

TEST_F(FnDecl, TypeScriptKeepsDefaultsAndRestText) {
    // Set before the parse, because the parser itself treats the list differently: TypeScript has
    // default values and rest parameters of its own, so the text can stay in place.
    __ISTOTS = true;
    Parse* p = parse("p/T.as", "package p {\npublic function f(a, c = 1.5, ...rest) {}\n}");
    TokenFunction* f = findFn(p, "f");
    ASSERT_TRUE(f && f->paramList);
    // The default is still recorded although its tokens remain in the list, so here defaultValues
    // and the list both hold it.
    ASSERT_EQ(f->defaultValues.size(), 1u);
    EXPECT_EQ(slots(f->paramList), "a , c = 1.5 , ...rest");
    EXPECT_EQ(f->restParam, "...rest");
    EXPECT_EQ(f->paramCount, 2);
    // The default value is no local name.
    EXPECT_FALSE(f->varMap.count("1.5"));
}

// Hand-built list: the rest parameter's annotation, as a ":" leaves it.
TEST_F(FnDecl, RestTypeComesFromItsAnnotation) {
    TokenFunction* f = new TokenFunction(TOKEN_FUNCTION, "", 0, 0, nullptr);
    TokenParent* list = new TokenParent(TOKEN_PAREN, "", 0, 0, nullptr);
    Token* rest = word("...items");
    rest->setTypeDeclaration(word("Array"));
    list->push(rest);
    // Only the list is processed below, yet the results are read from f. The parent link is how
    // the list reaches its function, so it must be set before the call.
    list->parent = f;
    f->paramList = list;
    list->pretreatment(nullptr);
    EXPECT_EQ(f->restType, "Array");
    EXPECT_EQ(f->restParam, "...items");
    // The stored restParam keeps the three dots and the token loses them, just as in a parsed
    // list.
    EXPECT_EQ(rest->value, "__items");
    EXPECT_EQ(f->paramCount, 0);
}

// A package function is known to other files by its full name, and within its own file by the
// short name in importMap, which leads to "util.tool". Helpers outside the package block get no
// package name.
TEST_F(FnDecl, PackageAndFileLevelFunctionsRegister) {
    Parse* p = parse("util/Tools.as",
                     "package util {\n"
                     "public function tool(x) { function inner() {} return helper(x); }\n"
                     "}\n"
                     "function helper(x) { return x; }\n"
                     "function other() {}\n");
    TokenFunction* tool = findFn(p, "tool");
    ASSERT_NE(tool, nullptr);
    // The first function of the package, and not the nested one, is the package function. The
    // helpers after the block are attached to it.
    EXPECT_EQ(p->packageFunction, tool);
    TokenPackage* pkg = p->package;
    EXPECT_EQ(pkg->importMap["tool"], "util.tool");
    EXPECT_EQ(ScriptFile::GlobalFunctionWidthFileMap["util.tool"], pkg);
    // A nested function is a local name, and also entered as a package name.
    TokenFunction* inner = findFn(p, "inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(tool->varMap["inner"], inner);
    EXPECT_TRUE(inner->isFunctionType && inner->isLocalDeclaration);
    EXPECT_EQ(pkg->importMap["inner"], "util.inner");
    // Functions outside the package block belong to the package function.
    ASSERT_EQ(p->fileFunctions.size(), 2u);
    // The order is that of the source.
    EXPECT_EQ(p->fileFunctions[0], findFn(p, "helper"));
    EXPECT_EQ(p->fileFunctions[1], findFn(p, "other"));
    // Entered as a local name of tool, so the call helper(x) in its body finds it there. That
    // matches the output, where helpers are variables inside the package function.
    EXPECT_EQ(tool->varMap["helper"], p->fileFunctions[0]);
    EXPECT_FALSE(pkg->importMap.count("helper"));
}

// With no package name there must be no leading dot: the key is "top" and not ".top".
TEST_F(FnDecl, UnnamedPackageFunctionRegistersItsBareName) {
    Parse* p = parse("Top.as", "package {\npublic function top() {}\n}");
    EXPECT_EQ(p->package->importMap["top"], "top");
    EXPECT_EQ(ScriptFile::GlobalFunctionWidthFileMap["top"], p->package);
    EXPECT_FALSE(p->package->importMap.count(""));
}

// Sorts the members by kind. The constructor has its own field, instance accessors go to getSetMap
// and not to methods, and static members have separate tables.
TEST_F(FnDecl, ClassMembersFillTheClassTables) {
    Parse* p = parse("a/C.as",
                     "package a {\npublic class C {\n"
                     "  public function C(x) {}\n"
                     "  public function run() {}\n"
                     "  private function hide() {}\n"
                     "  public function get v():int { return 1; }\n"
                     "  public function set v(n):void {}\n"
                     "  public static function make() {}\n"
                     "  public static function get total():int { return 0; }\n"
                     "}\n}\n");
    TokenClass* c = p->package->mainClass;
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->constructorFunction, nullptr);
    EXPECT_EQ(c->constructorFunction->name, "C");
    EXPECT_FALSE(c->instanceMembers.count("C"));

    // Two remain out of five instance functions: the constructor and both halves of v are kept
    // elsewhere. A private method is listed like a public one.
    ASSERT_EQ(c->methods.size(), 2u);
    EXPECT_EQ(static_cast<TokenFunction*>(c->methods[0])->name, "run");
    EXPECT_EQ(static_cast<TokenFunction*>(c->methods[1])->name, "hide");
    EXPECT_TRUE(c->instanceMembers.count("run") && c->instanceMembers.count("v"));

    ASSERT_TRUE(c->getSetMap.count("v"));
    GetSetFunction* v = c->getSetMap["v"];
    // Getter and setter of one name share a single entry.
    ASSERT_TRUE(v->getter && v->setter);
    EXPECT_EQ(v->getter->accessorKind, -1);
    EXPECT_EQ(v->setter->accessorKind, 1);
    EXPECT_EQ(v->setter->typeToken, nullptr);

    // Unlike an instance accessor, the static getter is listed among the functions as well as in
    // its own accessor table, which makes two with make.
    ASSERT_EQ(c->staticFunctions.size(), 2u);
    EXPECT_TRUE(c->staticMembers.count("make") && c->staticMembers.count("total"));
    ASSERT_TRUE(c->staticGetSetMap.count("total"));
    EXPECT_NE(c->staticGetSetMap["total"]->getter, nullptr);
    EXPECT_FALSE(c->getSetMap.count("total"));

    // Members have left the class body.
    for (Token* t : c->childs) {
        if (!t || t->type != TOKEN_BLOCK) continue;
        // An emptied slot is allowed; a function token still in the block would be reached a
        // second time by a walk over the class body.
        for (Token* m : t->childs) EXPECT_TRUE(!m || m->type != TOKEN_FUNCTION);
    }
    EXPECT_TRUE(findFn(p, "run")->isMember);
}

// The class's own name decides before the accessor word does. The word is still recorded as -1,
// but the function enters neither the accessor table nor the members.
TEST_F(FnDecl, ConstructorEvenWhenWrittenAsAccessor) {
    Parse* p = parse("a/K.as", "package a {\npublic class K {\n  public function get K() { }\n}\n}\n");
    TokenClass* c = p->package->mainClass;
    ASSERT_TRUE(c && c->constructorFunction);
    EXPECT_EQ(c->constructorFunction->accessorKind, -1);
    EXPECT_FALSE(c->getSetMap.count("K"));
    EXPECT_FALSE(c->instanceMembers.count("K"));
}

TEST_F(FnDecl, LocalNamesAnswerUnchangedOthersAskTheParent) {
    // The parent link answers what the function does not know.
    struct Outer : Token {
        std::vector<std::string> asked;
        Outer() : Token(TOKEN_BLOCK, "", 0, 0, nullptr) {}
        std::string jsFormatProperty(std::string& word, std::string&, Token*, int, int&, TokenHeadMsg&) override {
            asked.push_back(word);
            return "this." + word;
        }
    };
    Outer* outer = new Outer();
    TokenFunction* f = new TokenFunction(TOKEN_FUNCTION, "", 0, 0, nullptr);
    // Pushing links f to outer, and that link is the path a question takes when f does not know
    // the name.
    outer->push(f);
    Token* local = word("n");
    local->setTypeDeclaration(word("int"));
    f->varMap["n"] = local;

    Token* ref = word("n.x");
    // The word is the whole chain and head its first part. The lookup has to go by the head, since
    // varMap knows n and not n.x.
    std::string w = "n.x", head = "n";
    int extra = 0;
    TokenHeadMsg msg;
    EXPECT_EQ(f->jsFormatProperty(w, head, ref, 0, extra, msg), "n.x");
    EXPECT_EQ(ref->refToken, local);
    // The declared type of the local is handed on both to the token and to the message, where it
    // describes the head n and not the property x.
    EXPECT_EQ(ref->refType, "int");
    EXPECT_EQ(msg.headType, "int");
    EXPECT_TRUE(outer->asked.empty());

    // Not in varMap, so the answer comes from the parent and is returned as it is.
    std::string w2 = "m", head2 = "m";
    EXPECT_EQ(f->jsFormatProperty(w2, head2, ref, 0, extra, msg), "this.m");
    // Holds just this one word, which shows that the earlier question about n never left the
    // function.
    EXPECT_EQ(outer->asked, std::vector<std::string>{"m"});
}

// The counter stops at 255. One that wrapped at 256 would show 300 - 256 = 44 here, and after
// exactly 256 uses it would read 0, as if this had never been used.
TEST_F(FnDecl, ThisUseCounterSaturates) {
    TokenFunction f(TOKEN_FUNCTION, "", 0, 0, nullptr);
    for (int i = 0; i < 300; ++i) f.addThisUse();
    EXPECT_EQ(f.thisUseCount, 255);
}

// An ordinary group whose child would send the walk before the first slot
// marks that child and stops.
TEST_F(FnDecl, OrdinaryGroupStopsAtAWalkBeforeItsStart) {
    // Mimics a token that removes itself and asks to go back. A negative return moves the walk
    // backwards, and -2 from slot 0 would land before the list.
    struct Back : Token {
        int runs = 0;
        Back() : Token(TOKEN_WORD, "b", 0, 0, nullptr) {}
        int pretreatment(Parse*) override {
            ++runs;
            // index was set by push. The slot is already empty when the walk looks at the return
            // value, so the walk must not depend on finding the token there.
            parent->childs[index] = nullptr;  // left its slot
            return -2;
        }
    };
    struct Count : Token {
        int runs = 0;
        Count() : Token(TOKEN_WORD, "c", 0, 0, nullptr) {}
        int pretreatment(Parse*) override { return ++runs, 0; }
    };
    TokenParent* g = new TokenParent(TOKEN_PAREN, "", 0, 0, nullptr);
    Back* b = new Back();
    Count* c = new Count();
    g->push(b);
    g->push(c);
    g->pretreatment(nullptr);
    EXPECT_EQ(b->errorText, "err ");
    // The walk ended at b; skipping the bad step and going on would have run c once.
    EXPECT_EQ(c->runs, 0);

    // Going back one slot from the first is a revisit, no error.
    TokenParent* h = new TokenParent(TOKEN_PAREN, "", 0, 0, nullptr);
    Count* d = new Count();
    h->push(d);
    h->pretreatment(nullptr);
    EXPECT_EQ(d->runs, 1);
    EXPECT_TRUE(d->errorText.empty());
}
