// ( ) groups: super calls, parameter lists, E4X attribute filters, bound
// method arguments and the bracket-less form; a project with calls is also
// compiled and run under Node.js.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TokenParent.h"
#include "support/functions.h"
#include "support/support.h"

using fntest::findFn;
using fntest::innerBody;

namespace {

// Fixture that turns a snippet into a small class in package a and hands back what the emitter
// makes of it. Tests with whole classes call classFile; tests of single statements call run, which
// wraps them in a method and returns that method's emitted body. Both share files_, so a.Base is
// there before the first class that may extend it.
class CallEmit : public fntest::FnFile {
protected:
    // Counts calls of classFile, not files: a/Base.as is left out. run also takes its class number
    // from it.
    int files_ = 0;

    // The file of class a.<name> with these members, after a.Base.
    Parse* classFile(const std::string& name, const std::string& head, const std::string& members) {
        // The increment happens on each call, but only the first one sees 0 and parses Base. It
        // has to come before the class that names it, so that super calls and inherited methods
        // such as draw resolve.
        if (!files_++)
            parse("a/Base.as",
                  "package a {\npublic class Base {\n"
                  "public function Base(x:int = 0, y:int = 0) {}\n"
                  "public function draw(g:Object):void {}\n"
                  "public function keep(g:Object):void {}\n}\n}\n");
        // head is pasted straight after the name, so it is either empty or begins with a blank, as
        // in " extends Base".
        return parse("a/" + name + ".as", "package a {\npublic class " + name + head + " {\n" + members + "\n}\n}\n");
    }

    // The body of method run of a fresh class K<n> extends Base.
    std::string run(const std::string& code, const std::string& members = "") {
        // Read before classFile raises the counter: the first call gives K0, the next K1. A test
        // can thus call run many times without declaring the same class twice.
        const std::string name = "K" + std::to_string(files_);
        // The snippet sees xml and n as typed parameters, onTick as a method of its own class,
        // draw and keep as inherited ones, and whatever members adds. Other names, such as who or
        // setTimeout, have no declaration here.
        Parse* p = classFile(name, " extends Base",
                             members + "\npublic function onTick():void {}\n"
                                       "public function run(xml:XML, n:String):void {\n" +
                                 code + "\n}");
        return innerBody(p, "run");
    }
};

}  // namespace

