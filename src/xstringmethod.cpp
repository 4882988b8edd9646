/*
 * Scans, edits, searches, splits and decodes NUL-terminated byte strings; no state is kept between
 * calls. The functions that skip quoted text, comments and regular expression literals take the
 * index of the opening character and return an index in the same text, while the splitters append
 * to the caller's vector and return its total size. Separators and characters to remove are
 * matched as ASCII bytes only. Several scans use charLen to step over a character that starts with
 * a byte of 0x80 or more, so its later bytes are not compared with ASCII characters.
 */
#include "xstringmethod.h"

#include <cstdint>
#include <cstring>

#include "CChineseCode.h"

namespace xstringmthod {

namespace {

inline bool isHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Effective length of a length argument: -1 means up to the NUL; a larger
// length never runs past the NUL either.
inline size_t spanOf(const char* s, int len) {
    if (len == -1) return std::strlen(s);
    // A len below -1 would turn into a huge size_t here; removeIf and replacechr handle such
    // lengths before they call.
    return strnlen(s, static_cast<size_t>(len));
}

// Table of the ASCII bytes of set.
struct AsciiSet {
    bool has[128] = {};
    // Stays false when set holds no ASCII byte; splitstr then skips its scan and yields the text
    // as one piece.
    bool any = false;
    explicit AsciiSet(const char* set) {
        if (!set) return;
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(set); *p; ++p)
            if (*p < 0x80) has[*p] = any = true;
    }
    bool contains(char c) const {
        const unsigned char u = static_cast<unsigned char>(c);
        // The range test must come first, as has[] ends at 127.
        return u < 0x80 && has[u];
    }
};

// Keeps the bytes among the first len that drop() rejects and ends the
// string after them.
template <class Drop>
char* removeIf(char* s, int len, Drop drop) {
    if (!s || !*s) return nullptr;
    // A zero or other negative length empties the string, whereas replacechr leaves it untouched.
    if (len < 1 && len != -1) {
        s[0] = 0;
        return s;
    }
    // Whatever lies behind the first len bytes is lost, not moved up: removing 'b' from "abcabc"
    // with len 4 gives "aca".
    const size_t n = spanOf(s, len);
    size_t w = 0;
    for (size_t r = 0; r < n; ++r)
        if (!drop(s[r])) s[w++] = s[r];
    s[w] = 0;
    return s;
}

}  // namespace

// Returns 0 for rejected text, 1 for accepted text and 2 for accepted text with a '.'. Empty text
// and anything starting with "0x" give 1 unchecked. The test is by byte range, so blanks, signs
// and parentheses pass too: "(1+2)" gives 1.
int IsAllDigit(const char* s) {
    if (!s) return 0;
    if (!*s || (s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))) return 1;
    int result = 1;
    for (const char* p = s; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '.') {
            // No return yet, since a later byte can still reject the text.
            result = 2;
        } else if (c == 'E' && p[1] == 0 && result == 2) {
            return 2;  // "1.5E"
        } else if (c >= 0x80 || c < 29 || c > '9' || c == '$' || c == '&' || c == ',' ||
                   c == '/') {
            return 0;
        }
    }
    return result;
}

// s[i] is the opening quote, and the same byte closes the text. The result is the index of the
// closing quote itself, or of the NUL when there is none; line grows by the line breaks passed.
int getQuotationMarkText(const char* s, int i, int& line) {
    if (!s || !s[i]) return i;
    const char q = s[i];
    int j = i + 1;
    for (;;) {
        const char c = s[j];
        if (c == 0 || c == q) return j;
        if (isHigh(c)) {
            j += charLen(s + j);
            continue;
        }
        // Both bytes are skipped together, so an escaped quote does not close the text and the
        // second backslash of a pair does not escape what follows.
        if (c == '\\' && (s[j + 1] == '\\' || s[j + 1] == q)) {
            j += 2;
            continue;
        }
        // In "\r\n" only the '\n' counts, so the pair adds one line.
        if (c == '\n' || (c == '\r' && s[j + 1] != '\n')) ++line;
        ++j;
    }
}

