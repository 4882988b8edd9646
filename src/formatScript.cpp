// Output formatter: compaction, brace joining and re-indentation of the
// translated JavaScript of one file.
#include "formatScript.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "sourcescan.h"
#include "xstringmethod.h"

namespace {

using xstringmthod::isBlank;
using xstringmthod::isWordChar;

// The characters that formatLine treats other than by copying them.
bool needsRule(char c) {
    return isBlank(c) || c == '+' || c == '-' || c == '=' || c == '"' || c == '\'' || c == '/';
}

// Each line helper reads a view that a NUL ends (s.data()[s.size()]), as
// the scanners below it stop at the NUL.

// One past a regular-expression literal at s[i], or 0.
size_t regexEnd(std::string_view s, size_t i) { return sourcescan::regexEnd(s.data(), i); }

// Index of the closing quote of the quoted text at i (or of the line end).
size_t quoteEnd(std::string_view s, size_t i) {
    int line = 0;
    return static_cast<size_t>(xstringmthod::getQuotationMarkText(s.data(), static_cast<int>(i), line));
}

enum Piece { CODE, SKIPPED, LINE_COMMENT };

// Walks one line: f(i, CODE) for each character of code, f(i, SKIPPED) once
// for each quoted text, regular expression or block comment (at its first
// character), f(i, LINE_COMMENT) at a "//", which ends the walk; so does f
// returning false. inBlock: the line starts inside a block comment; on
// return, whether it ends inside one.
template <class F>
void walkLine(std::string_view s, bool& inBlock, F&& f) {
    size_t i = 0;
    if (inBlock) {
        const size_t e = s.find("*/");
        if (e == std::string::npos) return;
        inBlock = false;
        if (!f(0, SKIPPED)) return;
        i = e + 2;
    }
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            if (!f(i, SKIPPED)) return;
            i = quoteEnd(s, i);
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            f(i, LINE_COMMENT);
            return;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t e = s.find("*/", i + 2);
            if (e == std::string::npos) inBlock = true;
            if (!f(i, SKIPPED) || inBlock) return;
            i = e + 1;
            continue;
        }
        if (c == '/') {
            if (size_t e = regexEnd(s, i)) {
                if (!f(i, SKIPPED)) return;
                i = e - 1;
                continue;
            }
        }
        if (!f(i, CODE)) return;
    }
}

// Index of the last character of the line that is code (not in a quoted
// text, a regular expression or a comment); npos when there is none.
size_t lastCodeChar(std::string_view s, bool inBlock) {
    size_t last = std::string::npos;
    walkLine(s, inBlock, [&](size_t i, Piece p) {
        if (p != CODE)
            last = std::string::npos;
        else if (!isBlank(s[i]))
            last = i;
        return true;
    });
    return inBlock ? std::string::npos : last;
}

// True when the line ends in a comment; inBlock as for walkLine.
bool endsInComment(std::string_view s, bool& inBlock) {
    // Without a '/' no comment starts.
    if (!inBlock && s.find('/') == std::string_view::npos) return false;
    bool line = false;
    walkLine(s, inBlock, [&](size_t, Piece p) {
        line = p == LINE_COMMENT;
        return true;
    });
    return line || inBlock;
}

int braceCount(std::string_view s, bool& inBlock) {
    int n = 0;
    // A line without quotes, slashes or an open comment is code throughout.
    if (!inBlock) {
        size_t i = 0;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '"' || c == '\'' || c == '/') break;
            n += c == '{' ? 1 : c == '}' ? -1 : 0;
        }
        if (i == s.size()) return n;
        n = 0;
    }
    walkLine(s, inBlock, [&](size_t i, Piece p) {
        if (p == CODE) n += s[i] == '{' ? 1 : s[i] == '}' ? -1 : 0;
        return true;
    });
    return n;
}

int ifEnds(std::string_view s, bool inBlock) {
    std::string word;
    int parens = 0, braces = 0, result = 0;
    walkLine(s, inBlock, [&](size_t i, Piece p) {
        if (p != CODE) return p == SKIPPED;
        const char c = s[i];
        if (c == '(' || c == ')') {
            parens += c == '(' ? 1 : -1;
            word.clear();
        } else if (c == '{' || c == '}') {
            braces += c == '{' ? 1 : -1;
            word.clear();
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            word.clear();
        } else if (parens == 0 && braces == 0) {
            if (c == ';' || (c == ' ' && word == "return")) {
                result = 1;
                return false;
            }
            if (c == ' ')
                word.clear();
            else
                word += c;
        }
        return true;
    });
    return result;
}

