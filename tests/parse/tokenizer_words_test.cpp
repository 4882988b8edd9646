/*
 * Checks what single words and comments turn into when they are tokenized. Many of them give no
 * token: modifiers become flags on the token that follows, and comment directives act on a token,
 * the enclosing group, the file or the compiler options. Keywords are checked for type, stored
 * value and token class. A pending comment and the constant output switch outlive one tokenize
 * call, so in some tests the order of the calls matters, and what is left over is cleared at the
 * end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "Parse.h"
#include "ScriptFile.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenEmbed.h"
#include "TokenExpr.h"
#include "TokenExtends.h"
#include "TokenFunction.h"
#include "TokenImport.h"
#include "TokenPackage.h"
#include "TokenStatements.h"
#include "TokenTypeOps.h"
#include "TokenVar.h"
#include "support/tokens.h"
#include "tokenizer.h"

using tok::render;
using tok::rendered;
using tok::tokenize;

TEST(TokWords, ModifiersBecomeFlagsOfTheNextToken) {
    struct FlagCase {
        const char* src;
        const char* expected;
        uint32_t flags;  // of the first token
    };
    const FlagCase cases[] = {
        {"public static function f()", "function f ()", TOKEN_FLAG_PUBLIC | TOKEN_FLAG_STATIC},
        {"internal class A", "class A", 0},
        {"private var x", "var x", TOKEN_FLAG_PRIVATE},
        {"protected override final dynamic function g", "function g",
         TOKEN_FLAG_PROTECTED | TOKEN_FLAG_OVERRIDE | TOKEN_FLAG_FINAL | TOKEN_FLAG_DYNAMIC},
        {"native virtual function h", "function h", TOKEN_FLAG_PUBLIC},
        {"use namespace foo", "foo", TOKEN_FLAG_USE | TOKEN_FLAG_NAMESPACE},
        {"NOENUMERATION var z", "var z", TOKEN_FLAG_NOENUMERATION},
        {"async function f", "function f", TOKEN_FLAG_ASYNC},
        {"public async function f", "function f", TOKEN_FLAG_ASYNC | TOKEN_FLAG_PUBLIC},
        {"async x", "async x", TOKEN_FLAG_ASYNC},
        {"/*async*/ static function f", "function f", TOKEN_FLAG_ASYNC | TOKEN_FLAG_STATIC},
        {"/* async */ x", "x", 0},
    };
    for (const FlagCase& c : cases) {
        Parse* p = tokenize(c.src);
        EXPECT_EQ(render(p), c.expected) << c.src;
        // Fatal, since the next line reads the first child.
        ASSERT_FALSE(p->childs.empty()) << c.src;
        EXPECT_EQ(p->childs[0]->modifierFlags, c.flags) << c.src;
    }
    // the async word's layout stays with the function
    Parse* p = tokenize("\n  async function f");
    // The three blanks are the two before async and the one after it.
    EXPECT_EQ(p->childs[0]->leadingText, "\n   ");
}

// The names are case-sensitive, so Int is an ordinary word. Hex, decimals and a leading dot make
// numbers, but 1e5 comes out as a plain word.
TEST(TokWords, WordTypes) {
    EXPECT_EQ(rendered("int String throw Object Dictionary undefined Vector"),
              "sys:int sys:String sys:throw sys:Object sys:Dictionary sys:undefined Vector");
    EXPECT_EQ(rendered("if else do delete for while case await"),
              "ctl:if ctl:else ctl:do ctl:delete for while case r:await");
    EXPECT_EQ(rendered(".5 0x1F 12 1.5 1e5 x1 Int"), "#.5 #0x1F #12 #1.5 1e5 x1 Int");
    // the lists are read as they stand
    const char* saved = __sytemtype__;
    // The bars delimit the entries, and the list is consulted on each run: Foo is a system name
    // only while this list is in place, and int is none meanwhile.
    __sytemtype__ = "|Foo|";
    EXPECT_EQ(rendered("Foo int"), "sys:Foo int");
    __sytemtype__ = saved;
    EXPECT_EQ(rendered("Foo int"), "Foo sys:int");
}

