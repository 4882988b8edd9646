// Var and const statements after pretreatment: the gathered declarators,
// compile-time constants, the declaration stub and where each name is
// registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TokenVar.h"
#include "support/classes.h"
#include "support/functions.h"
#include "tokenizer.h"

namespace {

using cls::bodyOf;

// Reads the token tree that parsing leaves behind: which names were registered in which map, and
// how a statement's children are arranged. Apart from the last test nothing is emitted here.
class VarDecl : public cls::ClassFiles {
protected:
    int files_ = 0;

    // The var statements that stand in t's children, in order.
    static std::vector<TokenVar*> statementsIn(Token* t) {
        // Only direct children are looked at, so a statement inside a for header or a nested
        // function is not found from the outer body. A null parent gives an empty list, and null
        // children drop out in the cast.
        std::vector<TokenVar*> out;
        if (t)
            for (Token* c : t->childs)
                if (auto* v = dynamic_cast<TokenVar*>(c)) out.push_back(v);
        return out;
    }

    // The value texts of a statement's children, "|"-separated.
    static std::string shape(const Token* v) {
        // A child without text is shown by its type number, as in "f|=|<51>" for a function value.
        // Annotations do not appear, because they hang on the name's typeToken and are not
        // children of the statement.
        std::string s;
        for (const Token* c : v->childs) {
            if (!c) continue;
            if (!s.empty()) s += '|';
            s += c->value.empty() ? "<" + std::to_string(c->type) + ">" : c->value.str();
        }
        return s;
    }
};

}  // namespace

TEST_F(VarDecl, StaticConstantsWithLoneLiteralsAreRecorded) {
    struct Case {
        const char* member;
        std::vector<std::pair<const char*, const char*>> constants;
        std::vector<const char*> absent;
        const char* stub;
    };
    // A statement is taken as a whole. In "A:int = 1, C:int = 2 * 3" the expression of C also
    // keeps A out of the constant map, and the stub falls back to var with types. In the private
    // case Q has no value, so only P is recorded. The stub writes "static public" whatever access
    // the source gave.
    const Case cases[] = {
        {"static const MAX:int = 10;", {{"a.B.MAX", "10"}}, {}, "\tstatic public const MAX=10;\r\n"},
        {"static const S:String = \"x\", T:int = 3;",
         {{"a.B.S", "\"x\""}, {"a.B.T", "3"}},
         {},
         "\tstatic public const S=\"x\",T=3;\r\n"},
        {"public static const H:uint = 0xFF;", {{"a.B.H", "0xFF"}}, {}, "\tstatic public const H=0xFF;\r\n"},
        // An operator after "=": no literal.
        {"static const N:int = -1;", {}, {"a.B.N"}, "\tstatic public var N:int;\r\n"},
        // The second initialiser is an expression: nothing of the statement
        // is a constant, and both names are declared as variables.
        {"static const A:int = 1, C:int = 2 * 3;", {}, {"a.B.A", "a.B.C"}, "\tstatic public var A:int,C:int;\r\n"},
        {"static const E:int = 1 + 2;", {}, {"a.B.E"}, "\tstatic public var E:int;\r\n"},
        // Not static: a variable carrying the constant bit.
        {"public const K:int = 1;", {}, {"a.B.K"}, "\tpublic var K:int;\r\n"},
        // A private statement still registers its constants but adds no
        // variable line.
        {"private static const P:int = 4, Q:int;", {{"a.B.P", "4"}}, {}, "\tstatic public const P=4;\r\n"},
    };
    for (const Case& c : cases) {
        buildState().reset();
        TokenClass* k = classWith(c.member);
        ASSERT_NE(k, nullptr) << c.member;
        auto& map = TokenPackage::GetConstMap();
        for (const auto& e : c.constants) {
            // Presence is asserted first because indexing the map would insert a missing key and
            // then compare an empty value.
            ASSERT_TRUE(map.count(e.first)) << c.member << " " << e.first;
            EXPECT_EQ(map[e.first], e.second) << c.member;
        }
        // Lookup by count leaves the map unchanged, so checking one absent name cannot create
        // another.
        for (const char* a : c.absent) EXPECT_FALSE(map.count(a)) << c.member << " " << a;
        EXPECT_EQ(k->declarationStub, c.stub) << c.member;

        // The two lists are joined so that one check serves static and instance cases: the
        // statement must be registered exactly once, however many names it declares.
        std::vector<Token*> all(k->staticVars.begin(), k->staticVars.end());
        all.insert(all.end(), k->instanceVars.begin(), k->instanceVars.end());
        ASSERT_EQ(all.size(), 1u) << c.member;
        EXPECT_EQ(all[0]->type, TOKEN_VAR) << c.member;
        // The bit stays on the statement even where the stub declares the names as var.
        EXPECT_TRUE(all[0]->modifierFlags & TOKEN_FLAG_CONST) << c.member;
    }
}

