// Statement keywords: for each rewritten into for-in loops, plain for and
// for-in loops, labels after break and continue, case and default, the
// catch variable and with blocks; a project using them runs under Node.js.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenParent.h"
#include "TokenStatements.h"
#include "formatScript.h"
#include "support/functions.h"
#include "support/support.h"

namespace {

using fntest::findFn;

// A class a.T with the members current, outer, e and f around a method
// body.
std::string classWith(const std::string& body) {
    return "package a {\n public class T {\n  public var current:Object;\n  public var outer:int;\n"
           "  public var e:int;\n  public function f(x:*):void {}\n"
           "  public function run(list:Array, o:Object):void {\n" +
           body + "\n  }\n }\n}\n";
}

// The formatted translation without its indentation.
std::string flat(std::string js) {
    std::string out;
    for (char c : formatScript(js))
        if (c != '\t') out += c;
    return out;
}

// Every token of the tree under t, depth first.
void collect(Token* t, std::vector<Token*>& out) {
    if (!t) return;
    for (Token* c : t->childs) {
        if (!c) continue;
        out.push_back(c);
        collect(c, out);
    }
    if (auto* f = dynamic_cast<TokenFunction*>(t)) {
        collect(f->paramList, out);
        collect(f->body, out);
    }
    if (auto* k = dynamic_cast<TokenClass*>(t)) {
        collect(k->constructorFunction, out);
        for (Token* m : k->methods) collect(m, out);
    }
}

std::vector<Token*> tokensOfType(Parse* p, int type) {
    std::vector<Token*> all, found;
    collect(p, all);
    for (Token* t : all)
        if (t->type == type && (found.empty() || found.back() != t)) found.push_back(t);
    return found;
}

using StmtForEach = fntest::FnFile;
using StmtLoops = fntest::FnFile;
using StmtLabels = fntest::FnFile;
using StmtCatch = fntest::FnFile;
using StmtWith = fntest::FnFile;

TEST_F(StmtForEach, RewritesIntoForInOverKeys) {
    struct Case {
        const char* what;
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"declared loop variable", "for each (var item:Object in list) { f(item); }",
         "var item;\nfor(var $each_item in list){\nitem=list[$each_item];\nthis.f(item);}"},
        {"existing local", "var item:Object;\nfor each (item in list) { f(item); }",
         "var $each_item;\nfor($each_item in list){\nitem=list[$each_item];\nthis.f(item);}"},
        // A member is assigned as a member.
        {"member", "for each (current in list) { f(current); }",
         "var $each_current;\nfor($each_current in list){\nthis.current=list[$each_current];\nthis.f(this.current);}"},
        // A collection other than a plain name is taken once.
        {"expression collection", "for each (var v:* in o.a || list) { f(v); }",
         "var v;\nvar $eachof_v=o.a || list;\nfor(var $each_v in $eachof_v){\nv=$eachof_v[$each_v];\nthis.f(v);}"},
        {"member collection", "for each (var v:* in this.current) { f(v); }",
         "var v;\nvar $eachof_v=this.current;\nfor(var $each_v in $eachof_v){\nv=$eachof_v[$each_v];"},
        // Numeric loop variables take their values as AS3 stores them.
        {"typed element", "for each (var v:int in list) f(v);\nfor each (var u:uint in list) f(u);\n"
         "for each (var w:Number in list) f(w);",
         "v=list[$each_v]|0;\nthis.f(v);}\nvar u;\nfor(var $each_u in list){\nu=list[$each_u]>>>0;\nthis.f(u);}\n"
         "var w;\nfor(var $each_w in list){\nw=Number(list[$each_w]);"},
        {"call collection", "for each (var v:* in o.get(1)[0]) { f(v); }",
         "var v;\nvar $eachof_v=o.get(1)[0];\nfor(var $each_v in $eachof_v){\nv=$eachof_v[$each_v];\nthis.f(v);}"},
        {"literal collection", "for each (current in [1, 2]) { f(current); }",
         "var $each_current;\nvar $eachof_current=[1,2];\nfor($each_current in $eachof_current){\n"
         "this.current=$eachof_current[$each_current];"},
        {"call collection in if", "if (o) for each (var s:String in o.split(',')) f(s);",
         "if (o)for(var $each_s in $eachof_s=o.split(',')){\nvar $eachof_s;\nvar s=$eachof_s[$each_s];\nthis.f(s);}"},
        // A body without braces is written as a block, up to its ";", its
        // else branch, its while or the end of its line.
        {"statement body", "for each (var x:* in list) f(x);\nf(2);",
         "var x;\nfor(var $each_x in list){\nx=list[$each_x];\nthis.f(x);}\nthis.f(2);"},
        {"if else body", "for each (var x:* in list) if (x) f(1); else if (o) f(2); else f(3);\nf(4);",
         "{\nx=list[$each_x];\nif (x)this.f(1);else if (o)this.f(2);else this.f(3);}\nthis.f(4);"},
        {"do while body", "for each (var x:* in list) do f(x); while (false);\nf(4);",
         "{\nx=list[$each_x];\ndo this.f(x);while (false);}\nthis.f(4);"},
        {"nested loops", "for each (var r:Array in list) for each (var x:* in r) f(x);\nf(4);",
         "for(var $each_r in list){\nr=list[$each_r];\nfor(var $each_x in r){\nvar x=r[$each_x];\nthis.f(x);}}"
         "\nthis.f(4);"},
        {"no semicolons", "for each (var x:* in list)\n f(x)\nf(4)",
         "{\nx=list[$each_x];\nthis.f(x)}\nthis.f(4)"},
        // As the body of if or a label, the key and the element are
        // declared in the loop.
        {"if body", "if (o) for each (current in list) f(current); else f(0);",
         "if (o)for(var $each_current in list){\nthis.current=list[$each_current];\nthis.f(this.current);}else "
         "this.f(0);"},
        {"labelled", "lab: for each (var y:* in list) { if (y) continue lab; f(y); }",
         "lab:for(var $each_y in list){\nvar y=list[$each_y];\nif (y)continue lab;this.f(y);}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parse* p = parse("a/T.as", classWith(c.body));
        const std::string js = flat(this->js(p));
        EXPECT_NE(js.find(c.expected), std::string::npos) << js;
        EXPECT_EQ(js.find("/*for each*/"), std::string::npos) << js;
        EXPECT_TRUE(newErrors().empty());
        ScriptErr::__ERRS.resize(errors_);
        buildState().reset();
    }
}

// The marker comment appears only with the show-debug switch; the loop
// variable's declaration is a local of the method.
TEST_F(StmtForEach, MarkerAndLocalName) {
    __SHOWDEBUG__ = true;
    Parse* p = parse("a/T.as", classWith("for each (var item:Object in list) { f(item); }"));
    const std::string js = flat(this->js(p));
    EXPECT_NE(js.find("/*for each*/for(var"), std::string::npos) << js;
    TokenFunction* run = findFn(p, "run");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->varMap.count("$each_item"), 1u);
    // The name is back after the rewrite.
    EXPECT_EQ(run->varMap.at("$each_item")->value, "item");
}

