#include "xstringmethod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

using namespace xstringmthod;

namespace {

// "中" in UTF-8 and a GBK-like pair that is not valid UTF-8.
const char* const kZhong = "\xE4\xB8\xAD";
const char* const kGbk = "\xD6\xD0";

std::string cat(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& p : parts) s += p;
    return s;
}

}  // namespace

TEST(XStringCharLen, ValidUtf8IsOneCharacterInvalidBytesTakeOnlyAHighByteAlong) {
    struct Case {
        const char* bytes;
        int len;
    } cases[] = {
        {"a", 1},
        {"", 1},
        {"\xC3\xA9z", 2},          // é
        {"\xE4\xB8\xAD" "a", 3},   // 中
        {"\xF0\x9F\x98\x80", 4},   // emoji
        {"\xD6\xD0", 2},           // GBK pair, second byte is no continuation
        {"\x80" "a", 1},           // stray continuation byte before ASCII
        {"\xE9\"", 1},            // Latin-1 letter before a quote
        {"\xE9\n", 1},
        {"\xE9)", 1},
        {"\xC0\x80", 2},           // overlong
        {"\xE0\x80\x80", 2},       // overlong 3-byte form
        {"\xED\xA0\x80", 2},       // surrogate
        {"\xF4\x90\x80\x80", 2},   // above U+10FFFF
        {"\xE4\xB8" "a", 2},       // truncated sequence: the high byte goes along
        {"\xFF", 1},               // nothing after it to carry
    };
    for (const Case& c : cases) EXPECT_EQ(charLen(c.bytes), c.len) << testing::PrintToString(c.bytes);
}