TEST_F(VarDecl, PackageConstantIsNoCompileTimeConstant) {
    Parse* p = parse("a/K.as", "package a {\npublic const K:int = 5;\n}\n");
    // The literal 5 would qualify in a class, but only static class members are recorded.
    EXPECT_FALSE(TokenPackage::GetConstMap().count("a.K"));
    ASSERT_NE(p->package, nullptr);
    ASSERT_TRUE(p->package->packageMembers.count("K"));
    // The map holds the name token, not the statement; modifiers are found through its parent.
    Token* name = p->package->packageMembers["K"];
    EXPECT_EQ(name->type, TOKEN_DECLARED_NAME);
    EXPECT_EQ(name->parent->type, TOKEN_VAR);
    EXPECT_TRUE(name->parent->modifierFlags & TOKEN_FLAG_CONST);
}

TEST_F(VarDecl, VariableStubLinesAndMemberMaps) {
    TokenClass* k = classWith(
        "public var a:int, b;\n"
        "private var hidden:String;\n"
        "public static var s:Array = [];\n"
        "protected var f:Function;\n");
    ASSERT_NE(k, nullptr);
    // The private name is left out, the protected one is listed as public, and b without an
    // annotation is given the type *.
    EXPECT_EQ(k->declarationStub,
              "\tpublic var a:int,b:*;\r\n"
              "\tstatic public var s:Array;\r\n"
              "\tpublic var f:Function;\r\n");

    // Instance statements leave the body; the static one stays.
    ASSERT_EQ(k->instanceVars.size(), 3u);
    ASSERT_EQ(k->staticVars.size(), 1u);
    std::vector<TokenVar*> inBody = statementsIn(bodyOf(k));
    ASSERT_EQ(inBody.size(), 1u);
    // The list and the body must share the very same token, not a copy, as the body is where a
    // static is written in its place.
    EXPECT_EQ(inBody[0], k->staticVars[0]);

    for (const char* n : {"a", "b", "hidden", "f"}) {
        ASSERT_TRUE(k->instanceMembers.count(n)) << n;
        Token* t = k->instanceMembers[n];
        EXPECT_EQ(t->type, TOKEN_DECLARED_NAME) << n;
        EXPECT_TRUE(t->isLocalDeclaration) << n;
    }
    EXPECT_TRUE(k->instanceMembers["hidden"]->modifierFlags & TOKEN_FLAG_PRIVATE);
    // The mark comes from the annotation alone here; f has no value.
    EXPECT_TRUE(k->instanceMembers["f"]->isFunctionType);
    EXPECT_FALSE(k->instanceMembers["a"]->isFunctionType);
    ASSERT_NE(k->instanceMembers["a"]->typeToken, nullptr);
    EXPECT_EQ(k->instanceMembers["a"]->typeToken->value, "int");
    // A missing annotation is a null typeToken, so code that reads the type has to test for it.
    EXPECT_EQ(k->instanceMembers["b"]->typeToken, nullptr);
    ASSERT_TRUE(k->staticMembers.count("s"));
    EXPECT_TRUE(k->staticMembers["s"]->isStatic());
    EXPECT_FALSE(k->instanceMembers.count("s"));
    EXPECT_EQ(shape(k->instanceVars[0]), "a|,|b|;");
}

TEST_F(VarDecl, PublicFieldMarksShadowedPrivateOfSuperClass) {
    TokenClass* base = classWith("private var v:int;", "Base");
    Parse* p = parse("a/Sub.as", "package a {\npublic class Sub extends Base {\npublic var v:int;\n}\n}\n");
    TokenClass* sub = mainOf(p);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->superClass, base);
    // The mark is put on the token of Base, a class parsed earlier, when Sub declares a public
    // field of the same name. Parsing one class can thus change another.
    EXPECT_TRUE(base->instanceMembers["v"]->willAdjustName);
}