TEST_F(StmtForEach, MalformedLoopsAreReportedAndTranslationGoesOn) {
    struct Case {
        const char* what;
        const char* body;
        const char* expected;
        const char* error;
    };
    const Case cases[] = {
        {"no body", "f(1);\nfor each (var x:* in list)", "var x;\nfor(var $each_x in list)\n}",
         "\"for each\" err,must add{}"},
        {"else for body", "if (o) for each (var x:* in list) else f(2);", "for(var $each_x in list)else",
         "\"for each\" err,must add{}"},
        // a head that cannot be written gives a loop that never runs
        {"no in", "for each (var y:*) { f(y); }", "for(;false;){this.f(y);}", "for each without 'in'"},
        {"empty header", "for each () { f(1); }\nf(2);", "for(;false;){this.f(1);}\nthis.f(2);",
         "for each with an empty head"},
        {"in first", "for each (in list) { f(1); }\nf(2);", "for(;false;){this.f(1);}\nthis.f(2);",
         "for each without 'in'"},
        {"no collection", "for each (var z:* in) f(z);\nf(2);", "for(;false;)this.f(z);\nthis.f(2);",
         "for each without a collection after 'in'"},
        {"plain empty", "for () f(1);", "for(;false;)this.f(1);", "for with an empty head"},
        {"for-in without collection", "for (var k:String in) f(k);", "for(;false;)this.f(k);",
         "for without a collection after 'in'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parse* p = parse("a/T.as", classWith(c.body));
        const std::string js = flat(this->js(p));
        EXPECT_NE(js.find(c.expected), std::string::npos) << js;
        EXPECT_EQ(newErrors(), std::vector<std::string>{c.error});
        ScriptErr::__ERRS.resize(errors_);
        buildState().reset();
    }
}

TEST_F(StmtLoops, PlainForAndForInKeepTheirShape) {
    Parse* p = parse("a/T.as", classWith("for (var i:int = 0; i < 2; i++) { f(i); }\n"
                                         "for (var k:String in o) f(k);\n"
                                         "this.f(\"x\" in o);"));
    const std::string js = flat(this->js(p));
    EXPECT_NE(js.find("for (var i=0;i < 2;i=(i+1)|0){this.f(i);}"), std::string::npos) << js;
    EXPECT_NE(js.find("for (var k in o)this.f(k);"), std::string::npos) << js;
    EXPECT_NE(js.find("this.f(\"x\" in o);"), std::string::npos) << js;
    EXPECT_TRUE(newErrors().empty());
}

// A numeric key variable gets no default in the header and takes the key
// as a number.
TEST_F(StmtLoops, NumericForInKeys) {
    Parse* p = parse("a/T.as", classWith("for (var i:int in list) f(i);\nvar n:Number;\nfor (n in list) { f(n); }\n"
                                         "var u:uint;\nif (o) for (u in o) f(u); else f(0);\n"
                                         "for (var j:int; (\"k\" + j) in o; j++) f(j);"));
    const std::string js = flat(this->js(p));
    EXPECT_NE(js.find("for (var i in list){i=i|0;this.f(i);}"), std::string::npos) << js;
    EXPECT_NE(js.find("for (n in list){n=Number(n);this.f(n);}"), std::string::npos) << js;
    EXPECT_NE(js.find("if (o)for (u in o){u=u>>>0;this.f(u);}else this.f(0);"), std::string::npos) << js;
    // An in of the condition is no for-in.
    EXPECT_NE(js.find("for (var j=0;"), std::string::npos) << js;
    EXPECT_TRUE(newErrors().empty());
}

// The in of a for header keeps its type, by which the for each rewrite
// finds it; any other in is a word.
TEST_F(StmtLoops, InKeepsItsTypeOnlyInAForHeader) {
    Parse* p = parse("a/T.as", classWith("for (var k:String in o) f(k);\nfor each (k in list) { f(\"x\" in o); }"));
    int inHeader = 0, word = 0;
    std::vector<Token*> all;
    collect(p, all);
    for (Token* t : all) {
        if (!dynamic_cast<TokenIn*>(t)) continue;
        if (t->type == TOKEN_IN) ++inHeader;
        if (t->type == TOKEN_WORD) ++word;
    }
    EXPECT_EQ(inHeader, 2);
    EXPECT_EQ(word, 1);
}

TEST_F(StmtLabels, LabelsAreWrittenUnqualified) {
    Parse* p = parse("a/T.as", classWith("outer: while (true) {\n"
                                         " switch (o.n) {\n  case 1: continue outer;\n  case 2: break;\n"
                                         "  default: break outer;\n }\n}"));
    const std::string js = flat(this->js(p));
    // outer is a member of the class, yet the labels stay as written.
    EXPECT_NE(js.find("outer:while (true){"), std::string::npos) << js;
    EXPECT_NE(js.find("case 1:continue outer;"), std::string::npos) << js;
    EXPECT_NE(js.find("case 2:break ;"), std::string::npos) << js;
    EXPECT_NE(js.find("default :break outer;"), std::string::npos) << js;
}

// A word that goes on into an expression is no label.
TEST_F(StmtLabels, WordAfterBreakThatGoesOnIsNoLabel) {
    Parse* p = parse("a/T.as", classWith("while (true) { break\n current = 1; }"));
    const std::string js = flat(this->js(p));
    EXPECT_NE(js.find("this.current=1"), std::string::npos) << js;
}

// Typed catch clauses in a row become one catch that tests the types.
TEST_F(StmtCatch, CatchChainTestsTheTypesInOrder) {
    Parse* p = parse("a/T.as", classWith("try { f(1); } catch (a:RangeError) { f(a); } catch (b:Error) { f(b); }"
                                         " finally { f(3); }"));
    std::string js = flat(this->js(p));
    EXPECT_NE(js.find("catch (a){if (a instanceof RangeError){this.f(a);}else {var b=a;{this.f(b);}}}finally {"),
              std::string::npos)
        << js;
    p = parse("a/U.as", classWith("try { f(1); } catch (a:RangeError) { f(a); } catch (b:TypeError) { f(b); }"));
    js = flat(this->js(p));
    EXPECT_NE(js.find("catch (a){if (a instanceof RangeError){this.f(a);}else if (a instanceof TypeError){var b=a;"
                      "{this.f(b);}}else throw a;}"),
              std::string::npos)
        << js;
    // A single typed catch lets other values through.
    p = parse("a/V.as", classWith("try { f(1); } catch (a:RangeError) { f(a); }"));
    js = flat(this->js(p));
    EXPECT_NE(js.find("catch (a){if (a instanceof RangeError){this.f(a);}else throw a;}"), std::string::npos) << js;
}

TEST_F(StmtCatch, CatchVariableIsALocalOfItsBody) {
    // e is also a member; inside the catch block it is the caught value, before
    // and after it the member, in every clause of a chain too.
    const char* bodies[][2] = {
        {"f(e); try { f(1); } catch (e:Error) { f(e.message); } f(e);",
         "this.f(this.e);try {this.f(1);}catch (e){this.f(e.message);}this.f(this.e);"},
        {"try { f(1); } catch (x:RangeError) { f(x); } catch (e:Error) { f(e); } f(e);",
         "catch (x){if (x instanceof RangeError){this.f(x);}else {var e=x;{this.f(e);}}}this.f(this.e);"},
        // A local of the function comes back after a catch that shadows it.
        {"var current:int = 1; try { f(1); } catch (current:Error) { f(current); } f(current);",
         "catch (current){this.f(current);}this.f(current);"},
    };
    int n = 0;
    for (auto& c : bodies) {
        Parse* p = parse("a/T" + std::to_string(n++) + ".as", classWith(c[0]));
        const std::string js = flat(this->js(p));
        EXPECT_NE(js.find(c[1]), std::string::npos) << js;
        TokenFunction* run = findFn(p, "run");
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->varMap.count("e"), 0u);
    }
}

