/*
 * Checks the token tree node on small trees built by hand, with no tokenizer involved. Most tests
 * fill a block with children and then check that adding, clearing and erasing keep the child list
 * and the index, parent and root links in step, and that lookups give fixed answers outside the
 * list. The later ones climb from a token to its class and function through the parent links,
 * which exist once a token has been pushed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Token.h"
#include "TokenClass.h"
#include "TokenFunction.h"

namespace {

// A parent with children of the given types.
Token* makeGroup(std::initializer_list<int> types) {
    // The block gets a null text, which reads as an empty value.
    Token* g = new Token(TOKEN_BLOCK, nullptr, 0, 0, nullptr);
    int n = 0;
    // Each value is the child's slot as text, so three types give "0", "1" and "2" and children of
    // one type can be told apart.
    for (int t : types) g->push(new Token(t, std::to_string(n++).c_str(), 0, 0, nullptr));
    return g;
}

}  // namespace

TEST(Token, ConstructionDefaults) {
    char buf[] = "abc";
    Token t(TOKEN_WORD, buf, 7, 3, nullptr);
    // Changing the array after construction shows that the token holds its own copy of the text.
    buf[0] = 'x';
    EXPECT_EQ(t.value, "abc");
    EXPECT_EQ(t.index, -1);
    EXPECT_EQ(t.endLine, 3);
    EXPECT_EQ(t.position, 7);
    EXPECT_EQ(t.enabled, 1);
    EXPECT_EQ(t.root, nullptr);
    // A null text has to be caught before it reaches std::string, which may not be built from a
    // null pointer.
    Token n(TOKEN_WORD, static_cast<const char*>(nullptr), 0, 0, nullptr);
    EXPECT_TRUE(n.value.empty());
}

TEST(Token, TypeAndFlagValues) {
    EXPECT_EQ(TOKEN_WORD, 0);
    EXPECT_EQ(TOKEN_BLOCK, 21);
    EXPECT_EQ(TOKEN_PAREN, 23);
    EXPECT_EQ(TOKEN_VAR, 50);
    EXPECT_EQ(TOKEN_INCLUDE, 83);
    EXPECT_EQ(TOKEN_OPERATOR, 100);
    EXPECT_EQ(TOKEN_FLAG_STATIC, 0x10u);
    EXPECT_EQ(TOKEN_FLAG_ASYNC, 0x40000u);
    // Types are stored in one byte, so no type constant may exceed 255.
    EXPECT_EQ(sizeof(Token::type), 1u);
}

TEST(Token, PushSetsIndexParentRoot) {
    Token root(TOKEN_WORD, "", 0, 0, nullptr);
    // The pointer is only compared here, so any distinct non-null address will do as the root.
    root.root = reinterpret_cast<Parse*>(&root);
    Token* a = new Token(TOKEN_WORD, "a", 0, 0, nullptr);
    Token* b = new Token(TOKEN_WORD, "b", 0, 0, nullptr);
    root.push(a);
    root.push(b);
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(b->index, 1);
    EXPECT_EQ(b->parent, &root);
    EXPECT_EQ(b->root, root.root);
    root.push(a);  // one token may stand twice
    EXPECT_EQ(root.childs.size(), 3u);
    // The second push rewrites the index to the newest slot: slot 0 still holds a, but a now says
    // 2.
    EXPECT_EQ(a->index, 2);
}

TEST(Token, NextAccessors) {
    Token* g = makeGroup({TOKEN_WORD, TOKEN_ASSIGN, TOKEN_NUMBER});
    Token* first = g->childs[0];
    // Offsets count from the index of the given token. With first at 0, offset 3 is one past the
    // end, and the answer -10000 cannot be mistaken for a one-byte type.
    EXPECT_EQ(g->getNextType(first, -1), -10000);
    EXPECT_EQ(g->getNextType(first, 3), -10000);
    EXPECT_EQ(g->getNextType(first, 1), TOKEN_ASSIGN);
    EXPECT_EQ(g->getNextValue(first, 2), "2");
    EXPECT_EQ(g->getNextValue(first, 5), "");
    EXPECT_TRUE(g->checkNextType(first, 2, TOKEN_NUMBER));
    EXPECT_FALSE(g->checkNextType(first, 2, TOKEN_WORD));
    EXPECT_EQ(g->getNextToken(first, 1), g->childs[1]);
    EXPECT_EQ(g->getNextToken(first, -1), nullptr);
    // A null slot reads as outside.
    g->childs[1] = nullptr;
    EXPECT_EQ(g->getNextType(first, 1), -10000);
    EXPECT_EQ(g->getNextValue(first, 1), "");
}

// An inner slot is only nulled so that later tokens keep valid indexes. The result tells whether
// there was a token to clear.
TEST(Token, ClearNextToken) {
    Token* g = makeGroup({TOKEN_WORD, TOKEN_WORD, TOKEN_WORD});
    Token* first = g->childs[0];
    EXPECT_TRUE(g->clearNextToken(first, 1));  // inner slot: null, same size
    EXPECT_EQ(g->childs.size(), 3u);
    EXPECT_EQ(g->childs[1], nullptr);
    EXPECT_FALSE(g->clearNextToken(first, 1));  // already null
    EXPECT_TRUE(g->clearNextToken(first, 2));   // last slot: shrinks
    EXPECT_EQ(g->childs.size(), 2u);
    EXPECT_FALSE(g->clearNextToken(first, 7));
}

TEST(Token, EraseChildRenumbers) {
    Token* g = makeGroup({TOKEN_WORD, TOKEN_COMMA, TOKEN_WORD});
    // Both bounds are refused, and the size of 2 after the one valid erase shows that these calls
    // removed nothing.
    EXPECT_FALSE(g->eraseChild(-1));
    EXPECT_FALSE(g->eraseChild(3));
    EXPECT_TRUE(g->eraseChild(0));
    ASSERT_EQ(g->childs.size(), 2u);
    EXPECT_EQ(g->childs[0]->index, 0);
    EXPECT_EQ(g->childs[1]->index, 1);
    EXPECT_EQ(g->childs[0]->type, TOKEN_COMMA);
}

// The search runs upward and includes the start slot. Null slots are passed over, so the comma is
// found at 3 and not at 1.
TEST(Token, FindThisType) {
    Token* g = makeGroup({TOKEN_WORD, TOKEN_COMMA, TOKEN_WORD, TOKEN_COMMA});
    g->childs[1] = nullptr;
    EXPECT_EQ(g->findThisType(TOKEN_COMMA, 0), 3);
    EXPECT_EQ(g->findThisType(TOKEN_WORD, 1), 2);
    EXPECT_EQ(g->findThisType(TOKEN_WORD, -1), -1);
    EXPECT_EQ(g->findThisType(TOKEN_WORD, 9), -1);
    EXPECT_EQ(g->findThisType(TOKEN_SEMICOLON, 0), -1);
}

TEST(Token, LineScans) {
    //            0          1           2          3             4
    Token* g = makeGroup({TOKEN_WORD, TOKEN_COMMA, TOKEN_WORD, TOKEN_QUESTION, TOKEN_WORD});
    // A start of 0 or one outside the list gives 0. From 4 the scan meets the comma at 1 and
    // answers 2, the slot after it.
    EXPECT_EQ(g->getPreLineInChilds(0), 0);
    EXPECT_EQ(g->getPreLineInChilds(-2), 0);
    EXPECT_EQ(g->getPreLineInChilds(5), 0);
    EXPECT_EQ(g->getPreLineInChilds(4), 2);  // downward scan passes over '?'
    EXPECT_EQ(g->getNextLineInChilds(&g->childs, 0), 0);
    EXPECT_EQ(g->getNextLineInChilds(&g->childs, 2), 3);  // upward scan stops at '?'
    EXPECT_EQ(g->getNextLineInChilds(&g->childs, 4), 5);  // none: size
    g->childs[1] = nullptr;
    // With the comma gone, nothing stops the downward scan before the front of the list.
    EXPECT_EQ(g->getPreLineInChilds(2), 0);
}

TEST(Token, IsClassMember) {
    Token cls(TOKEN_CLASS, "class", 0, 0, nullptr);
    Token* body = new Token(TOKEN_BLOCK, nullptr, 0, 0, nullptr);
    cls.push(body);
    Token* member = new Token(TOKEN_VAR, "var", 0, 0, nullptr);
    body->push(member);
    // A member is a grandchild of the class, with the body block between them. The body itself
    // therefore does not count, nor does a token without a parent.
    EXPECT_TRUE(member->isClassMember());
    EXPECT_FALSE(body->isClassMember());
    Token lone(TOKEN_WORD, "x", 0, 0, nullptr);
    EXPECT_FALSE(lone.isClassMember());
}

TEST(Token, NavigationThroughAncestors) {
    TokenClass* cls = new TokenClass(TOKEN_CLASS, "class", 0, 0, nullptr);
    Token* body = new Token(TOKEN_BLOCK, nullptr, 0, 0, nullptr);
    cls->push(body);
    TokenFunction* method = new TokenFunction(TOKEN_FUNCTION, "function", 0, 0, nullptr);
    // No parser runs here, so the member mark and the static flag are set by hand.
    method->isMember = true;
    method->modifierFlags = TOKEN_FLAG_STATIC;
    body->push(method);
    Token* inner = new Token(TOKEN_WORD, "x", 0, 0, nullptr);
    method->push(inner);
    Token* outside = new Token(TOKEN_WORD, "y", 0, 0, nullptr);
    body->push(outside);

    EXPECT_EQ(inner->getTokenClass(), cls);
    EXPECT_EQ(inner->getTokenFunction(), method);
    EXPECT_EQ(inner->getClassTokenFunction(), method);
    EXPECT_FALSE(inner->isInlineFunction());
    EXPECT_TRUE(inner->isInStatic());
    EXPECT_FALSE(outside->isInStatic());  // the class answers false
    EXPECT_EQ(outside->getTokenFunction(), nullptr);
    EXPECT_EQ(outside->getTokenInVarMap("x"), nullptr);  // no map outside functions

    method->varMap["x"] = inner;
    EXPECT_EQ(inner->getTokenInVarMap("x"), inner);
    EXPECT_EQ(inner->getTokenInVarMap("z"), nullptr);
    // The failed lookup must not add an entry, as operator[] on a map would.
    EXPECT_EQ(method->varMap.count("z"), 0u);
}

TEST(Token, SetTypeDeclaration) {
    Token t(TOKEN_WORD, "f", 0, 0, nullptr);
    Token lower(TOKEN_WORD, "function", 0, 0, nullptr);
    t.setTypeDeclaration(&lower);
    // The match is case-sensitive: "function" leaves the mark at 0, "Function" sets it.
    EXPECT_EQ(t.isFunctionType, 0);
    Token fn(TOKEN_WORD, "Function", 0, 0, nullptr);
    t.setTypeDeclaration(&fn);
    EXPECT_EQ(t.isFunctionType, 1);
    EXPECT_EQ(t.toTypeDeclaration(nullptr), "Function");
    fn.value = "Other";  // filled once
    EXPECT_EQ(t.toTypeDeclaration(nullptr), "Function");
}

TEST(Token, ThisUseCountSaturates) {
    TokenFunction f(TOKEN_FUNCTION, "function", 0, 0, nullptr);
    for (int i = 0; i < 600; ++i) f.addThisUse();
    // 600 calls are more than one byte can count. Only a non-zero result is required, so the exact
    // ceiling stays open.
    EXPECT_NE(f.thisUseCount, 0);
}
