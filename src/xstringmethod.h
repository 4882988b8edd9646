// Small routines on NUL-terminated byte strings used throughout the compiler.
//
// Bytes 0x80 and above belong to multi-byte characters: they never match an
// ASCII character and never separate pieces. The scanners that step over
// whole characters (getQuotationMarkText, getAnnotationText, replacechr,
// nstrstr) use charLen: a valid UTF-8 sequence is one character of its own
// length; any other byte 0x80 or above takes a byte 0x80 or above after it
// along (a GBK-like pair), never an ASCII byte, so that a Latin-1 letter
// never hides the quote, bracket or line break after it.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace xstringmthod {

// Byte length of the character that starts at s (1 for ASCII and for NUL).
// Never reaches past a NUL.
inline int charLen(const char* s) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
    const unsigned c = u[0];
    if (c < 0x80) return 1;
    int n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;        // no overlong forms
        else if (c == 0xED) hi = 0x9F;   // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        else if (c == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
    }
    if (n && u[1] >= lo && u[1] <= hi) {
        int k = 2;
        while (k < n && (u[k] & 0xC0) == 0x80) ++k;
        if (k == n) return n;
    }
    return u[1] >= 0x80 ? 2 : 1;
}

// Space, tab, line feed or carriage return.
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A byte of a name: an ASCII letter or digit, '_', '$', or a byte of a
// multi-byte character.
inline bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Reads s only as far as prefix goes.
inline bool startsWith(const char* s, const char* prefix) { return strncmp(s, prefix, strlen(prefix)) == 0; }
inline bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
inline bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Whether s holds blanks (isBlank) alone; true for "".
inline bool blankOnly(std::string_view s) {
    for (char c : s)
        if (!isBlank(c)) return false;
    return true;
}

// s without the blanks (isBlank) at both ends.
inline std::string trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// s with the ASCII capitals made small; other bytes unchanged.
inline std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The text after the last '.', or the whole name when it has none or only a
// leading one.
inline std::string shortNameOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(dot + 1);
}

// 0 for null or a non-number; 1 for an integer-like text (also "" and any
// "0x..." text); 2 when it holds a '.'.
int IsAllDigit(const char* s);

// s[i] is an opening quote; returns the index of the closing one, or of the
// NUL. Counts line breaks into line.
int getQuotationMarkText(const char* s, int i, int& line);

// s[i] is the '/' that opens a regular expression literal; returns the index
// of its closing '/', or the negated index of the byte where the scan
// stopped (a line end, the NUL) when the literal does not close on its line.
int regexLiteralClose(const char* s, int i);

// s[i] is the '/' of "//" or "/*"; returns the index of the line end of a
// line comment, of the '/' of "*/" for a block comment, or of the NUL.
int getAnnotationText(const char* s, int i, int& line);

// In place over the first len bytes (-1: the whole string).
void replacechr(char* s, int len, char from, char to);
char* removechr(char* s, int len, char c);
char* removechrs(char* s, int len, const char* set);

// Replaces at most count occurrences (0xFFFFFFFF: all) of from by to.
std::string replaceString(const char* text, const char* from, const char* to,
                          unsigned int count = 0xFFFFFFFFu);
// Copies the first len bytes of text (-1: to the NUL), every byte c replaced by to.
std::string replaceString(const char* text, unsigned long len, char c, const char* to);

// Append pieces to out and return out.size().
int splitstr(const char* s, char c, std::vector<std::string>& out);
int splitstr(const char* s, const char* set, std::vector<std::string>& out);
int splitline(const char* s, std::vector<std::string>& out);

bool IsString(const char* s);
bool hasOtherChar(const char* s, const char* set);
// Characters that are not blanks (space, tab, line feed, carriage return); a
// run of bytes 0x80 and above counts once, a lone one at the end not at all.
int normalChrCount(const char* text);

const char* strstr(const char* text, const char* pattern);
const char* nstrstr(const char* text, const char* pattern, size_t n);

// Value of a hexadecimal text of at most 8 characters, blanks passed over;
// 0 for a longer text or one holding any other character.
unsigned int hex2dec(const char* s);
// Decodes "%XX" (one byte) and "%uXXXX" (a UTF-16 unit written as UTF-8; a
// surrogate pair becomes one character). An escape that is cut short, is not
// hexadecimal or decodes to 0 is copied unchanged.
std::string unescape(const char* s);

}  // namespace xstringmthod

// Sort order for source paths: larger 31-bit BKDR hash first.
bool SortStr(const std::string& a, const std::string& b);

std::string __itoa__(int n);