TEST(TokWords, KeywordsMakeTheirTokenClasses) {
    struct KeywordCase {
        const char* word;
        int type;
        const char* value;
        std::function<bool(Token*)> isClass;
    };
    // Builds a check from a typed null pointer. Only its static type is used, and dynamic_cast
    // then tests the real class of the token.
    auto is = [](auto* sample) { return [](Token* t) { return dynamic_cast<decltype(sample)>(t) != nullptr; }; };
    const std::vector<KeywordCase> cases = {
        {"var", TOKEN_VAR, "", is((TokenVar*)nullptr)},
        {"const", TOKEN_CONST, "", is((TokenVar*)nullptr)},
        {"function", TOKEN_FUNCTION, "", is((TokenFunction*)nullptr)},
        {"Vector", TOKEN_WORD, "Vector", is((TokenVector*)nullptr)},
        {"continue", TOKEN_CONTINUE, "", is((TokenContinue*)nullptr)},
        {"break", TOKEN_BREAK, "", is((TokenBreak*)nullptr)},
        {"import", TOKEN_IMPORT, "", is((TokenImport*)nullptr)},
        {"class", TOKEN_CLASS, "", is((TokenClass*)nullptr)},
        {"package", TOKEN_PACKAGE, "", is((TokenPackage*)nullptr)},
        {"as", TOKEN_AS, "", is((TokenAs*)nullptr)},
        {"interface", TOKEN_INTERFACE, "", is((TokenInterface*)nullptr)},
        {"extends", TOKEN_EXTENDS, "extends", is((TokenExtends*)nullptr)},
        {"implements", TOKEN_IMPLEMENTS, "implements", is((TokenExtends*)nullptr)},
        {"super", TOKEN_SUPER, "", is((TokenSuper*)nullptr)},
        {"is", TOKEN_IS, "", is((TokenIs*)nullptr)},
        {"case", TOKEN_CASE, "", is((TokenCase*)nullptr)},
        {"default", TOKEN_DEFAULT, "", is((TokenCase*)nullptr)},
        {"catch", TOKEN_CATCH, "", is((TokenCatch*)nullptr)},
        {"__JS__", TOKEN_UNTYPED, "__JS__", is((TokenUntyped*)nullptr)},
        {"__INCLUDESTR__", TOKEN_UNTYPED, "__INCLUDESTR__", is((TokenUntyped*)nullptr)},
        {"for", TOKEN_FOR, "for", is((TokenFor*)nullptr)},
        {"while", TOKEN_WHILE, "while", is((Token*)nullptr)},
        {"in", TOKEN_IN, "in", is((TokenIn*)nullptr)},
        {"_super", TOKEN_SYSTEM, "\n/*warning: _super is Quor System keywords*/_super", is((Token*)nullptr)},
        {"return", TOKEN_RETURN, "return", is((Token*)nullptr)},
        {"new", TOKEN_NEW, "new", is((TokenNew*)nullptr)},
        {"with", TOKEN_WITH, "", is((TokenWith*)nullptr)},
        {"await", TOKEN_RAW, "await", is((Token*)nullptr)},
    };
    for (const KeywordCase& c : cases) {
        // The two blanks in front give a known leading text and make 2 the expected position.
        Parse* p = tokenize(std::string("  ") + c.word);
        ASSERT_EQ(p->childs.size(), 1u) << c.word;
        Token* t = p->childs[0];
        EXPECT_EQ(t->type, c.type) << c.word;
        EXPECT_EQ(t->value, c.value) << c.word;
        EXPECT_TRUE(c.isClass(t)) << c.word;
        EXPECT_EQ(t->leadingText, "  ") << c.word;
        EXPECT_EQ(t->position, 2) << c.word;
    }
    // The table has already checked this cast. An interface carries its mark from the start and
    // has no base types until some are read.
    auto* i = static_cast<TokenInterface*>(tokenize("interface")->childs[0]);
    EXPECT_EQ(i->isInterface, 1);
    EXPECT_TRUE(i->extendsList.empty());
}