TEST(XStringIsAllDigit, ClassifiesNumbers) {
    struct Case {
        const char* s;
        int want;
    } cases[] = {
        {"123", 1}, {"1.5", 2}, {"0x1G", 1}, {"0XFF", 1}, {"1e5", 0}, {"1.5E", 2},
        {"1E", 0},  {"1.E5", 0}, {"", 1},    {"-1", 1},   {"1,5", 0}, {"$1", 0},
        {"1/2", 0}, {"\xE4\xB8\xAD", 0}, {"\x1C", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAllDigit(c.s), c.want) << c.s;
    EXPECT_EQ(IsAllDigit(nullptr), 0);
}

TEST(XStringQuotation, FindsClosingQuote) {
    struct Case {
        std::string s;
        int start;
        int want;
        int lines;
    } cases[] = {
        {"\"abc\";", 0, 4, 0},
        {"x = 'a\"b';", 4, 8, 0},
        {"\"a\\\"b\"", 0, 5, 0},                       // escaped quote
        {"\"a\\\\\"b", 0, 4, 0},                       // escaped backslash, then the quote closes
        {"\"a\\nb\"", 0, 5, 0},                        // other escapes pass the backslash only
        {cat({"\"", kZhong, "\"x"}), 0, 4, 0},         // quote right after a CJK character
        {cat({"'", kZhong, kZhong, "'"}), 0, 7, 0},
        {cat({"\"\xD6", "\"", "x\""}), 0, 2, 0},       // an invalid byte never carries the quote along
        {"\"a\nb\r\nc\rd", 0, 9, 3},                  // unterminated: index of the NUL
        {"\"a\\\nb\"", 0, 5, 1},
    };
    for (const Case& c : cases) {
        int line = 0;
        EXPECT_EQ(getQuotationMarkText(c.s.c_str(), c.start, line), c.want) << c.s;
        EXPECT_EQ(line, c.lines) << c.s;
    }
}

TEST(XStringAnnotation, FindsCommentEnd) {
    struct Case {
        std::string s;
        int start;
        int want;
        int lines;
    } cases[] = {
        {"// x\ny", 0, 4, 1},
        {"a // x\r\ny", 2, 7, 1},                      // "\r\n": the line feed ends it
        {"// x\ry", 0, 4, 1},                          // lone carriage return
        {cat({"//", kZhong, "\nx"}), 0, 5, 1},
        {"// abc", 0, 6, 0},
        {"//", 0, 2, 0},
        {"/* a\n b\r\n*/x", 0, 10, 2},
        {cat({"/*", kZhong, "*/"}), 0, 6, 0},          // "*/" right after a CJK character
        {"/* // */", 0, 7, 0},
        {"/* a * / b", 0, 10, 0},                      // unterminated
        {"/*", 0, 2, 0},
    };
    for (const Case& c : cases) {
        int line = 0;
        EXPECT_EQ(getAnnotationText(c.s.c_str(), c.start, line), c.want) << c.s;
        EXPECT_EQ(line, c.lines) << c.s;
    }
}

TEST(XStringReplacechr, ReplacesAsciiBytesOnly) {
    struct Case {
        std::string s;
        int len;
        char from, to;
        std::string want;
    } cases[] = {
        {"a.b.c", -1, '.', '/', "a/b/c"},
        {"a.b.c", 3, '.', '/', "a/b.c"},
        {"a.b", 0, '.', '/', "a.b"},
        {"a.b", 99, '.', '/', "a/b"},
        {cat({kZhong, ".x"}), -1, '.', '/', cat({kZhong, "/x"})},
        {cat({"\xD6", "."}), -1, '.', '/', cat({"\xD6", "/"})},  // an ASCII byte after an invalid one is itself
        {kZhong, -1, '\xB8', 'x', kZhong},                      // bytes 0x80+ are never touched
    };
    for (Case& c : cases) {
        replacechr(&c.s[0], c.len, c.from, c.to);
        EXPECT_EQ(c.s, c.want);
    }
    replacechr(nullptr, 5, 'a', 'b');
}

TEST(XStringRemovechr, RemovesInPlace) {
    struct Case {
        std::string s;
        int len;
        const char* set;  // one byte: removechr; else removechrs
        std::string want;
    } cases[] = {
        {"a b c", -1, " ", "abc"},
        {"a b c", 3, " ", "ab"},
        {"a b c", 0, " ", ""},
        {cat({kZhong, " a"}), -1, " ", cat({kZhong, "a"})},
        {kZhong, -1, "\xB8", kZhong},
        {" a\r\n\tb ", -1, " \r\n\t", "ab"},
        {cat({"a", kZhong, "b"}), -1, "ab\xE4", kZhong},  // bytes 0x80+ of the set are ignored
        {"a b", -1, "", "a b"},
    };
    for (Case& c : cases) {
        char* r = std::strlen(c.set) == 1 ? removechr(&c.s[0], c.len, c.set[0])
                                          : removechrs(&c.s[0], c.len, c.set);
        EXPECT_EQ(r, c.s.c_str());
        EXPECT_STREQ(c.s.c_str(), c.want.c_str());
    }

    char empty[4] = {0, 'x', 'y', 0};
    EXPECT_EQ(removechr(empty, 3, 'x'), nullptr);
    EXPECT_EQ(empty[1], 'x');
    EXPECT_EQ(removechrs(nullptr, 3, "x"), nullptr);
    char keep[] = "a b";
    EXPECT_STREQ(removechrs(keep, -1, nullptr), "a b");
}

TEST(XStringReplaceString, ReplacesSubstrings) {
    struct Case {
        std::string text, from, to, want;
    } cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"a\nb\n", "\n", "\r\n", "a\r\nb\r\n"},
        {"abc", "", "x", "abc"},
        {"abc", "b", "", "ac"},
        {"abc", "abcd", "x", "abc"},
        {cat({kZhong, "a"}), "a", "b", cat({kZhong, "b"})},
        {kZhong, "\xB8\xAD", "x", kZhong},  // no match inside a character
        {cat({"\xD6", "aa"}), "a", "b", cat({"\xD6", "bb"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceString(c.text.c_str(), c.from.c_str(), c.to.c_str(), 0xFFFFFFFF), c.want)
            << c.text;
    EXPECT_EQ(replaceString("a.a.a", ".", "/", 1), "a/a.a");
    EXPECT_EQ(replaceString(nullptr, "a", "b", 0xFFFFFFFF), "");
}

TEST(XStringReplaceString, ReplacesByteWithText) {
    EXPECT_EQ(replaceString("a.b.c", static_cast<unsigned long>(-1), '.', "::"), "a::b::c");
    EXPECT_EQ(replaceString("a.b.c", 3, '.', "::"), "a::b");
    EXPECT_EQ(replaceString("a.b", 0, '.', "::"), "");
    EXPECT_EQ(replaceString("a.b", 10, '.', ""), "ab");
    const std::string zh = cat({kZhong, "."});
    EXPECT_EQ(replaceString(zh.c_str(), zh.size(), '\xB8', "x"), zh);
}

TEST(XStringSplit, SplitsAtByte) {
    struct Case {
        std::string s;
        char c;
        std::vector<std::string> want;
    } cases[] = {
        {"a,,b", ',', {"a", "", "b"}},
        {"", ',', {""}},
        {"a,", ',', {"a", ""}},
        {"\x03" "a\x03", '\x03', {"", "a", ""}},
        {cat({kZhong, ",a"}), ',', {kZhong, "a"}},
        {kZhong, '\xB8', {kZhong}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out;
        EXPECT_EQ(splitstr(c.s.c_str(), c.c, out), static_cast<int>(c.want.size()));
        EXPECT_EQ(out, c.want) << c.s;
    }
    std::vector<std::string> out{"old"};
    EXPECT_EQ(splitstr("x/y", '/', out), 3);
    EXPECT_EQ(splitstr(nullptr, '/', out), 3);
}

TEST(XStringSplit, SplitsAtAnyByteOfSet) {
    struct Case {
        std::string s;
        const char* set;
        std::vector<std::string> want;
    } cases[] = {
        {"a,,b", ",", {"a", "b"}},
        {",a,,b,", ",", {"a", "b", ""}},
        {"Window.start(this, Main);", "(,) \r\n\t;{}", {"Window.start", "this", "Main", ""}},
        {"a b", "", {"a b"}},
        {cat({kZhong, " a"}), " \xB8", {kZhong, "a"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out;
        EXPECT_EQ(splitstr(c.s.c_str(), c.set, out), static_cast<int>(c.want.size()));
        EXPECT_EQ(out, c.want) << c.s;
    }
}

TEST(XStringSplit, SplitsLines) {
    struct Case {
        std::string s;
        std::vector<std::string> want;
    } cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n", {"a", ""}},
        {"\r\r\n", {"", "", ""}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out{"kept"};
        EXPECT_EQ(splitline(c.s.c_str(), out), static_cast<int>(c.want.size()) + 1);
        out.erase(out.begin());
        EXPECT_EQ(out, c.want);
    }
}

TEST(XStringPredicates, IsStringAndHasOtherChar) {
    struct Str {
        const char* s;
        bool want;
    } strs[] = {
        {"\"abc\"", true}, {"'a'", true},     {"''", true},      {"\"a\"b\"", false},
        {"\"a'", false},   {"'", false},      {"abc", false},    {"\"a\\\"", true},
    };
    for (const Str& c : strs) EXPECT_EQ(IsString(c.s), c.want) << c.s;
    EXPECT_FALSE(IsString(nullptr));

    struct Other {
        std::string s;
        const char* set;
        bool want;
    } others[] = {
        {"\r\n, ;\t", "\r\n,;\t ", false},
        {" x ", "\r\n,;\t ", true},
        {"", "abc", false},
        {cat({kZhong, " "}), " ", false},
        {"a", "", true},
        {kZhong, "", false},
    };
    for (const Other& c : others) EXPECT_EQ(hasOtherChar(c.s.c_str(), c.set), c.want) << c.s;
    EXPECT_TRUE(hasOtherChar("a", nullptr));
}

TEST(XStringSearch, FindsAtCharacterStarts) {
    struct Case {
        std::string text;
        std::string pattern;
        size_t n;
        int at;  // -1: not found
    } cases[] = {
        {"abcabc", "cab", size_t(-1), 2},
        {cat({kZhong, "a"}), "a", size_t(-1), 3},
        {cat({kZhong, "a"}), kZhong, size_t(-1), 0},
        {kZhong, "\xB8\xAD", size_t(-1), -1},           // second byte of a character
        {kZhong, "\xAD", size_t(-1), -1},
        {cat({"\xD6", "aa"}), "a", size_t(-1), 1},      // an invalid byte carries no ASCII byte
        {cat({"\xD6\xD0", "a"}), "\xD0", size_t(-1), -1},  // but a high byte after it
        {cat({kGbk, "a"}), "a", size_t(-1), 2},
        {"abcabc", "abc", 3, 0},
        {"xabc", "abc", 3, -1},                         // pattern of n bytes: only position 0
        {"xabc", "abc", 4, 1},
        {"abc", "abcd", 3, -1},
        {"abc", "", size_t(-1), -1},
    };
    for (const Case& c : cases) {
        const char* hit = nstrstr(c.text.c_str(), c.pattern.c_str(), c.n);
        EXPECT_EQ(hit ? hit - c.text.c_str() : -1, c.at) << c.text << " / " << c.pattern;
        if (c.n == size_t(-1)) {
            EXPECT_EQ(xstringmthod::strstr(c.text.c_str(), c.pattern.c_str()), hit);
        }
    }
    const char embedded[] = "ab\0cd";
    EXPECT_EQ(nstrstr(embedded, "cd", 5), nullptr);
    EXPECT_EQ(xstringmthod::strstr(nullptr, "a"), nullptr);
    EXPECT_EQ(xstringmthod::strstr("a", nullptr), nullptr);
}

TEST(XStringSortStr, OrdersByDescendingHash) {
    const std::string a = "a", b = "b", empty;
    EXPECT_TRUE(SortStr(b, a));
    EXPECT_FALSE(SortStr(a, b));
    EXPECT_FALSE(SortStr(a, a));
    EXPECT_TRUE(SortStr(a, empty));
    // Bytes count as unsigned: "\xFF" "a" hashes to 33502, "aaa" to 1677421.
    const std::string high = "\xFF" "a", aaa = "aaa";
    EXPECT_TRUE(SortStr(aaa, high));
    EXPECT_FALSE(SortStr(high, aaa));

    std::vector<std::string> paths{"/p/A.as", "/p/B.as", "/p/A.as", "/p/C.jas"};
    std::sort(paths.begin(), paths.end(), SortStr);
    for (size_t i = 1; i < paths.size(); ++i) EXPECT_FALSE(SortStr(paths[i], paths[i - 1]));
}

TEST(XStringItoa, FormatsDecimal) {
    EXPECT_EQ(__itoa__(0), "0");
    EXPECT_EQ(__itoa__(-42), "-42");
    EXPECT_EQ(__itoa__(INT_MAX), "2147483647");
    EXPECT_EQ(__itoa__(INT_MIN), "-2147483648");
    const std::string first = __itoa__(1);
    const std::string second = __itoa__(2);
    EXPECT_EQ(first, "1");  // no buffer shared between calls
    EXPECT_EQ(second, "2");
}

TEST(XStringAffixes, PrefixesSuffixesAndShortNames) {
    // The pointer form stops at the NUL of a text shorter than the prefix.
    const std::string shortText("fl\0ash", 6);
    EXPECT_FALSE(startsWith(shortText.c_str(), "flash"));
    EXPECT_TRUE(startsWith("flash.display", "flash."));
    EXPECT_TRUE(startsWith(std::string("x"), ""));
    EXPECT_FALSE(startsWith(std::string("fl"), "flash"));
    EXPECT_TRUE(endsWith(std::string("Main.as"), ".as"));
    EXPECT_FALSE(endsWith(std::string("as"), ".as"));
    EXPECT_TRUE(endsWith(std::string("a\0b", 3), std::string("\0b", 2)));
    struct Case {
        const char* name;
        const char* shortName;
    } cases[] = {{"a.b.C", "C"}, {"C", "C"}, {".C", ".C"}, {"a.", ""}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(shortNameOf(c.name), c.shortName) << c.name;
}

TEST(XStringBlanks, TrimsAndTestsAsciiBlanksOnly) {
    const std::string high = cat({"\t ", kZhong, " \r\n"});
    EXPECT_EQ(trimmed(high), kZhong);
    EXPECT_EQ(trimmed(" \t\r\n"), "");
    EXPECT_EQ(trimmed(std::string(" a\0 ", 4)), std::string("a\0", 2));
    EXPECT_TRUE(blankOnly(""));
    EXPECT_TRUE(blankOnly(" \t\r\n"));
    EXPECT_FALSE(blankOnly(kGbk));
    EXPECT_FALSE(blankOnly(std::string(" \0", 2)));
    EXPECT_FALSE(isBlank('\f'));
    EXPECT_TRUE(isWordChar('$') && isWordChar('_') && isWordChar(kZhong[0]));
    EXPECT_FALSE(isWordChar('.') || isWordChar('-'));
    EXPECT_EQ(lowered(cat({"AbC_", kZhong, "\xC4"})), cat({"abc_", kZhong, "\xC4"}));
}