TEST_F(VarDecl, LocalsGoToTheEnclosingFunction) {
    TokenClass* k = classWith(
        "public function run():void {\n"
        "  var x:int = 1, y:String;\n"
        "  for (var k:String in o) {}\n"
        "  var f = function():void { var inner:int; };\n"
        "}\n");
    TokenFunction* run = fntest::findFn(k, "run");
    ASSERT_NE(run, nullptr);
    // The loop variable k is in the same map as the rest, since AS3 locals belong to the whole
    // function and not to a block.
    for (const char* n : {"x", "y", "k", "f"}) {
        ASSERT_TRUE(run->varMap.count(n)) << n;
        EXPECT_EQ(run->varMap[n]->type, TOKEN_DECLARED_NAME) << n;
        EXPECT_TRUE(run->varMap[n]->isLocalDeclaration) << n;
    }
    EXPECT_FALSE(run->varMap.count("inner"));
    EXPECT_FALSE(k->instanceMembers.count("x"));

    // The function value belongs to its statement and knows the name.
    TokenFunction* expr = fntest::findFn(run, "");
    ASSERT_NE(expr, nullptr);
    EXPECT_EQ(expr->varName, "f");
    EXPECT_TRUE(expr->varMap.count("inner"));
    std::vector<TokenVar*> body = statementsIn(run->body);
    // There are three statements in run, but the one of the loop is a child of the header, so the
    // body holds two.
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(shape(body[0]), "x|=|1|,|y|;");
    EXPECT_EQ(shape(body[1]), "f|=|<51>");
    // The parent link must lead to the statement and not to the body, as the value is written as
    // part of the statement.
    EXPECT_EQ(expr->parent, body[1]);

    // for (var k in o): the statement stops before in, which stays in the
    // header.
    Token* header = nullptr;
    for (Token* c : run->body->childs)
        if (c && c->type == TOKEN_PAREN) header = c;
    ASSERT_NE(header, nullptr);
    std::vector<TokenVar*> inHeader = statementsIn(header);
    ASSERT_EQ(inHeader.size(), 1u);
    // If the statement ran on, "in" would become one of its children and the header would lose its
    // keyword.
    EXPECT_EQ(shape(inHeader[0]), "k");
    EXPECT_EQ(inHeader[0]->childs[0]->typeToken->value, "String");
}

TEST_F(VarDecl, MemberFunctionValueBelongsToTheStatement) {
    // Each member tests how a function value ends: f with a semicolon, g with a comma and a
    // further name, and n as the next statement, which must not be swallowed.
    TokenClass* k = classWith(
        "public var f:Function = function(a:int):void { trace(a); };\n"
        "public var g:Function = function():int { return 1; }, h:int = 2;\n"
        "public var n:int = 3;\n");
    ASSERT_EQ(k->instanceVars.size(), 3u);
    Token* f = k->instanceVars[0];
    TokenFunction* fn = nullptr;
    for (Token* c : f->childs)
        if (auto* x = dynamic_cast<TokenFunction*>(c)) fn = x;
    ASSERT_NE(fn, nullptr);
    // The text before "=": the annotation of a typed name.
    EXPECT_EQ(fn->varName, "Function");
    EXPECT_NE(fn->body, nullptr);
    EXPECT_NE(fn->paramList, nullptr);
    // A function value must not count as a method, or the class would write it a second time; the
    // empty method list below checks the same from the class side.
    EXPECT_FALSE(fn->isMember);
    EXPECT_TRUE(fn->varMap.count("a"));
    EXPECT_TRUE(k->instanceMembers.count("h"));
    EXPECT_TRUE(k->instanceMembers.count("n"));
    EXPECT_EQ(shape(k->instanceVars[2]), "n|=|3|;");
    EXPECT_TRUE(k->methods.empty());
}