TEST_F(CallEmit, SuperCallsInJavaScriptAndTypeScript) {
    struct Case {
        const char* what;
        bool ts;
        const char* head;
        const char* members;
        const char* fn;  // the function whose body is compared
        const char* expected;
    };
    // In JavaScript a constructor reaches its parent through the class's own __super, a method
    // through _super.prototype, and both pass this by hand. Inside a nested function the receiver
    // becomes _$this. Without a parent class only the semicolon of the super call is left, in
    // either language.
    const std::vector<Case> cases = {
        {"constructor with arguments", false, " extends Base", "public function @(x:int, y:int) { super(x, y); }",
         "@", "@.__super.call(this,x, y);"},
        {"constructor without arguments", false, " extends Base", "public function @() { super(); }", "@",
         "@.__super.call(this);"},
        {"TypeScript keeps super", true, " extends Base", "public function @(x:int, y:int) { super(x, y); }", "@",
         "super(x, y);"},
        {"TypeScript, no arguments", true, " extends Base", "public function @() { super(); }", "@", "super();"},
        {"no super class: the call disappears", false, "", "public function @(x:int) { super(x); }", "@", ";"},
        {"no super class in TypeScript", true, "", "public function @(x:int) { super(x); }", "@", ";"},
        {"overridden super method", false, " extends Base",
         "override public function draw(g:Object):void { super.draw(g); }", "draw",
         "_super.prototype.draw.call(this,g);"},
        {"super method inside a nested function", false, " extends Base",
         "override public function draw(g:Object):void { setTimeout(function():void { super.draw(g); }, 1); }",
         "draw", "setTimeout(function(){ _super.prototype.draw.call(_$this,g); }, 1);"},
        {"inherited super method is the super class's", false, " extends Base",
         "public function other(g:Object):void { super.keep(g); }", "other", "_super.prototype.keep.call(this,g);"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The rows mix both languages, so the flag is set for each one, before its class is parsed
        // and emitted.
        __ISTOTS = c.ts;
        // "@" stands for the class name.
        const std::string name = "S" + std::to_string(i);
        // Puts the row's class name in place of each "@": in row 1, "@.__super.call(this);"
        // becomes "S1.__super.call(this);". Every search starts again at the front, so the loop
        // ends only because the name itself holds no "@".
        auto named = [&](std::string s) {
            for (size_t k; (k = s.find('@')) != std::string::npos;) s.replace(k, 1, name);
            return s;
        };
        Parse* p = classFile(name, c.head, named(c.members));
        EXPECT_EQ(innerBody(p, named(c.fn)), named(c.expected));
    }
}

// In JavaScript the list is reduced to bare names, so both "= null" and "= 3" are gone from it.
// TypeScript keeps the default and writes the types, int as number and Object as any.
TEST_F(CallEmit, ParameterListDropsBlanksAndNullDefaults) {
    Parse* p = parse("p/F.as", "package p {\npublic function f(a:int, b:Object = null, c:int = 3):void {}\n}");
    TokenFunction* f = findFn(p, "f");
    // An ASSERT, since the lines below dereference both pointers and must not run if either is
    // null.
    ASSERT_TRUE(f && f->paramList);
    std::string js;
    f->paramList->toJsScript(js, p, 1, 0);
    EXPECT_EQ(js, "(a,b,c)");
    // Annotations are on the names, not in the list.
    ASSERT_TRUE(f->paramList->childs[0]->typeToken);
    EXPECT_EQ(f->paramList->childs[0]->typeToken->value, "int");

    // Switched before the second file is parsed, so parsing and emitting both happen in TypeScript
    // mode.
    __ISTOTS = true;
    Parse* t = parse("p/G.as", "package p {\npublic function g(a:int, b:Object = null):void {}\n}");
    TokenFunction* g = findFn(t, "g");
    ASSERT_TRUE(g && g->paramList);
    std::string ts;
    g->paramList->toJsScript(ts, t, 1, 0);
    EXPECT_EQ(ts, "(a:number,b:any=null)");
}

TEST_F(CallEmit, AttributeFilters) {
    // A lone comparison of an attribute becomes a getChildByAttribute call. A string literal keeps
    // its own quotes, the number 3 turns into the text '3', a known name such as n stays a
    // variable, and != adds false as third argument.
    EXPECT_EQ(run("xml.item.(@id == \"3\");"), "xml.item.getChildByAttribute('id',\"3\");");
    EXPECT_EQ(run("xml.item.(@id == 3);"), "xml.item.getChildByAttribute('id','3');");
    EXPECT_EQ(run("xml.item.(@name != n);"), "xml.item.getChildByAttribute('name',n,false);");
    // An unresolved name is taken as text.
    EXPECT_EQ(run("xml.item.(@name == who);"), "xml.item.getChildByAttribute('name','who');");
    // More than one value token: the rest follows the value.
    EXPECT_EQ(run("xml.item.(@name == n + \"x\");"), "xml.item.getChildByAttribute('name',n + \"x\");");
    // Any other filter calls the runtime with a predicate function, the
    // list taken back from before the point.
    EXPECT_EQ(run("trace(xml.item.(name() == \"a\"));"),
              "console.log(Quor.__xfilter(xml.item,function(){return (this.name() == \"a\")}));");
    // Two comparisons joined by || no longer fit getChildByAttribute, so even plain attribute
    // tests go through the predicate, where @id reads from this.
    EXPECT_EQ(run("xml.item.(@id == \"3\" || @id == n);"),
              "Quor.__xfilter(xml.item,function(){return (this.getAttribute('id') == \"3\" || this.getAttribute('id') == n)});");
    EXPECT_EQ(run("xml.children()[0].(kind == n);"),
              "Quor.__xfilter(xml.children()[0],function(){return (this.kind == n)});");
    // A group after a point with nothing in it is reported.
    const size_t before = newErrors().size();
    // Earlier filters may already have reported something, so the check is on growth: this one
    // statement must add exactly one error, and it must be the last.
    run("trace(xml.item.());");
    const std::vector<std::string> errs = newErrors();
    ASSERT_EQ(errs.size(), before + 1);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(errs.back().rfind("E4X filter without a predicate", 0), 0u) << errs.back();
}

TEST_F(CallEmit, OwnMethodsPassedAloneAreBound) {
    _ompilerOptions_.autoBind = true;
    struct Case {
        const char* code;
        const char* expected;
    };
    // A method is bound where its value is handed on whole: as an argument, an assigned or
    // returned value, a branch of a conditional, an array element or an operand of == and !=.
    // Calling it, reading a member of it or using it in another operator leaves it plain, and so
    // does passing it to bind. The expected texts carry the emitter's exact spacing, such as two
    // blanks in "var  f" and none in "100,__bind".
    const std::vector<Case> cases = {
        {"setTimeout(onTick, 100);", "setTimeout(__bind(this,this.onTick), 100);"},
        {"setTimeout(this.onTick, 100);", "setTimeout(__bind(this,this.onTick), 100);"},
        {"setTimeout(100, onTick);", "setTimeout(100,__bind(this,this.onTick));"},
        {"setTimeout(onTick(), 100);", "setTimeout(this.onTick(), 100);"},
        {"bind(onTick);", "bind(this.onTick);"},
        {"setTimeout(onTick.call, 1);", "setTimeout(this.onTick.call, 1);"},
        // An inherited method is bound too; a plain field is not.
        {"setTimeout(draw, 1);", "setTimeout(__bind(this,this.draw), 1);"},
        {"setTimeout(count, 1);", "setTimeout(this.count, 1);"},
        // An operand inside an argument is no method closure.
        {"trace(typeof onTick);", "console.log(typeof this.onTick);"},
        {"trace(1, !onTick);", "console.log(1, !this.onTick);"},
        // Values alone elsewhere: the right side of "=", return, conditionals.
        {"var f:Function = onTick;", "var  f = __bind(this,this.onTick);"},
        {"f = this.onTick;", "f = __bind(this,this.onTick);"},
        {"return onTick;", "return __bind(this,this.onTick);"},
        {"var f:Function = n ? onTick : draw;", "var  f = n ? __bind(this,this.onTick) : __bind(this,this.draw);"},
        {"var f:Function = onTick || null;", "var  f = this.onTick || null;"},
        {"f = onTick.call;", "f = this.onTick.call;"},
        {"f = count;", "f = this.count;"},
        // Elements of an array literal, not an index.
        {"f = [onTick, 1];", "f = [__bind(this,this.onTick), 1];"},
        {"f = o[onTick];", "f = o[this.onTick];"},
        // Operands of == and != compare as the same bound closure.
        {"if (f == onTick && n) f();", "if (f == __bind(this,this.onTick) && n) f();"},
        {"if (onTick != f) f();", "if (__bind(this,this.onTick) != f) f();"},
        {"if (onTick.length == 0) f();", "if (this.onTick.length == 0) f();"},
        {"if (n + onTick == f) f();", "if (n + this.onTick == f) f();"},
        // A method of another object, by the declared type of its receiver.
        {"var b:Base = null; setTimeout(b.draw, 1);", "var  b = null; setTimeout(__bind(b,b.draw), 1);"},
        {"var b:Base = null; f = b.draw;", "var  b = null; f = __bind(b,b.draw);"},
        {"var b:Base = null; f = b.draw.length;", "var  b = null; f = b.draw.length;"},
        {"var b:Object = null; f = b.draw;", "var  b = null; f = b.draw;"},
    };
    for (const Case& c : cases) {
        // Every row gets the field count, so the rows that use it meet a declared member that is
        // no method.
        std::string body = run(c.code, "public var count:int;");
        // Unresolved callees are marked; the marker is not the point here.
        const std::string mark = "/*no*/this.";
        // The marker is erased together with the "this." that follows it, so the callee reads as
        // setTimeout again, while the "this." before onTick stays because no marker precedes it.
        for (size_t k; (k = body.find(mark)) != std::string::npos;) body.erase(k, mark.size());
        EXPECT_EQ(body, c.expected) << c.code;
    }

    // The first row's input once more with the option off: the method is still qualified with
    // this, but no longer wrapped.
    _ompilerOptions_.autoBind = false;
    EXPECT_EQ(run("setTimeout(onTick, 100);"), "setTimeout(this.onTick, 100);");
}

TEST_F(CallEmit, BoundInsideNestedFunctionsThroughTheMethodsThis) {
    _ompilerOptions_.autoBind = true;
    Parse* p = classFile("N", "",
                         "public function onTick():void {}\n"
                         "public function run():void {\n"
                         "  setTimeout(function():void { setTimeout(onTick, 1); }, 2);\n}");
    const std::string body = innerBody(p, "run");
    EXPECT_NE(body.find("{ setTimeout(__bind(_$this,_$this.onTick), 1); }, 2);"), std::string::npos) << body;
    // The method declares the _$this that the bound argument uses.
    const std::string js = FnFile::js(p);
    // The search for the declaration begins where run is assigned, so a _$this declared earlier in
    // the file cannot satisfy it.
    const size_t at = js.find("__proto.run=");
    ASSERT_NE(at, std::string::npos) << js;
    EXPECT_NE(js.find("var _$this=this;", at), std::string::npos) << js;
}

// helper is declared inside run and has no receiver to bind, so it must come out without this and
// without __bind, even with autoBind on.
TEST_F(CallEmit, LocalFunctionsAreNotBound) {
    _ompilerOptions_.autoBind = true;
    __SHOWDEBUG__ = true;
    const std::string body = run("function helper():void {}\nsetTimeout(helper, 1);");
    EXPECT_NE(body.find("setTimeout(/*no bind var*/helper, 1);"), std::string::npos) << body;
    EXPECT_EQ(body.find("__bind"), std::string::npos) << body;
}

TEST_F(CallEmit, FlagWithoutBracketsKeepsNestedGroups) {
    Parse* p = parse("p/H.as", "package p {\npublic function h(a:int, b:int, c:int):void { g((a + b) * c, b); }\n}");
    TokenFunction* h = findFn(p, "h");
    ASSERT_TRUE(h && h->body);
    Token* group = nullptr;
    // Looks only at direct children of the body, so it finds the argument list of g; the inner (a
    // + b) is a child of that group and is not considered.
    for (Token* t : h->body->childs)
        if (t && t->type == TOKEN_PAREN) group = t;
    ASSERT_NE(group, nullptr);
    std::string with, without;
    group->toJsScript(with, p, 0, 0);
    // With -123 as last argument the group leaves off its own brackets, but the flag must not
    // reach the nested (a + b). Emitting the same group twice also shows that the first pass left
    // the tree usable.
    group->toJsScript(without, p, 0, -123);
    EXPECT_EQ(with, "((a + b) * c, b)");
    EXPECT_EQ(without, "(a + b) * c, b");
}

// Super calls, typed and default parameters and new with and without
// arguments, compiled by the driver and run.
TEST(CallNode, ProjectWithCallsRuns) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    support::TempDir dir("vellox_call");
    dir.write("app.as3proj", support::projectFile());
    dir.write("src/shapes/Shape.as",
              "package shapes {\n public class Shape {\n"
              "  public var label:String;\n"
              "  public function Shape(label:String = \"shape\", scale:Number = 1) { this.label = label + scale; }\n"
              "  public function area(w:Number, h:Number):Number { return 0; }\n"
              "  public function show(w:Number, h:Number = 2):String { return label + \"=\" + area(w, h); }\n"
              " }\n}\n");
    // show hands its work to the parent, whose call of area must come back to this override. The
    // override in turn adds the parent's area, which is 0.
    dir.write("src/shapes/Rect.as",
              "package shapes {\n public class Rect extends Shape {\n"
              "  public function Rect(label:String) { super(label, 3); }\n"
              "  override public function area(w:Number, h:Number):Number { return w * h + super.area(w, h); }\n"
              "  override public function show(w:Number, h:Number = 2):String { return \"[\" + super.show(w, h) + \"]\"; }\n"
              " }\n}\n");
    // A class without a parent that still calls super(): the call has to vanish without taking the
    // assignment after it along.
    dir.write("src/shapes/Plain.as",
              "package shapes {\n public class Plain {\n"
              "  public var ok:Boolean;\n"
              "  public function Plain() { super(); ok = true; }\n"
              " }\n}\n");
    dir.write("src/Main.as",
              "package {\n import shapes.*;\n public class Main {\n"
              "  public function Main() {\n"
              "   var s:Shape = new Shape;\n"
              "   var t:Shape = new Shape();\n"
              "   var r:Rect = new Rect(\"r\");\n"
              "   trace(s.label, t.label, r.label);\n"
              "   trace(s.show(4), r.show(4), r.show(4, 5));\n"
              "   trace(new Plain().ok, pick(1), pick(1, null), pick(1, \"b\"));\n"
              "   trace(twice(function(x:int):int { return x + 1; }, 5));\n"
              "  }\n"
              "  private function pick(a:int, b:Object = null):String { return b == null ? \"none\" : String(b); }\n"
              "  private function twice(f:Function, v:int):int { return f(f(v)); }\n"
              " }\n}\n");
    const support::RunResult run = support::buildAndRun(dir.path() / "app.as3proj");
    EXPECT_EQ(run.status, 0) << run.err;
    // r.show(4) uses the default h of 2, so area is 4 * 2 + 0 and the text "[r3=8]"; with h given
    // as 5 it is 20. pick treats a left-out b and a null one alike, and twice adds 1 to 5 two
    // times, giving 7.
    EXPECT_EQ(run.out,
              "shape1 shape1 r3\n"
              "shape1=0 [r3=8] [r3=20]\n"
              "true none none b\n"
              "7\n");
}