// These words act as modifiers only in front of a declaration, with comments and line breaks
// allowed in between. Before a colon, an operator, a bracket, a comma or the end of input they
// stay names, so {final: 1} keeps its key.
TEST(TokWords, DeclarationWordsAreNamesWhereNoDeclarationFollows) {
    const std::pair<const char*, const char*> cases[] = {
        {"var dynamic : Boolean", "var dynamic : sys:Boolean"},
        {"o = {final: 1, native: 2}", "o = {final : #1 , native : #2}"},
        {"static = override + namespace", "static = override o:+ namespace"},
        {"f(static, include)", "f (static , include)"},
        {"x = dynamic\nfinal()", "x = dynamic final ()"},
        {"t = final is A", "t = final is A"},
        {"include ; virtual", "include ; virtual"},
        {"final: for (;;) {}", "final : for (; ;) {}"},
        {"return static", "return static"},
        {"static // note\n var x", "var x"},
        {"dynamic /* c */ class A", "class A"},
    };
    for (const auto& c : cases) EXPECT_EQ(rendered(c.first), c.second) << c.first;
    Parse* p = tokenize("x; static\nmx_internal function f");
    // Slot 2 comes after x and the ';'. It has the static flag alone, so mx_internal adds none and
    // does not stop static from being a modifier.
    EXPECT_EQ(p->childs[2]->modifierFlags, TOKEN_FLAG_STATIC);
}

// A semicolon is added when the statement before a declaration has no end of its own. None may be
// added at the start, after an existing one, or after if (a), else, do and case 1:, because there
// it would cut the declaration off from its head.
TEST(TokWords, SemicolonBeforeDeclarations) {
    for (auto c : std::vector<std::pair<const char*, const char*>>{
             {"x = 1\nvar y", "x = #1 ; var y"},
             {"x = 1\nconst y = 2", "x = #1 ; const y = #2"},
             {"{} var x", "{} ; var x"},
             {"var a var b", "var a ; var b"},
             {"var x", "var x"},
             {"if (a) var x", "ctl:if (a) var x"},
             {"a; var x", "a ; var x"},
             {"if (a) x = 1; else var y = 2", "ctl:if (a) x = #1 ; ctl:else var y = #2"},
             {"do var x", "ctl:do var x"},
             {"case 1: var x", "case #1 : var x"},
         }) {
        EXPECT_EQ(rendered(c.first), c.second) << c.first;
    }
    Parse* p = tokenize("x = 1\nvar y");
    // Slot 3 is the added semicolon. It has no blanks of its own, so the line break stays with var
    // and the layout does not change.
    Token* semi = p->childs[3];
    EXPECT_EQ(semi->position, 0);
    EXPECT_EQ(semi->line, 0);
    EXPECT_EQ(semi->leadingText, "");
    EXPECT_EQ(p->childs[4]->leadingText, "\n");
    EXPECT_EQ(p->childs[4]->line, 1);
}

// each joins with for only directly after it and becomes part of a single token. Anywhere else,
// even inside the brackets of a for, it is a plain name.
TEST(TokWords, EachAndStaticInitMarker) {
    Parse* p = tokenize("for each (var k in o) {}");
    EXPECT_EQ(render(p), "for-each (var k in o) {}");
    EXPECT_EQ(rendered("var each = 1; o.each; each++"), "var each = #1 ; o.each ; each o:++");
    EXPECT_EQ(rendered("for (each in o)"), "for (each in o)");

    Parse* c = tokenize("class A { QUORSYSTEM_USE_STATIC }");
    EXPECT_EQ(render(c), "class A {}");
    // The marker word leaves the body empty and shows only as this mark on the class being read.
    EXPECT_EQ(static_cast<TokenClass*>(c->childs[0])->usesStaticInit, 1);
    EXPECT_EQ(pCurAddClass, c->childs[0]);
}