// A catch-all clause ends the chain, whatever follows it; the class of the
// file is tested as well.
TEST_F(StmtCatch, CatchChainEndsAtACatchAll) {
    struct Case {
        const char* what;
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"untyped then unreachable", "try { f(1); } catch (e:TypeError) { f(2); } catch (u) { f(u); } catch (k:Error) { f(0); }",
         "catch (e){if (e instanceof TypeError){this.f(2);}else {var u=e;{this.f(u);}}}\n}"},
        // o is also a parameter of the function: it is caught again, not overwritten.
        {"own class", "try { f(1); } catch (e:T) { f(2); } catch (o:*) { f(o); }",
         "catch (e){if (e instanceof T){this.f(2);}else {try {throw e;}catch (o){this.f(o);}}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parse* p = parse("a/T.as", classWith(c.body));
        const std::string js = flat(this->js(p));
        EXPECT_NE(js.find(c.expected), std::string::npos) << js;
        EXPECT_TRUE(newErrors().empty());
        ScriptErr::__ERRS.resize(errors_);
        buildState().reset();
    }
}

TEST_F(StmtWith, BlockMovesUnderTheWithToken) {
    Parse* p = parse("a/T.as", classWith("with (o) { f(zz); }"));
    const std::vector<Token*> withs = tokensOfType(p, TOKEN_WITH);
    ASSERT_EQ(withs.size(), 1u);
    Token* w = withs[0];
    ASSERT_EQ(w->childs.size(), 1u);
    Token* block = w->childs[0];
    ASSERT_EQ(block->type, TOKEN_BLOCK);
    EXPECT_EQ(block->parent, w);
    // The block stays in its statement list, after the header.
    Token* header = w->parent->childs[w->index + 1];
    ASSERT_EQ(header->type, TOKEN_PAREN);
    EXPECT_EQ(w->parent->childs[w->index + 2], block);
    // The header is not pretreated; the block is.
    EXPECT_EQ(header->ownerClass, nullptr);
    EXPECT_NE(block->ownerClass, nullptr);
    const std::string js = flat(this->js(p));
    EXPECT_NE(js.find("with (o){f(zz);}"), std::string::npos) << js;
    EXPECT_TRUE(newErrors().empty());
}

