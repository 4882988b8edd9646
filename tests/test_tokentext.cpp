// TokenText: shared token texts and the token's own copy once edited; token
// storage used from several threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Token.h"
#include "TokenText.h"

TEST(TokenText, EqualTextsShareOneCopyAndEditsStayWithTheirToken) {
    TokenText a("name");
    TokenText b(std::string("name"));
    TokenText c = a;
    EXPECT_EQ(&a.str(), &b.str());
    EXPECT_EQ(&a.str(), &c.str());

    b += "s";  // b's own copy from now on
    EXPECT_EQ(b, "names");
    EXPECT_EQ(a, "name");
    EXPECT_EQ(c, "name");
    b.edit().pop_back();
    EXPECT_EQ(b, a);
    EXPECT_NE(&a.str(), &b.str());

    // A text of a token's own is copied, not shared.
    TokenText d = b;
    d += "!";
    EXPECT_EQ(b, "name");
    EXPECT_EQ(d, "name!");

    // Assigning into an own text edits it in place.
    const std::string& own = b.str();
    b = "other";
    EXPECT_EQ(&own, &b.str());
    EXPECT_EQ(own, "other");
}

TEST(TokenText, EmptyTextsAndMovesLeaveNothingBehind) {
    TokenText e;
    EXPECT_TRUE(e.empty());
    EXPECT_EQ(e.size(), 0u);
    EXPECT_STREQ(e.c_str(), "");
    e = "";
    EXPECT_TRUE(e.empty());
    e = static_cast<const char*>(nullptr);
    EXPECT_TRUE(e.empty());

    std::string s = "leading";
    TokenText t;
    t = std::move(s);
    EXPECT_EQ(t, "leading");
    EXPECT_TRUE(s.empty());  // the tokenizer reuses its buffer after handing it over

    TokenText u;
    u = std::move(t);
    EXPECT_EQ(u, "leading");
    EXPECT_TRUE(t.empty());

    u += "x";
    TokenText w(std::move(u));
    EXPECT_EQ(w, "leadingx");
    EXPECT_TRUE(u.empty());
    w.clear();
    EXPECT_TRUE(w.empty());
}

TEST(TokenText, ReadsLikeAString) {
    TokenText t("flash.display.Sprite");
    EXPECT_EQ(t.find('.'), 5u);
    EXPECT_EQ(t.rfind('.'), 13u);
    EXPECT_EQ(t.substr(0, 5), "flash");
    EXPECT_EQ(t.compare(0, 5, "flash"), 0);
    EXPECT_EQ(t.front(), 'f');
    EXPECT_EQ(t.back(), 'e');
    EXPECT_EQ(t + "!", "flash.display.Sprite!");
    EXPECT_EQ("[" + t, "[flash.display.Sprite");
    std::string s = "x:";
    s += t;
    EXPECT_EQ(s, "x:flash.display.Sprite");
    const std::string_view v = t;
    EXPECT_EQ(v, "flash.display.Sprite");
}

// Tokens, their shared texts and their LazyText fields made on several
// threads at once stay whole and readable from another thread.
TEST(TokenText, TokensMadeOnSeveralThreadsStayWhole) {
    constexpr int kThreads = 4, kTokens = 5000;
    std::vector<std::vector<Token*>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &made] {
            for (int i = 0; i < kTokens; ++i) {
                Token* k = new Token(TOKEN_WORD, ("w" + std::to_string(i % 100)).c_str(), i, t, nullptr);
                k->leadingText = i % 2 ? " " : "\n\t";
                k->comment = "c" + std::to_string(t) + "_" + std::to_string(i);
                if (i % 3 == 0) k->comment.clear();
                made[t].push_back(k);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kTokens; ++i) {
            const Token* k = made[t][i];
            ASSERT_EQ(k->value, "w" + std::to_string(i % 100));
            ASSERT_EQ(k->leadingText, i % 2 ? " " : "\n\t");
            ASSERT_EQ(k->comment, i % 3 == 0 ? std::string() : "c" + std::to_string(t) + "_" + std::to_string(i));
            ASSERT_EQ(k->position, i);
            ASSERT_EQ(k->line, t);
        }
    }
}