// Embed counts only as the first word in its brackets, so [a, Embed] stays an ordinary list. The
// group is a statement of its own, which is why a ';' appears before var.
TEST(TokWords, EmbedMetadata) {
    Parse* p = tokenize("[Embed(source=\"a.png\")] var c:Class; x = [Embed]; y = [a, Embed]");
    EXPECT_EQ(render(p), "as<as (source = r:\"a.png\")> ; var c : sys:Class ; x = as<as> ; y = [a , Embed]");
    // The rendering shows only the type, so the class of the token has to be tested separately.
    EXPECT_NE(dynamic_cast<TokenEmbed*>(p->childs[0]->childs[0]), nullptr);
}

TEST(TokWords, NamespaceQualifiersAndDefines) {
    // A qualified name is kept whole only while it is listed here. Once the entry is erased, the
    // same text loses its qualifier and gives debug.
    _ompilerOptions_.defines["CONFIG::debug"] = "true";
    // A qualifier is also dropped in the middle of a dotted name: in ns::a.b::c both ns and b go,
    // which leaves a.c.
    EXPECT_EQ(rendered("CONFIG::debug x CONFIG::release ns::a.b::c"), "CONFIG::debug x release a.c");
    _ompilerOptions_.defines.erase("CONFIG::debug");
    EXPECT_EQ(rendered("CONFIG::debug"), "debug");
    EXPECT_EQ(rendered("::a"), "::a");
}

TEST(TokComments, DocumentationCommentGoesToTheDeclaration) {
    Parse* f = tokenize("/** Doc */ public function f() {}");
    // The comment is stored with a line break on either side.
    EXPECT_EQ(f->childs[0]->comment, "\n/** Doc */\n");

    Parse* v = tokenize("// note\nvar a");
    EXPECT_EQ(v->childs[0]->comment, "\n// note\n");
    // Only the break after the note is leading text; the comment itself is not repeated there.
    EXPECT_EQ(v->childs[0]->leadingText, "\n");

    // Only the latest comment is kept, so the second replaces the first.
    EXPECT_EQ(tokenize("/* one */ /* two */ var a")->childs[0]->comment, "\n/* two */\n");
    EXPECT_EQ(tokenize("/** c */ class A")->childs[0]->comment, "\n/** c */\n");
    EXPECT_EQ(tokenize("/** c */ const A")->childs[0]->comment, "\n/** c */\n");
    // any other token takes the comment away
    Parse* x = tokenize("/** doc */ x = 1; var a");
    EXPECT_EQ(x->childs[4]->type, TOKEN_VAR);
    EXPECT_EQ(x->childs[4]->comment, "");
    // a comment ending one file is still pending in the next
    tokenize("var z; /** late */");
    // The pending text is global: the comment that ended the previous source goes to the first
    // declaration of this one. The two calls must stay in this order.
    EXPECT_EQ(tokenize("var a")->childs[0]->comment, "\n/** late */\n");
    // an unterminated comment runs to the end
    EXPECT_EQ(rendered("a /* open"), "a");
    EXPECT_EQ(rendered("a // end"), "a");
    // The two sources above end in comments that no declaration took up, so the pending text is
    // emptied for later tests.
    _Comment.clear();
}

TEST(TokComments, WholeCommentDirectives) {
    EXPECT_EQ(rendered("/*await*/ f()"), "r:await f ()");
    Parse* p = tokenize("/*[PACKAGE-SAVEDISBALE]*/ x");
    EXPECT_EQ(p->enabled, 0);
    EXPECT_EQ(rendered("/* await */ f()"), "f ()");
}

// The mark goes to the last token read in the group, here the '='. With only one token read before
// it nothing is marked, and in front of a declaration the text is kept like any other comment.
TEST(TokComments, StaticSafeMarksTheTokenBefore) {
    Parse* p = tokenize("a = /*[STATIC SAFE]*/ new B()");
    EXPECT_EQ(p->childs[1]->safeFlag, 1);
    EXPECT_EQ(p->childs[0]->safeFlag, 0);
    // too early in the group: nothing to mark
    Parse* q = tokenize("a /*[STATIC SAFE]*/ = b");
    for (Token* t : q->childs) EXPECT_EQ(t->safeFlag, 0);
    EXPECT_EQ(tokenize("/*[STATIC SAFE]*/ var a")->childs[0]->comment, "\n/*[STATIC SAFE]*/\n");
}