TEST_F(VarDecl, PackageLevelAndClassBodyBlockNames) {
    Parse* p = parse("a/V.as", "package a {\npublic var count:int = 2, name:String;\n}\n");
    ASSERT_TRUE(p->package->packageMembers.count("count"));
    ASSERT_TRUE(p->package->packageMembers.count("name"));
    EXPECT_TRUE(p->package->packageMembers["count"]->isLocalDeclaration);

    // A block in a class body, outside any function: its names are locals
    // of the static initialiser, not members of the class or the package.
    TokenClass* k = classWith("{ var inBlock:int = 1; }\npublic var field:int;");
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->instanceMembers.count("inBlock"));
    EXPECT_TRUE(k->instanceMembers.count("field"));
    // The name still has to be registered somewhere, and initLocals is the one map that has it.
    EXPECT_TRUE(k->initLocals.count("inBlock"));
    // The helper returns only the class, so its package is looked up by name. Indexing would add a
    // null entry for an unknown package, which the assertion catches.
    TokenPackage* owner = TokenPackage::GetPakageMap()["a"];
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(owner->packageMembers.count("inBlock"));
}

TEST_F(VarDecl, BindableEmbedAndModifierBits) {
    TokenClass* k = classWith(
        "[Bindable] public var v:int = 1;\n"
        "[Bindable] public static var sv:String;\n"
        "[Embed(source=\"a.png\")] public var Img:Class;\n"
        "NOENUMERATION public var quiet:int;\n");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->bindableProps.size(), 2u);
    // The stored text tells the kind of property: "0" for an instance variable, "1" for a static
    // one.
    EXPECT_EQ(k->bindableProps["v"], "0");
    EXPECT_EQ(k->bindableProps["sv"], "1");
    EXPECT_TRUE(k->instanceMembers["v"]->modifierFlags & TOKEN_FLAG_BINDABLE);

    TokenVar* img = nullptr;
    // The position in instanceVars is not relied on; the statement is recognised by its first
    // child, whose text begins the shape.
    for (Token* v : k->instanceVars)
        if (shape(v).compare(0, 3, "Img") == 0) img = static_cast<TokenVar*>(v);
    ASSERT_NE(img, nullptr);
    ASSERT_NE(img->embed, nullptr);
    EXPECT_EQ(img->embed->type, TOKEN_AS);
    // The metadata group left the class body.
    for (Token* c : bodyOf(k)->childs) EXPECT_FALSE(c && c->type == TOKEN_AS && !c->childs.empty());
    EXPECT_TRUE(k->instanceMembers["quiet"]->modifierFlags & TOKEN_FLAG_NOENUMERATION);
}

TEST_F(VarDecl, DisabledConstantOutputIsTakenAtTokenizing) {
    TokenClass* k = classWith(
        "/*[DISBALEOUTCONST-BEGIN]*/\n"
        "public static const OFF:int = 1;\n"
        "/*[DISBALEOUTCONST-END]*/\n"
        "public static const ON:int = 2;\n"
        "public var notConst:int;\n");
    // The disabled constant remains in the list and merely carries a flag, so the decision to
    // write nothing is left to emission.
    ASSERT_EQ(k->staticVars.size(), 2u);
    EXPECT_TRUE(static_cast<TokenVar*>(k->staticVars[0])->disableOutput);
    EXPECT_FALSE(static_cast<TokenVar*>(k->staticVars[1])->disableOutput);
    // The constant is still known to name resolution.
    EXPECT_EQ(TokenPackage::GetConstMap()["a.B.OFF"], "1");
    // The switch is a global, so the END comment must have lowered it, or constants tokenized
    // later would be disabled too.
    EXPECT_FALSE(DISBALEOUTCONST);
}

TEST_F(VarDecl, MalformedStatementsDoNotStopTheFile) {
    // The sources break off at different points: after the keyword, before a name, after "=",
    // after "function", and with blocks left open at the end of the text. The sole "var" has no
    // package around it.
    const char* sources[] = {
        "package a {\npublic class M {\npublic var\n}\n}\n",
        "package a {\npublic class M {\nvar ;\nconst = 3;\n}\n}\n",
        "package a {\npublic class M {\npublic function f():void { var } }\n}\n",
        "package a {\npublic class M {\nstatic const X:int = \n}\n}\n",
        "package a {\npublic class M {\npublic var f = function\n}\n}\n",
        "var",
        "package a { var x:int = 1, , y",
    };
    for (const char* src : sources) {
        buildState().reset();
        Parse* p = parse("a/M.as", src);
        ASSERT_NE(p, nullptr) << src;
        std::string js;
        // The incomplete tree is also emitted, because a missing name or value may only be touched
        // there. The text is not checked; the test asks that both steps return.
        p->toJsScript(js, p, 0, 0);
    }
}