// Any second character other than '/' is taken as the start of a block comment. A block ends at
// the index of its closing '/', a line comment at its line break.
int getAnnotationText(const char* s, int i, int& line) {
    if (!s || !s[i]) return i;
    if (!s[i + 1]) return i + 1;
    const bool lineComment = s[i + 1] == '/';
    int j = i + 2;
    for (;;) {
        const char c = s[j];
        if (c == 0) return j;
        if (isHigh(c)) {
            j += charLen(s + j);
            continue;
        }
        if (c == '\n' || (c == '\r' && s[j + 1] != '\n')) {
            ++line;
            // The break at j is already counted in line; a caller that resumes on it must not
            // count it again.
            if (lineComment) return j;
        } else if (!lineComment && c == '*' && s[j + 1] == '/') {
            return j + 1;
        }
        ++j;
    }
}

void replacechr(char* s, int len, char from, char to) {
    if (!s || !*s || (len < 1 && len != -1)) return;
    const size_t n = spanOf(s, len);
    for (size_t i = 0; i < n;) {
        if (isHigh(s[i])) {
            i += static_cast<size_t>(charLen(s + i));
        } else {
            if (s[i] == from) s[i] = to;
            ++i;
        }
    }
}

char* removechr(char* s, int len, char c) {
    // Nothing is dropped for a non-ASCII c, but the call still cuts the string at len.
    if (isHigh(c)) return removeIf(s, len, [](char) { return false; });
    return removeIf(s, len, [c](char b) { return b == c; });
}

char* removechrs(char* s, int len, const char* set) {
    const AsciiSet table(set);
    return removeIf(s, len, [&table](char b) { return table.contains(b); });
}

// Replaces at most count matches from left to right. The search resumes behind each match in the
// input, so inserted text is not searched again: "aaa" with "aa" to "b" gives "ba". A null to
// deletes the matches.
std::string replaceString(const char* text, const char* from, const char* to,
                          unsigned int count) {
    std::string out;
    if (!text) return out;
    const size_t fromLen = from ? std::strlen(from) : 0;
    if (fromLen == 0 || count == 0) {
        out.assign(text);
        return out;
    }
    const size_t toLen = to ? std::strlen(to) : 0;
    const char* p = text;
    // This is the strstr of this namespace, not the C library's, so it steps over non-ASCII
    // characters by charLen.
    for (const char* hit; count && (hit = strstr(p, from)); --count) {
        out.append(p, static_cast<size_t>(hit - p));
        out.append(to ? to : "", toLen);
        p = hit + fromLen;
    }
    out.append(p);
    return out;
}

std::string replaceString(const char* text, unsigned long len, char c, const char* to) {
    std::string out;
    if (!text || len == 0) return out;
    // The largest unsigned long stands for the whole text; with a shorter len, the text behind it
    // is left out of the result.
    const size_t n = len == static_cast<unsigned long>(-1)
                         ? std::strlen(text)
                         : strnlen(text, static_cast<size_t>(len));
    if (isHigh(c) || c == 0) {
        out.assign(text, n);
        return out;
    }
    const size_t toLen = to ? std::strlen(to) : 0;
    out.reserve(n);
    const char* p = text;
    const char* end = text + n;
    while (const void* hit = std::memchr(p, c, static_cast<size_t>(end - p))) {
        const char* h = static_cast<const char*>(hit);
        out.append(p, static_cast<size_t>(h - p));
        out.append(to ? to : "", toLen);
        p = h + 1;
    }
    out.append(p, static_cast<size_t>(end - p));
    return out;
}

int splitstr(const char* s, char c, std::vector<std::string>& out) {
    if (!s) return static_cast<int>(out.size());
    // strchr finds the terminator when asked for 0, and the loop would then go on past the end of
    // the text.
    if (c != 0 && !isHigh(c)) {
        for (const char* hit; (hit = std::strchr(s, c)); s = hit + 1)
            out.emplace_back(s, static_cast<size_t>(hit - s));
    }
    out.emplace_back(s);
    return static_cast<int>(out.size());
}