TEST(TokComments, FileDirectives) {
    buildState().reset();
    // The set is shared by all files, so it is emptied first to show that this call adds the path.
    ScriptFile::firstFiles.clear();
    // One comment may hold several directives. It is then used up and does not become the
    // documentation of var a.
    Parse* p = tokenize("//[FILEINDEX: 7] [COMPILER OPTIONS:ForcedCompile]\nvar a");
    EXPECT_EQ(p->scriptFile->fileIndex, 7);
    EXPECT_EQ(p->forcedCompile, 1);
    EXPECT_EQ(ScriptFile::firstFiles.count("/t/A.as"), 1u);
    EXPECT_EQ(p->childs[0]->comment, "");
    // The number may be negative and may follow a blank, and a missing number reads as 0.
    EXPECT_EQ(tokenize("/*[FILEINDEX:-3]*/")->scriptFile->fileIndex, -3);
    EXPECT_EQ(tokenize("//[FILEINDEX:]")->scriptFile->fileIndex, 0);
    EXPECT_EQ(tokenize("/*[COMPILER OPTIONS:DISABLE2SYNC]*/ var a")->childs[0]->comment, "");
}

// The mark belongs to the group that holds the directive, so the b outside the braces is not
// affected.
TEST(TokComments, DefaultValuesOffForTheGroup) {
    Parse* p = tokenize("{ /*[DISABLE-ADD-VARIABLE-DEFAULT-VALUE]*/ var a:int; } var b:int;");
    EXPECT_EQ(p->childs[0]->noDefaultValue, 1);
    EXPECT_EQ(p->noDefaultValue, 0);
}

// The switch is global and stays on from its begin mark in the first source until the end mark in
// the second, so these two calls depend on their order. B is still covered and C no longer is.
TEST(TokComments, ConstantOutputSwitchSpansFiles) {
    Parse* a = tokenize("/* [DISBALEOUTCONST-BEGIN] */ const A = 1; var v");
    EXPECT_EQ(static_cast<TokenVar*>(a->childs[0])->disableOutput, 1);
    // The slots are const 0, A 1, = 2, the number 3, ; 4 and var 5.
    EXPECT_EQ(static_cast<TokenVar*>(a->childs[5])->disableOutput, 0);  // a var is not a constant
    Parse* b = tokenize("const B = 2;\n//[DISBALEOUTCONST-END]\nconst C = 3;");
    EXPECT_EQ(static_cast<TokenVar*>(b->childs[0])->disableOutput, 1);
    EXPECT_EQ(static_cast<TokenVar*>(b->childs[5])->disableOutput, 0);
    // The end mark has turned the switch off, so later tests start without it.
    EXPECT_FALSE(DISBALEOUTCONST);
}

TEST(TokComments, ExcludeDirective) {
    // The list is global, so it is copied here and put back at the end.
    std::vector<std::string> saved = _ompilerOptions_.excludePaths;
    _ompilerOptions_.excludePaths.clear();
    tokenize(
        "//[COMPILER OPTIONS:EXCLUDE lib/old]\n/*[COMPILER OPTIONS:EXCLUDE:gen/x]*/\n//[COMPILER OPTIONS:EXCLUDE]\n"
        "/*[COMPILER OPTIONS:EXCLUDE /abs/dir]*/");
    // The path may follow a blank or a colon. Relative paths are joined to /t, the folder of the
    // file being read, and absolute ones stay as they are. The directive without a path adds
    // nothing, so four directives give three entries.
    EXPECT_EQ(_ompilerOptions_.excludePaths, (std::vector<std::string>{"/t/lib/old", "/t/gen/x", "/abs/dir"}));
    _ompilerOptions_.excludePaths = saved;
}