// One compacted line; inBlock as for walkLine. Comments are copied as they
// stand, and a blank between '*' and '/' stays, so that no comment opens or
// closes where the text had none.
void formatLine(std::string_view line, bool& inBlock, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size()) return;
    if (inBlock) {
        const size_t e = line.find("*/", i);
        const size_t stop = e == std::string::npos ? line.size() : e + 2;
        out.append(line, i, stop - i);
        i = stop;
        inBlock = e == std::string::npos;
    }
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (isBlank(c)) {
            size_t next = i;
            while (next + 1 < line.size() && isBlank(line[next + 1])) ++next;
            const char after = next + 1 < line.size() ? line[next + 1] : '\0';
            // "a - -b" and "a + ++b" keep a blank between the signs.
            if (!out.empty() && (out.back() == '+' || out.back() == '-') && after == out.back()) {
                out += ' ';
                i = next;
                continue;
            }
            // A run of blanks is one blank: the rest would be dropped.
            i = next;
            if (out.empty() || (std::strchr(" ,;+-*={}():", out.back()) && !(out.back() == '*' && after == '/')))
                continue;
            out += ' ';
            continue;
        }
        if (c == '+' || c == '-' || c == '=') {
            if (!out.empty() && out.back() == ' ' && !(c != '=' && out.size() >= 2 && out[out.size() - 2] == c))
                out.pop_back();
            out += c;
            if (i + 1 < line.size() && line[i + 1] == ' ') {
                const char after = i + 2 < line.size() ? line[i + 2] : '\0';
                if (!(c != '=' && after == c)) ++i;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t e = quoteEnd(line, i);
            if (e >= line.size()) e = line.size() - 1;
            out.append(line, i, e - i + 1);
            i = e;
            continue;
        }
        if (c == '/' && i + 1 < line.size() && (line[i + 1] == '/' || line[i + 1] == '*')) {
            const size_t e = line[i + 1] == '/' ? std::string::npos : line.find("*/", i + 2);
            const size_t stop = e == std::string::npos ? line.size() : e + 2;
            out.append(line, i, stop - i);
            inBlock = line[i + 1] == '*' && e == std::string::npos;
            i = stop - 1;
            continue;
        }
        if (c == '/') {
            if (size_t e = regexEnd(line, i)) {
                out.append(line, i, e - i);
                i = e - 1;
                continue;
            }
        }
        // A run of characters that need no rule goes over at once.
        size_t j = i + 1;
        while (j < line.size() && !needsRule(line[j])) ++j;
        out.append(line.data() + i, j - i);
        i = j - 1;
    }
    while (!out.empty() && isBlank(out.back())) out.pop_back();
    if (!out.empty()) out += '\n';
}

// f(piece) for each piece of s between line ends, the one after the last
// too; s ends at its first NUL. Each piece is ended by a NUL in place of its
// line end while f runs, and for good unless restore is set.
template <class F>
void forEachLine(std::string& s, bool restore, F&& f) {
    char* p = &s[0];
    for (char* hit; (hit = std::strchr(p, '\n')); p = hit + 1) {
        *hit = '\0';
        f(std::string_view(p, static_cast<size_t>(hit - p)));
        if (restore) *hit = '\n';
    }
    f(std::string_view(p));
}

}  // namespace

// The guard matters because formatScript passes a depth that goes negative when a text closes more
// braces than it opens; cast to size_t, that would ask for a huge string.
std::string _nChar_(int n, char c) { return n < 1 ? std::string() : std::string(static_cast<size_t>(n), c); }

std::string _formatOneLine_(std::string line) {
    bool inBlock = false;
    std::string out;
    formatLine(line, inBlock, out);
    return out;
}

int getLineBraceCount(std::string& line) {
    bool inBlock = false;
    return braceCount(line, inBlock);
}

bool endIsAnnotationText(std::string& line) {
    bool inBlock = false;
    return endsInComment(line, inBlock) && !inBlock;
}

int checkIfEnd(std::string& line) { return ifEnds(line, false); }

