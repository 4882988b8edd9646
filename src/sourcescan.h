// Where AS3 source text is code: quoted text, regular-expression literals,
// XML literals and comments are told apart, so that a quote inside a regular
// expression or XML text is not taken for the start of a string.
//
// The Flash project rewriter (FlashToOskel.cpp) keeps its own scanner, as its
// rules differ: there a string runs over line breaks to its closing quote;
// whether a '/' or '<' starts a literal follows the last byte of code seen on
// the walk (any but ) ] " ' . and bytes 0x80 and above, or one of the words
// return typeof case in throw void delete instanceof; not of new else do);
// a regular expression followed by "//" or "/*" still counts, its flags are
// [A-Za-z0-9_$]; and every '<' gets a budget of its own.
#pragma once

#include <cstddef>

namespace sourcescan {

enum Span { CODE, STRING, REGEX, XML, LINE_COMMENT, BLOCK_COMMENT };

// The kind of text that starts at s[i] (s NUL-terminated) and, in end, the
// index one past it (i + 1 for a character of code). A string ends at its
// closing quote or before its line break, a line comment before its line
// break, a block comment after its "*/" or at the NUL. A '/' or '<' starts a
// literal only where an operand can stand, as the code just before i shows.
// A failed XML scan spends its length from budget (the walk stays linear);
// once budget is spent no '<' starts a literal.
Span spanAt(const char* s, size_t i, size_t& end, long long& budget);

// s[i] is a quote: the index of the closing quote, or, when the literal is
// not closed on its line, of the line break or NUL where it stops (closed is
// then false). A backslash takes the next character along, a line break too.
size_t stringEnd(const char* s, size_t i, bool& closed);

// True when the code just before s[i] leaves an operand to come.
bool operandStarts(const char* s, size_t i);

// s[i] is '/': one past the regular-expression literal (flags included) that
// starts there where an operand can stand, or 0. A literal holds one line,
// and one followed by "//" or "/*" is none.
size_t regexEnd(const char* s, size_t i);

// A budget for walking a text of n bytes.
inline long long budgetFor(size_t n) { return 65536 + 16LL * static_cast<long long>(n); }

}  // namespace sourcescan
