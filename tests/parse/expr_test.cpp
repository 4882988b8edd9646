// Expression tokens: vectors and new, super, the intrinsics __JS__ and
// __INCLUDESTR__, and the colons of annotations, object literals, labels,
// ternaries and cases; a project using them is compiled and run under
// Node.js.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TokenParent.h"
#include "support/functions.h"
#include "support/support.h"

using fntest::findFn;

namespace {

class ExprEmit : public fntest::FnFile {
protected:
    Parse* last_ = nullptr;

    void SetUp() override {
        FnFile::SetUp();
        parse("a/Thing.as", "package a {\npublic class Thing {}\n}\n");
    }

    // The body of run(n, o) in a fresh class of package a with a field count
    // and the methods onDone and later.
    std::string run(const std::string& code) {
        last_ = freshClass(
            "public var count:int;\npublic function onDone():void {}\nprivate function later():void {}\n"
            "public function run(n:int, o:Object):void {\n" +
            code + "\n}");
        return runBody(last_);
    }
};

struct Case {
    const char* code;
    const char* expected;
};

}  // namespace

TEST_F(ExprEmit, VectorsAndArraysUnderNew) {
    const std::vector<Case> cases = {
        {"f(new Vector.<int>(5));", "f(__newvec(5,0));"},
        {"f(new Vector.<Number>(5));", "f(__newvec(5,0));"},
        {"f(new Vector.<Thing>(5, true));", "f(__newvec(5,null));"},
        {"f(new Vector.<Boolean>(2));", "f(__newvec(2,false));"},
        {"f(new Vector.<int>());", "f([]);"},
        {"f(new Vector.<int>([]));", "f([]);"},
        // A computed length: the whole first argument, and the elements
        // still get the element type's default.
        {"f(new Vector.<int>(n));", "f(__newvec(n,0));"},
        {"f(new Vector.<int>(n * 2, true));", "f(__newvec(n * 2,0));"},
        {"f(new Vector.<int>(o as int));", "f(__newvec(Quor.__as(o,int),0));"},
        {"f(new Vector.<String>(n));", "f(__newvec(n,null));"},
        {"f(new Vector.<int>);", "f(new  Array);"},
        {"f(new Array());", "f([]);"},
        {"f(new Array(3, 4));", "f(new Array(3, 4));"},
        {"f(new <int>[1,2,3]);", "f(/*new vector.<>*/[1,2,3]);"},
        {"f(new <uint>[1, -1, n / 2]);", "f(/*new vector.<>*/[1, (-1)>>>0, (n / 2)>>>0]);"},
        {"f(new <Number>[1.5]);", "f(/*new vector.<>*/[1.5]);"},
        // Vector.<T>(x) copies x, so the vector and x are not shared.
        {"f(Vector.<int>(o));", "f(Quor.__vecOf.int(o));"},
        {"f(Vector.<String>(o), Vector.<Point>(o));", "f(Quor.__vecOf.String(o), Array.prototype.slice.call(o));"},
        {"f(Vector.<Vector.<int>>([a, b]));", "f(Array.prototype.slice.call([a, b]));"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;

    __ISRELEASE__ = true;
    EXPECT_EQ(run("f(new <int>[1,2,3]);"), "f([1,2,3]);");
}

TEST_F(ExprEmit, NewAtTheEdgesOfTheSource) {
    EXPECT_EQ(run("f(new <int [1]);").find("<no run>"), std::string::npos);
    const std::vector<std::string> errs = newErrors();
    EXPECT_NE(std::find(errs.begin(), errs.end(), "vector literal without '>'"), errs.end());
    EXPECT_EQ(run("o = new").find("<no run>"), std::string::npos);
    EXPECT_EQ(run("o = new Vector.<int>").find("<no run>"), std::string::npos);
}

TEST_F(ExprEmit, JsIntrinsicPassesCodeThrough) {
    EXPECT_EQ(run("__JS__(\"alert(1)\");"), "/*__JS__ */alert(1);");
    EXPECT_EQ(run("__JS__('o.x = \"q\"');"), "/*__JS__ */o.x = \"q\";");
    __ISRELEASE__ = true;
    EXPECT_EQ(run("__JS__(\"alert(1)\");"), "alert(1);");
}

TEST_F(ExprEmit, IncludeStrInlinesAProjectFile) {
    std::ofstream(pathOf("a/text.txt"), std::ios::binary) << "line \"one\"\r\nback\\slash\n";
    EXPECT_EQ(run("o = __INCLUDESTR__(\"text.txt\");"), "o = \"line \\\"one\\\"\\nback\\\\slash\\n\";");
    ASSERT_TRUE(last_->scriptFile);
    EXPECT_FALSE(last_->scriptFile->cacheable);

    // The class path holds the file too.
    std::ofstream(pathOf("shared.txt"), std::ios::binary) << "s";
    EXPECT_EQ(run("o = __INCLUDESTR__('../shared.txt');"), "o = \"s\";");

    // A missing file and a file outside the project write an empty text and
    // are reported.
    support::TempDir outside("vellox_expr_outside");
    const std::string secret = outside.write("secret.txt", "no").string();
    const size_t before = newErrors().size();
    EXPECT_EQ(run("o = __INCLUDESTR__(\"nothing.txt\");"), "o = \"\";");
    EXPECT_EQ(run("o = __INCLUDESTR__(\"" + secret + "\");"), "o = \"\";");
    EXPECT_EQ(newErrors().size(), before + 2);
}

TEST_F(ExprEmit, ColonsOfKeysLabelsTernariesAndCases) {
    const std::vector<Case> cases = {
        // Keys are not qualified; a member's name as a key stays a key.
        {"f({count: 1, \"q\": n ? 1 : 2});", "f({count: 1, \"q\": n ? 1 : 2});"},
        {"f(n ? {count: n} : null);", "f(n ? {count: n} : null);"},
        // A function expression before a ternary colon keeps the colon.
        {"f(n ? function():void {} : null);", "f(n ? function(){} : null);"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;

    const std::string cases2 = run("switch (n) { case 3: f(1); default: f(2); }");
    EXPECT_NE(cases2.find("3: f(1);"), std::string::npos) << cases2;
    EXPECT_NE(cases2.find(": f(2);"), std::string::npos) << cases2;

    const std::string loop = run("outer: for (;;) { break outer; }");
    EXPECT_EQ(loop.compare(0, 11, "outer: for "), 0) << loop;
}

TEST_F(ExprEmit, AnnotationsLeaveTheirLists) {
    run("");
    TokenFunction* f = findFn(last_, "run");
    ASSERT_TRUE(f && f->paramList);
    std::vector<std::string> names, types;
    for (Token* t : f->paramList->childs) {
        if (!t || t->type == TOKEN_COMMA) continue;
        names.push_back(t->value);
        types.push_back(t->typeToken ? t->typeToken->value : "-");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"n", "o"}));
    EXPECT_EQ(types, (std::vector<std::string>{"int", "Object"}));
    // A colon that has nothing before it goes too, without harm.
    EXPECT_EQ(run("f(function(:int):void {});").find("<no run>"), std::string::npos);
}

TEST_F(ExprEmit, OwnMethodsAsObjectValuesAreBound) {
    _ompilerOptions_.autoBind = true;
    const std::vector<Case> cases = {
        {"f({complete: onDone});", "f({complete:__bind(this,this.onDone)});"},
        {"f({complete: onDone, x: 1});", "f({complete:__bind(this,this.onDone), x: 1});"},
        {"f({x: 1, complete: this.onDone});", "f({x: 1, complete:__bind(this,this.onDone)});"},
        {"f({complete: onDone + 1});", "f({complete: this.onDone + 1});"},
        {"f({complete: onDone()});", "f({complete: this.onDone()});"},
        {"f({complete: count});", "f({complete: this.count});"},
        // A branch of a conditional is a value alone: bound as well.
        {"f(n ? onDone : null);", "f(n ? __bind(this,this.onDone) : null);"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.code), c.expected) << c.code;
    // A private method that a super class also declares is written under a
    // name of its own; the bound method is the one under that name.
    parse("a/Base.as", "package a {\npublic class Base {\nprivate function later():void {}\n}\n}\n");
    Parse* p = parse("a/Sub.as",
                     "package a {\npublic class Sub extends Base {\nprivate function later():void {}\n"
                     "public function run():void {\nf({complete: later});\nf(later);\n}\n}\n}\n");
    TokenFunction* sub = findFn(p, "run");
    ASSERT_TRUE(sub && sub->body);
    std::string body;
    sub->body->toJsScript(body, p, 1, 0);
    const std::string self = findFn(p, "later")->getSelfValue();
    EXPECT_NE(self, "later");
    EXPECT_NE(body.find("{complete:__bind(this,this." + self + ")}"), std::string::npos) << body;
    EXPECT_NE(body.find("f(__bind(this,this." + self + "))"), std::string::npos) << body;

    _ompilerOptions_.autoBind = false;
    EXPECT_EQ(run("f({complete: onDone});"), "f({complete: this.onDone});");
}

// Vectors, arrays, object literals, labels, switch, __JS__ and
// __INCLUDESTR__ at run time.
TEST(ExprNode, ExpressionsRun) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    support::TempDir dir("vellox_expr");
    dir.write("app.as3proj", support::projectFile());
    dir.write("src/greeting.txt", "Hello \"you\"\r\nsecond line\n");
    dir.write("src/Main.as",
              "package {\n public class Main {\n"
              "  public function Main() {\n"
              "   var n:int = 3;\n"
              "   var a:Vector.<int> = new Vector.<int>(n);\n"
              "   var b:Vector.<int> = new Vector.<int>(2, true);\n"
              "   var c:Vector.<String> = new Vector.<String>(2);\n"
              "   var d:Vector.<int> = new <int>[4, 5, 6];\n"
              "   var e:Vector.<int> = new Vector.<int>();\n"
              "   a[1] += 7;\n"
              "   trace(a.join(\",\"), b.length, c[0], d.join(\"-\"), e.length);\n"
              "   trace(new Array().length, new Array(3, 4).join(\"+\"));\n"
              "   var o:Object = {n: n, size: n > 2 ? \"big\" : \"small\", \"q\": [1, 2]};\n"
              "   trace(o.n, o.size, o.q.length);\n"
              "   var hits:Array = [];\n"
              "   outer: for (var i:int = 0; i < 3; i++) {\n"
              "    for (var j:int = 0; j < 3; j++) {\n"
              "     if (j == 1) continue outer;\n"
              "     if (i == 2) break outer;\n"
              "     hits.push(i + \"\" + j);\n"
              "    }\n"
              "   }\n"
              "   trace(hits.join(\" \"));\n"
              "   switch (n) { case 3: trace(\"three\"); break; default: trace(\"other\"); }\n"
              "   trace(__JS__(\"typeof window\"));\n"
              "   trace(__INCLUDESTR__(\"greeting.txt\"));\n"
              "  }\n }\n}\n");
    const support::RunResult run = support::buildAndRun(dir.path() / "app.as3proj");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "0,7,0 2 null 4-5-6 0\n"
              "0 3+4\n"
              "3 big 2\n"
              "00 10\n"
              "three\n"
              "object\n"
              "Hello \"you\"\nsecond line\n\n");
}