// A statement body is written as a block, its names unqualified; a with
// without a body is reported.
TEST_F(StmtWith, StatementBodyAndMissingBody) {
    Parse* p = parse(
        "a/T.as",
        "package a {\n public class T {\n  public function f(x:*):void {}\n  public function run(o:Object):void {\n"
        "   with (o) f(1);\n   f(2);\n   with (o) var n = a;\n   if (o) { with (o) }\n  }\n }\n}\n");
    const std::string js = flat(this->js(p));
    EXPECT_NE(js.find("with (o){f(1);}\nthis.f(2);"), std::string::npos) << js;
    EXPECT_NE(js.find("with (o){var n=a;}"), std::string::npos) << js;
    EXPECT_EQ(newErrors(), (std::vector<std::string>{"err with must{}"}));
}

// A project with the statements, built by the compiler and run.
TEST(StmtNode, ProjectWithStatementsRuns) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    support::TempDir dir("vellox_stmt");
    dir.write("p.as3proj", support::projectFile("p"));
    dir.write("src/Main.as",
              "package\n{\n\tpublic class Main\n\t{\n"
              "\t\tpublic var current:int;\n"
              "\t\tpublic var bag:Object = {p: 'bagged'};\n"
              "\t\tpublic function Main()\n\t\t{\n"
              "\t\t\tvar o:Object = {a: 1, b: 2};\n"
              "\t\t\tvar keys:Array = [];\n"
              "\t\t\tfor (var k:String in o) keys.push(k);\n"
              "\t\t\ttrace(keys.sort().join(','));\n"
              "\t\t\tvar sum:int = 0;\n"
              "\t\t\tfor each (var v:int in [3, 4, 5]) { sum += v; }\n"
              "\t\t\ttrace(sum);\n"
              "\t\t\tvar names:Array = [];\n"
              "\t\t\tfor each (var n:String in {x: 'p', y: 'q'}) { names.push(n); }\n"
              "\t\t\ttrace(names.sort().join(''));\n"
              "\t\t\tvar last:Object;\n"
              "\t\t\tfor each (last in o) { }\n"
              "\t\t\tfor each (current in [7, 8]) { }\n"
              "\t\t\tvar none:Array = null;\n"
              "\t\t\tfor each (var w:int in none || [9]) { trace('w', w); }\n"
              "\t\t\ttrace(last, current);\n"
              "\t\t\tvar log:Array = [];\n"
              "\t\t\touter: for (var i:int = 0; i < 3; i++) {\n"
              "\t\t\t\tfor (var j:int = 0; j < 3; j++) {\n"
              "\t\t\t\t\tif (j == 1) continue outer;\n"
              "\t\t\t\t\tif (i == 2) break outer;\n"
              "\t\t\t\t\tlog.push(i + '' + j);\n"
              "\t\t\t\t}\n\t\t\t}\n"
              "\t\t\ttrace(log.join(' '), i);\n"
              "\t\t\tfor (i = 0; i < 4; i++) {\n"
              "\t\t\t\tswitch (i) {\n"
              "\t\t\t\t\tcase 0: trace('zero'); break;\n"
              "\t\t\t\t\tcase 1:\n\t\t\t\t\tcase 2: trace('small', i); break;\n"
              "\t\t\t\t\tdefault: trace('big');\n"
              "\t\t\t\t}\n\t\t\t}\n"
              "\t\t\ttry { throw new Error('bad'); } catch (err:Error) { trace(err.message, err is Error); }\n"
              "\t\t\tvar e:String = 'outside';\n"
              "\t\t\ttry { throw new Error('inner'); } catch (e:Error) { trace(e.message); }\n"
              "\t\t\twith (bag) { trace(p); }\n"
              "\t\t}\n\t}\n}\n");
    ASSERT_TRUE(support::builds(dir.path() / "p.as3proj"));
    const std::string script = (dir.path() / "bin/h5/p.max.js").string();
    const std::string out = support::runModule(script);
    EXPECT_EQ(out,
              "a,b\n"
              "12\n"
              "pq\n"
              "w 9\n"
              "2 8\n"
              "00 10 2\n"
              "zero\n"
              "small 1\n"
              "small 2\n"
              "big\n"
              "bad true\n"
              "inner\n"
              "bagged\n")
        << support::slurp(script);
}

}  // namespace
