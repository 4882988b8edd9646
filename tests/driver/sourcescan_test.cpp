// The quote-aware walk over AS3 source text.
#include <gtest/gtest.h>

#include <string>

#include "sourcescan.h"

namespace {

using namespace sourcescan;

TEST(SourceScan, TellsLiteralsFromCode) {
    struct Case {
        const char* text;
        size_t at;
        Span span;
        size_t end;
    } cases[] = {
        {"s = \"a'b\";", 4, STRING, 9},
        {"s = 'it\\'s';", 4, STRING, 11},
        {"s = \"open\nx = 1;", 4, STRING, 9},  // stops before the line break
        {"s = \"a\\\nb\";", 4, STRING, 10},     // a backslash carries the line break
        {"r = /\"/g;", 4, REGEX, 8},
        {"return /'+/.test(s)", 7, REGEX, 11},
        {"x = a / b; // it's", 6, CODE, 7},       // a division after an operand
        {"x = (a) / 2 / 'q'", 8, CODE, 9},
        {"x = a / / b", 8, CODE, 9},
        {"f(/ x //c", 2, CODE, 3},                // "//" after it: no literal
        {"m = <msg>don't</msg>;", 4, XML, 20},
        {"return <a b='1'/>", 7, XML, 17},
        {"if (a < b) c = 'd';", 6, CODE, 7},
        {"x = 1; // don't", 7, LINE_COMMENT, 15},
        {"/* it's */ x", 0, BLOCK_COMMENT, 10},
        {"/* open", 0, BLOCK_COMMENT, 7},
    };
    for (const Case& c : cases) {
        size_t end = 0;
        long long budget = budgetFor(std::char_traits<char>::length(c.text));
        EXPECT_EQ(spanAt(c.text, c.at, end, budget), c.span) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

}  // namespace