// Unlike the single-character form, this drops empty pieces between separators, but the last piece
// is added even when empty: "a,,b," with "," gives "a", "b" and "".
int splitstr(const char* s, const char* set, std::vector<std::string>& out) {
    if (!s) return static_cast<int>(out.size());
    const AsciiSet table(set);
    const char* start = s;
    const char* p = s;
    if (table.any) {
        for (; *p; ++p) {
            if (!table.contains(*p)) continue;
            if (p > start) out.emplace_back(start, static_cast<size_t>(p - start));
            start = p + 1;
        }
    }
    out.emplace_back(start);
    return static_cast<int>(out.size());
}

// Empty lines are kept, and a final line break leaves an empty last piece: "a\r\nb\n" gives "a",
// "b" and "".
int splitline(const char* s, std::vector<std::string>& out) {
    if (!s) return static_cast<int>(out.size());
    const char* start = s;
    for (const char* p = s; *p; ++p) {
        if (*p != '\n' && *p != '\r') continue;
        out.emplace_back(start, static_cast<size_t>(p - start));
        if (p[0] == '\r' && p[1] == '\n') ++p;
        start = p + 1;
    }
    out.emplace_back(start);
    return static_cast<int>(out.size());
}

bool IsString(const char* s) {
    if (!s || (s[0] != '"' && s[0] != '\'')) return false;
    // The first matching quote must be the last byte. Backslashes have no meaning here, so a
    // string with an escaped quote of its own kind inside gives false.
    const char* close = std::strchr(s + 1, s[0]);
    return close && close[1] == 0;
}

bool hasOtherChar(const char* s, const char* set) {
    if (!s) return false;
    const AsciiSet table(set);
    // Non-ASCII bytes are passed over and never count as other characters.
    for (; *s; ++s)
        if (!isHigh(*s) && !table.contains(*s)) return true;
    return false;
}

// Counts ASCII characters other than blanks, tabs and line breaks one by one, and each unbroken
// run of bytes from 0x80 up as one, however long it is.
int normalChrCount(const char* text) {
    if (!text) return 0;
    const unsigned char* u = reinterpret_cast<const unsigned char*>(text);
    int n = 0;
    while (*u) {
        const unsigned c = *u;
        if (c >= 0x80) {
            if (!u[1]) break;
            ++n;
            while (*u >= 0x80) ++u;
            continue;
        }
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') ++n;
        ++u;
    }
    return n;
}

const char* strstr(const char* text, const char* pattern) {
    if (!text || !pattern) return nullptr;
    return nstrstr(text, pattern, static_cast<size_t>(-1));
}

const char* nstrstr(const char* text, const char* pattern, size_t n) {
    if (!text || !pattern || !*pattern) return nullptr;
    const size_t m = std::strlen(pattern);
    if (m > n) return nullptr;
    // The last start at which a whole match still fits into n bytes: n = 5 and m = 2 give 3. The m
    // > n test above keeps the subtraction from wrapping.
    const size_t last = n - m;
    const char first = pattern[0];
    for (size_t p = 0; p <= last && text[p];) {
        if (text[p] == first) {
            size_t k = 1;
            while (k < m && text[p + k] == pattern[k]) ++k;  // stops at the text's NUL
            if (k == m) return text + p;
        }
        p += isHigh(text[p]) ? static_cast<size_t>(charLen(text + p)) : 1;
    }
    return nullptr;
}

// Invalid text and text of more than 8 bytes give 0, the same as a real zero. Blanks and tabs are
// skipped without moving the scale, so "1 F" gives 31.
unsigned int hex2dec(const char* s) {
    if (!s) return 0;
    const size_t n = std::strlen(s);
    if (n > 8) return 0;
    unsigned int value = 0;
    unsigned int scale = 1;
    for (size_t i = n; i-- > 0;) {
        const char c = s[i];
        unsigned int digit;
        if (c == ' ' || c == '\t') continue;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned int>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned int>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned int>(c - 'A' + 10);
        else
            return 0;
        value += digit * scale;
        scale <<= 4;
    }
    return value;
}

