// The base link of the identifier chain: this and the receiver inside
// nested functions, super references, leading-point words, the written
// names of private members and the plain-method test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/classes.h"

namespace {

using namespace cls;

using QualThis = JsClassFiles;
using QualPrivateNames = JsClassFiles;
using QualSuper = JsClassFiles;
using QualPlainMethod = JsClassFiles;

Token* tok(int type, const char* v) { return new Token(type, v, 0, 0, nullptr); }


TEST_F(QualThis, ReceiverByContext) {
    TokenClass* k = mainOf(parse("a/Foo.as", "package a { public class Foo { public function run():void {} } }"));
    ASSERT_NE(k, nullptr);
    Token* count = field(k, "count", TOKEN_FLAG_PUBLIC, "int");
    TokenFunction* run = member(k, "run");
    ASSERT_NE(run, nullptr);
    Parse* fn = parse("a/helper.as", "package a { public function helper():void {} }");
    TokenFunction* helper = fn->packageFunction;
    ASSERT_NE(helper, nullptr);

    struct Case {
        const char* where;
        Token* at;
        const char* word;
        const char* js;
        int uses;  // added to run's count of captured this
    };
    Token* named = nested(run->body, "inner");
    Token* bare = nested(run->body, "");
    Token* assigned = nested(run->body, "", "f");
    Token* deeper = nested(bare, "deep");  // named, inside a bare expression
    const std::vector<Case> cases = {
        {"method", run->body, "this", "this", 0},
        {"method", run->body, "this.count", "this.count", 0},
        {"method", run->body, "this.undeclared.x", "this.undeclared.x", 0},
        {"named local", named, "this", "_$this", 1},
        {"named local", named, "this.count.x", "_$this.count.x", 1},
        {"bare expression", bare, "this.count", "this.count", 0},
        {"var function", assigned, "this.count", "_$this.count", 1},
        {"named in bare", deeper, "this", "_$this", 1},
        {"package function", helper->body, "this", "this", 0},
        {"package function", helper->body, "this.count", "this.count", 0},
    };
    for (const Case& c : cases) {
        const int before = run->thisUseCount;
        const Answer a = ask(c.at, c.word);
        EXPECT_EQ(a.text, c.js) << c.where << ": " << c.word;
        EXPECT_EQ(run->thisUseCount - before, c.uses) << c.where << ": " << c.word;
    }

    // The head type and the declaration found travel back.
    Answer a = ask(run->body, "this.count");
    EXPECT_EQ(a.msg.headType, "a.Foo");
    EXPECT_EQ(a.ref->refToken, count);
    EXPECT_EQ(a.ref->refType, "int");
    EXPECT_EQ(ask(run->body, "this").msg.headType, "a.Foo");
    EXPECT_EQ(ask(helper->body, "this").msg.headType, "Object");
}

TEST_F(QualThis, LeadingPointWordIsWrittenUnchanged) {
    TokenClass* k = mainOf(parse("a/Foo.as", "package a { public class Foo { public function run():void {} } }"));
    ASSERT_NE(k, nullptr);
    const Answer a = ask(member(k, "run")->body, ".x.y");
    EXPECT_EQ(a.text, ".x.y");
    EXPECT_EQ(a.msg.headKind, -1);
}

TEST_F(QualPrivateNames, RenamedOnlyWhenASuperClassHasTheName) {
    parse("a/Base.as",
          "package a { public class Base {\n"
          "  private function z():void {}\n"
          "  public function keep():void {}\n"
          "} }\n");
    parse("a/Mid.as",
          "package a { public class Mid extends Base {\n"
          "  public function z():void {}\n"
          "  public function x():void {}\n"
          "} }\n");
    TokenClass* top = mainOf(parse("a/Top.as",
                                   "package a { public class Top extends Mid {\n"
                                   "  public function run():void {}\n"
                                   "  private static function keep():void {}\n"
                                   "} }\n"));
    ASSERT_NE(top, nullptr);
    TokenClass* base = TokenClass::GetTokenClass("a.Base");
    ASSERT_EQ(top->inheritDepth, 2);
    field(top, "x", TOKEN_FLAG_PRIVATE);
    field(top, "y", TOKEN_FLAG_PRIVATE);

    EXPECT_EQ(top->instanceMembers["x"]->getSelfValue(), "_$2_x");
    EXPECT_EQ(top->instanceMembers["y"]->getSelfValue(), "y");
    // A super class's private member is renamed when a subclass declares
    // the name in the open.
    EXPECT_EQ(member(base, "z")->getSelfValue(), "_$0_z");
    // Statics live on the class function and keep their names.
    EXPECT_EQ(top->staticMembers["keep"]->getSelfValue(), "keep");

    Token* body = member(top, "run")->body;
    EXPECT_EQ(ask(body, "this.x").text, "this._$2_x");
    EXPECT_EQ(ask(body, "this.x.y").text, "this._$2_x.y");
    EXPECT_EQ(ask(body, "this.y").text, "this.y");
    EXPECT_EQ(ask(nested(body, "inner"), "this.x").text, "_$this._$2_x");
    // Bare names take the same written name, nested or not.
    EXPECT_EQ(ask(body, "x").text, "this._$2_x");
    EXPECT_EQ(ask(nested(body, ""), "x").text, "_$this._$2_x");
    EXPECT_EQ(ask(member(base, "keep")->body, "this.z").text, "this._$0_z");
}

TEST_F(QualPrivateNames, DeclarationThatDoesNotBeginTheTextWritesNothing) {
    as3::ShownBoxes boxes;
    const std::vector<std::string>& shown = boxes.shown();
    TokenClass* k = mainOf(parse("a/Foo.as", "package a { public class Foo { public function run():void {} } }"));
    Token* other = new Token(TOKEN_VAR, "other", 0, 0, bodyOf(k));
    other->root = k->root;
    EXPECT_EQ(other->getThisSelfValue("wrong.x"), "");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Error|!ERR,Class no this value:wrong.x file:" + pathOf("a/Foo.as"));
    EXPECT_EQ(other->getThisSelfValue("other.x"), "other.x");

    MsgBox = nullptr;  // without the hook nothing is shown
    EXPECT_EQ(other->getThisSelfValue("wrong"), "");
    EXPECT_EQ(shown.size(), 1u);
}

class QualSuperChain : public JsClassFiles {
public:
    TokenClass* base = nullptr;
    TokenClass* sub = nullptr;
    TokenClass* top = nullptr;
    void SetUp() override {
        JsClassFiles::SetUp();
        base = mainOf(parse("a/Base.as",
                            "package a { public class Base {\n"
                            "  public function foo():void {}\n"
                            "  public function keep():void {}\n"
                            "  public function get bar():int { return 1; }\n"
                            "  public function set bar(v:int):void {}\n"
                            "  public static function make():Base { return null; }\n"
                            "} }\n"));
        sub = mainOf(parse("a/Sub.as",
                           "package a { public class Sub extends Base {\n"
                           "  override public function foo():void {}\n"
                           "  override public function get bar():int { return 2; }\n"
                           "  public function run():void {}\n"
                           "} }\n"));
        top = mainOf(parse("a/Top.as",
                           "package a { public class Top extends Sub {\n"
                           "  override public function keep():void {}\n"
                           "} }\n"));
    }
    Token* runBody() { return member(sub, "run")->body; }
};

TEST_F(QualSuperChain, CalledListedAndReadForms) {
    ASSERT_TRUE(base && sub && top);
    ASSERT_EQ(sub->superClass, base);
    struct Case {
        const char* word;
        std::vector<Token*> after;
        const char* js;
        bool callOnInstance;
    };
    const std::vector<Case> cases = {
        {"super.foo", {paren()}, "_super.prototype.foo", true},  // overridden
        // Listed: bound to the instance.
        {"super.foo", {tok(TOKEN_COMMA, ",")}, "__bind(this,_super.prototype.foo)", false},
        {"super.foo", {}, "__bind(this,_super.prototype.foo)", false},
        // apply and call make the call themselves.
        {"super.foo.apply", {paren()}, "_super.prototype.foo.apply", false},
        // Inherited, not overridden: still the super class's, whatever a
        // subclass of Sub overrides.
        {"super.keep", {paren()}, "_super.prototype.keep", true},
        {"super.make", {paren()}, "_super.make", true},  // a static of the super class
        // Not found on the chain (a host or file-internal super class): still
        // called on the instance.
        {"super.nothing", {paren()}, "_super.prototype.nothing", true},
        {"super.field", {}, "this.field", false},
        {"super.field.x", {tok(TOKEN_SEMICOLON, ";")}, "this.field.x", false},
        {"super.bar", {}, "Quor.superGet(Base,this,'bar')", false},
        {"super.bar.x", {}, "Quor.superGet(Base,this,'bar').x", false},
    };
    for (const Case& c : cases) {
        const Answer a = ask(runBody(), c.word, c.after);
        EXPECT_EQ(a.text, c.js) << c.word;
        EXPECT_EQ(a.ref->superCallMark != 0, c.callOnInstance) << c.word;
        EXPECT_EQ(a.extra, 0) << c.word;
    }
    // Two classes up: the super class's prototype reaches it.
    Token* keepBody = member(top, "keep")->body;
    EXPECT_EQ(ask(keepBody, "super.keep", {paren()}).text, "_super.prototype.keep");
    EXPECT_EQ(ask(keepBody, "super.foo", {paren()}).text, "_super.prototype.foo");
}

TEST_F(QualSuperChain, AccessorWriteTakesTheValueAndItsSlots) {
    ASSERT_TRUE(base && sub);
    Token* body = runBody();
    Answer a = ask(body, "super.bar",
                   {tok(TOKEN_ASSIGN, "="), tok(TOKEN_NUMBER, "5"), tok(TOKEN_OPERATOR, "+"), tok(TOKEN_NUMBER, "1"),
                    tok(TOKEN_SEMICOLON, ";"), tok(TOKEN_NUMBER, "7")});
    EXPECT_EQ(a.text, "Quor.superSet(Base,this,'bar',5+1)");
    EXPECT_EQ(a.extra, 4);  // "=", 5, +, 1; the ";" and what follows stay

    // Empty slots inside the value are passed over and counted.
    a = ask(body, "super.bar", {tok(TOKEN_ASSIGN, "="), nullptr, tok(TOKEN_NUMBER, "2"), nullptr});
    EXPECT_EQ(a.text, "Quor.superSet(Base,this,'bar',2)");
    EXPECT_EQ(a.extra, 4);
}

TEST_F(QualSuperChain, AccessorUpdatesReadThenWrite) {
    ASSERT_TRUE(base && sub);
    Token* body = runBody();
    const std::string get = "Quor.superGet(Base,this,'bar')";
    struct Case {
        std::vector<Token*> after;
        std::string js;
        int extra;
    };
    const std::vector<Case> cases = {
        {{tok(TOKEN_OPERATOR, "+="), tok(TOKEN_NUMBER, "2"), tok(TOKEN_SEMICOLON, ";")},
         "Quor.superSet(Base,this,'bar'," + get + "+(2))", 2},
        {{tok(TOKEN_OPERATOR, "-="), tok(TOKEN_NUMBER, "1"), tok(TOKEN_OPERATOR, "*"), tok(TOKEN_NUMBER, "3")},
         "Quor.superSet(Base,this,'bar'," + get + "-(1*3))", 4},
        // The tokenizer writes "%=" as "%" and "=".
        {{tok(TOKEN_OPERATOR, "%"), tok(TOKEN_ASSIGN, "="), tok(TOKEN_NUMBER, "4")},
         "Quor.superSet(Base,this,'bar'," + get + "%(4))", 3},
        {{tok(TOKEN_OPERATOR, "<<"), tok(TOKEN_ASSIGN, "="), tok(TOKEN_NUMBER, "1")},
         "Quor.superSet(Base,this,'bar'," + get + "<<(1))", 3},
        {{tok(TOKEN_OPERATOR, "++"), tok(TOKEN_SEMICOLON, ";")}, "Quor.superSet(Base,this,'bar'," + get + "+1)", 1},
        {{tok(TOKEN_OPERATOR, "--")}, "Quor.superSet(Base,this,'bar'," + get + "-1)", 1},
        // A comparison reads.
        {{tok(TOKEN_OPERATOR, "=="), tok(TOKEN_NUMBER, "1")}, get, 0},
    };
    for (const Case& c : cases) {
        const Answer a = ask(body, "super.bar", c.after);
        EXPECT_EQ(a.text, c.js) << c.js;
        EXPECT_EQ(a.extra, c.extra) << c.js;
    }
}

TEST_F(QualSuperChain, NestedFunctionsUseTheCapturedThis) {
    ASSERT_TRUE(base && sub);
    TokenFunction* run = member(sub, "run");
    Token* inner = nested(run->body, "inner");
    EXPECT_EQ(ask(inner, "super.bar").text, "Quor.superGet(Base,_$this,'bar')");
    EXPECT_EQ(ask(inner, "super.field").text, "_$this.field");
    EXPECT_EQ(ask(inner, "super.keep", {paren()}).text, "_super.prototype.keep");
    EXPECT_EQ(ask(inner, "super.bar", {tok(TOKEN_ASSIGN, "="), tok(TOKEN_NUMBER, "3")}).text,
              "Quor.superSet(Base,_$this,'bar',3)");
    EXPECT_EQ(run->thisUseCount, 4);
}

TEST_F(QualSuperChain, TypeScriptForms) {
    ASSERT_TRUE(base && sub);
    __ISTOTS = true;
    EXPECT_EQ(ask(runBody(), "super.foo", {paren()}).text, "super.foo");
    EXPECT_EQ(ask(runBody(), "super.bar").text, "Ts.superGet(Base,this,'bar')");
    EXPECT_EQ(ask(runBody(), "super.bar", {tok(TOKEN_ASSIGN, "="), tok(TOKEN_NUMBER, "1")}).text,
              "Ts.superSet(Base,this,'bar',1)");
}

TEST_F(QualSuper, UnresolvedSuperClassOfAnAccessorIsReported) {
    TokenClass* k = mainOf(parse("a/Foo.as",
                                 "package a { public class Foo {\n"
                                 "  public function get bar():int { return 1; }\n"
                                 "  public function run():void {}\n"
                                 "} }\n"));
    ASSERT_NE(k, nullptr);
    k->superName = "a.Missing";
    const Answer a = ask(member(k, "run")->body, "super.bar");
    EXPECT_EQ(a.text, "");
    EXPECT_EQ(newErrors(), std::vector<std::string>{"class extends err!"});
    EXPECT_EQ(a.extra, 0);
}

TEST_F(QualSuper, CyclicSuperNamesEnd) {
    TokenClass* a = mainOf(parse("a/A.as", "package a { public class A { public function run():void {} } }"));
    TokenClass* b = mainOf(parse("a/B.as", "package a { public class B {} }"));
    ASSERT_TRUE(a && b);
    // Names that lead back to each other, never linked.
    a->superName = "a.B";
    b->superName = "a.A";
    bool isStatic = true;
    EXPECT_EQ(superMemberOf(a, "nothing", isStatic), nullptr);
    std::string name = "nothing";
    EXPECT_FALSE(a->isInSelFunction(name, a));
    // A is linked to B; the link back from B, which would close the cycle,
    // is not made.
    EXPECT_EQ(a->superClass, b);
    EXPECT_EQ(b->superClass, nullptr);
    EXPECT_EQ(ask(member(a, "run")->body, "super.nothing", {paren()}).text, "_super.prototype.nothing");
}

TEST_F(QualPlainMethod, NearestDeclarationUpTheChainDecides) {
    parse("a/Base.as",
          "package a { public class Base {\n"
          "  public function data():void {}\n"
          "  public function get size():int { return 1; }\n"
          "  public function go():void {}\n"
          "} }\n");
    TokenClass* sub = mainOf(parse("a/Sub.as",
                                   "package a { public class Sub extends Base {\n"
                                   "  public function run():void {}\n"
                                   "  override public function get size():int { return 2; }\n"
                                   "} }\n"));
    ASSERT_NE(sub, nullptr);
    field(sub, "data");  // not a function: the super class's method counts
    field(sub, "go");
    sub->instanceMembers["go"]->type = TOKEN_FUNCTION;  // a function token that is no function node
    struct Case {
        const char* name;
        bool plain;
    };
    for (const Case& c : std::vector<Case>{{"run", true},
                                           {"size", false},
                                           {"data", true},
                                           {"go", true},
                                           {"hasOwnProperty", false},
                                           {"absent", false}}) {
        std::string name = c.name;
        EXPECT_EQ(sub->isInSelFunction(name, sub), c.plain) << c.name;
    }

    // A super class known only by name is looked up and kept.
    TokenClass* base = TokenClass::GetTokenClass("a.Base");
    TokenClass* late = mainOf(parse("a/Late.as", "package a { public class Late {} }"));
    late->superName = "a.Base";
    std::string name = "go";
    EXPECT_TRUE(late->isInSelFunction(name, late));
    EXPECT_EQ(late->superClass, base);
    EXPECT_EQ(late->inheritDepth, 1);
}

}  // namespace
