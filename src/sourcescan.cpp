/*
 * Tells code from strings, comments, regular expressions and XML in AS3 text, one span at a time.
 * A caller walks the text by calling spanAt at an index and going on from the end it returns,
 * passing the same budget along. For '/' and '<' the code before the character decides, through
 * operandStarts, between an operator and a literal.
 */
#include "sourcescan.h"

#include <cstring>

#include "TokenXml.h"
#include "xstringmethod.h"

namespace sourcescan {

namespace {

using xstringmthod::isBlank;
using xstringmthod::isWordChar;

}  // namespace

bool operandStarts(const char* s, size_t i) {
    size_t j = i;
    while (j > 0 && isBlank(s[j - 1])) --j;
    if (j == 0) return true;
    const char p = s[j - 1];
    if (std::strchr("(,=:[!&|?{};+-*%<>~^", p)) return true;
    if (!isWordChar(p)) return false;
    // Takes the whole word before s[i]: in "return /x/" it is "return", so a literal may start,
    // while in "a / b" it is "a" and the '/' divides.
    size_t b = j;
    while (b > 0 && isWordChar(s[b - 1])) --b;
    static const char* const words[] = {"return", "typeof", "case", "in", "of", "void", "delete",
                                        "new", "throw", "else", "do", "instanceof"};
    for (const char* w : words)
        if (std::strlen(w) == j - b && std::strncmp(s + b, w, j - b) == 0) return true;
    return false;
}

size_t regexEnd(const char* s, size_t i) {
    if (s[i + 1] == '/' || s[i + 1] == '*' || !operandStarts(s, i)) return 0;
    // For "=/ab/g;" and i = 1 the closing '/' is at 4, the flag at 5, and the result is 6.
    const int close = xstringmthod::regexLiteralClose(s, static_cast<int>(i));
    if (close < 0) return 0;
    // "//" or "/*" there is a comment: the '/' was a division.
    size_t j = static_cast<size_t>(close) + 1;
    if (s[j] == '/' || s[j] == '*') return 0;
    while ((s[j] >= 'a' && s[j] <= 'z') || (s[j] >= 'A' && s[j] <= 'Z')) ++j;
    return j;
}

size_t stringEnd(const char* s, size_t i, bool& closed) {
    const char q = s[i];
    size_t k = i + 1;
    for (;;) {
        const char c = s[k];
        if (c == q || !c || c == '\n') break;
        // A backslash right before the NUL counts alone, so k does not step over the end of the
        // text.
        k += c == '\\' && s[k + 1] ? 2 : 1;
    }
    closed = s[k] == q;
    return k;
}

Span spanAt(const char* s, size_t i, size_t& end, long long& budget) {
    const char c = s[i];
    end = i + 1;
    if (c == '"' || c == '\'') {
        bool closed = false;
        end = stringEnd(s, i, closed);
        if (closed) ++end;
        return STRING;
    }
    if (c == '/' && (s[i + 1] == '/' || s[i + 1] == '*')) {
        int line = 0;
        const size_t e = static_cast<size_t>(xstringmthod::getAnnotationText(s, static_cast<int>(i), line));
        // At the NUL end stays on it, so a walk over an unclosed block comment stops at the end of
        // the text.
        end = s[i + 1] == '/' || !s[e] ? e : e + 1;
        return s[i + 1] == '/' ? LINE_COMMENT : BLOCK_COMMENT;
    }
    if (c == '/') {
        if (const size_t e = regexEnd(s, i)) {
            end = e;
            return REGEX;
        }
    } else if (c == '<' && budget > 0 && operandStarts(s, i)) {
        // When no literal is found, the '<' falls through and counts as one character of code.
        if (const char* e = xmlLiteralEnd(s + i, budget)) {
            end = static_cast<size_t>(e - s);
            return XML;
        }
    }
    return CODE;
}

}  // namespace sourcescan