namespace {

inline bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value of n hexadecimal digits at s, or -1.
long hexAt(const char* s, size_t n) {
    // Holds at most four digits and the NUL that hex2dec needs, so n must not exceed 4.
    char digits[5] = {};
    for (size_t i = 0; i < n; ++i) {
        // hex2dec would let blanks through, so each digit is checked here first.
        if (!isHexDigit(s[i])) return -1;  // also stops at the NUL
        digits[i] = s[i];
    }
    return static_cast<long>(hex2dec(digits));
}

}  // namespace

// Decodes "%XX" to a raw byte and "%uXXXX" to UTF-8 in a single pass; decoded output is not
// decoded again, so "%2541" becomes "%41".
std::string unescape(const char* s) {
    std::string out;
    if (!s) return out;
    while (*s) {
        if (*s != '%') {
            out += *s++;
            continue;
        }
        if (s[1] == 'u') {
            long unit = hexAt(s + 2, 4);
            if (unit > 0) {
                unsigned int codePoint = static_cast<unsigned int>(unit) & 0xFFFFu;
                size_t used = 6;
                if (codePoint >= 0xD800 && codePoint <= 0xDBFF && s[6] == '%' && s[7] == 'u') {
                    const long low = hexAt(s + 8, 4);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        // Joins a surrogate pair: "%uD83D%uDE00" gives 0x10000 + 0xF400 + 0x200 =
                        // 0x1F600, and both six-byte escapes are consumed.
                        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (static_cast<unsigned int>(low) - 0xDC00);
                        used = 12;
                    }
                }
                char bytes[8];
                const char* end = CChineseCode::UnicodeToUTF8(codePoint, bytes);
                out.append(bytes, static_cast<size_t>(end - bytes));
                s += used;
                continue;
            }
        }
        const long byte = hexAt(s + 1, 2);
        if (byte > 0) {
            out += static_cast<char>(byte);
            s += 3;
            continue;
        }
        // Not an escape, or a zero byte: the '%' stays, so that a folder
        // name holding a '%' is never cut short there.
        out += *s++;
    }
    return out;
}

}  // namespace xstringmthod

namespace {

uint32_t pathHash(const std::string& s) {
    uint32_t h = 0;
    // The unsigned arithmetic wraps on long strings, which is well defined: "ab" gives 97 * 131 +
    // 98 = 12805.
    for (unsigned char c : s) h = h * 131u + c;
    return h & 0x7FFFFFFFu;
}

}  // namespace

// Orders by descending hash, not by alphabet: "b" (98) comes before "a" (97). Different strings
// with equal hashes count as equivalent, so this comparison does not settle their order.
bool SortStr(const std::string& a, const std::string& b) { return pathHash(a) > pathHash(b); }

std::string __itoa__(int n) { return std::to_string(n); }

// s[i] is the opening '/'. Returns the index of the closing '/', or the negated index where the
// scan gave up; k is at least 1 for a valid i, so the sign alone tells the two apart.
int xstringmthod::regexLiteralClose(const char* s, int i) {
    bool inClass = false;
    for (int k = i + 1;; ++k) {
        const char c = s[k];
        if (!c || c == '\n' || c == '\r') return -k;  // a literal holds one line
        if (c == '\\') {
            // Checked before the skip below, which would otherwise step over the NUL.
            if (!s[k + 1] || s[k + 1] == '\n') return -k;
            ++k;
        } else if (inClass) {
            if (c == ']') inClass = false;
        } else if (c == '[') {
            // Inside a class a '/' does not close the literal: "/[/]/" closes at index 4, not 2.
            inClass = true;
        } else if (c == '/') {
            return k;
        }
    }
}