namespace {

// Compaction; blank lines vanish.
std::string compactLines(std::string& text) {
    std::string scratch;
    std::string compact;
    compact.reserve(text.size());
    bool inBlock = false;
    forEachLine(text, true, [&](std::string_view line) {
        formatLine(line, inBlock, scratch);
        compact += scratch;
    });
    return compact;
}

// A lone brace joins the line before it.
// Lines inside a block comment are left as they are.
std::string joinLoneBraces(std::string& compact) {
    std::string joined;
    joined.reserve(compact.size());
    bool inBlock = false;
    bool first = true;
    std::string_view cur;
    forEachLine(compact, false, [&](std::string_view next) {
        if (first) {
            first = false;
            cur = next;
            return;
        }
        const bool startsInBlock = inBlock;
        const bool commentEnds = endsInComment(cur, inBlock);
        char joins = 0;
        if (next == "{" && !commentEnds) {
            joins = '{';
        } else if (next == "}" && !cur.empty() && cur.back() == '{' &&
                   lastCodeChar(cur, startsInBlock) == cur.size() - 1) {
            joins = '}';
        }
        if (joins) next = std::string_view();
        if (!cur.empty() || joins) {
            joined += cur;
            if (joins) joined += joins;
            joined += '\n';
        }
        cur = next;
    });
    if (!cur.empty()) {
        joined += cur;
        joined += '\n';
    }
    return joined;
}

// Indentation by brace depth, and the blank lines after closing braces.
// A line is written once the one after it is known: the body of an "if"
// without braces goes one tab deeper. Lines end in eol.
std::string indentLines(std::string& joined, std::string_view eol) {
    std::string scratch;
    std::string out;
    out.reserve(joined.size() * 2);
    bool inBlock = false;
    int indent = 0;
    int switchDepth = -1;
    bool deeper = false;  // the line after the pending one takes one more tab
    std::string tabbed;   // a line with a tab put before it
    const auto writeLine = [&](std::string_view orig, std::string_view after) {
        if (orig.empty()) return;
        std::string_view work = orig;
        const int depth = indent;
        const bool startsInBlock = inBlock;
        if (!startsInBlock && work.size() >= 7 && work.compare(0, 6, "switch") == 0) {
            switchDepth = depth;
        } else if (switchDepth >= 0 && switchDepth >= depth) {
            // Back at the switch's own depth: its body has ended.
            switchDepth = -1;
        } else if (switchDepth >= 0) {
            if (work.find("case") == std::string_view::npos && work.find("default") == std::string_view::npos) {
                scratch.assign(1, '\t');
                scratch += work;
                work = scratch;
            }
        }
        const int n = braceCount(work, inBlock);
        const size_t at = out.size();
        if (n > 0) {
            out.append(static_cast<size_t>(depth), '\t');
            indent = std::max(0, n + depth);
        } else if (n < 0) {
            indent = std::max(0, n + depth);
            out.append(static_cast<size_t>(orig[0] == '}' ? indent : depth), '\t');
        } else {
            if (!startsInBlock && orig.size() >= 3 && orig.compare(0, 2, "if") == 0 && !isWordChar(orig[2]) &&
                !after.empty() && after[0] != '{' && ifEnds(orig, false) == 0)
                deeper = true;
            out.append(static_cast<size_t>(depth), '\t');
        }
        out += work;
        const bool longLine = out.size() - at >= 2;
        const char c0 = out[at], c1 = longLine ? out[at + 1] : '\0';
        out += eol;
        if (startsInBlock)
            return;
        else if (c0 == '}')
            out.append(eol).append(eol);
        else if (longLine && c0 == '\t' && c1 == '}')
            out += eol;
    };
    std::string_view pending;
    forEachLine(joined, false, [&](std::string_view line) {
        // pending stays valid: a tabbed line is the latest only until the
        // next one is read.
        writeLine(pending, line);
        if (deeper && !line.empty()) {
            tabbed.assign(1, '\t');
            tabbed += line;
            line = tabbed;
        }
        deeper = false;
        pending = line;
    });
    writeLine(pending, std::string_view());
    return out;
}

}  // namespace

// Each stage reads the text of the one before line by line, in place.
std::string formatScript(std::string& text, std::string_view eol) {
    std::string compact = compactLines(text);
    std::string joined = joinLoneBraces(compact);
    return indentLines(joined, eol);
}
