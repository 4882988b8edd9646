/*
 * Finds where an XML literal in script source ends, and rewrites such a literal as pieces of
 * JavaScript string. The scanning side moves a pointer over one node at a time through readNode
 * and builds nothing; xmlLiteralEnd calls it until the element depth is back at zero. The writing
 * side, XmlReader, walks the text by itself with its own depth count and gathers escaped output in
 * one segment. With a token group, each {expression} cuts that segment, so the group receives
 * string, plus, parenthesised expression, plus, string; without one, braces are plain text.
 */
#include "TokenXml.h"

#include <climits>
#include <cstring>

#include "Token.h"
#include "TokenParent.h"
#include "xstringmethod.h"

namespace {

// A name may not start with one of these, nor hold one of the second set.
const char kNameStartExcl[] = "~!@#%^&*()+~1234567890-={}[]|\\;'\"<>/?";
// The slash is left out on purpose: in <br/> the name loop runs over it and stops at '>', where
// the empty element is recognised.
const char kNameExcl[] = "~!@#%^*()=?.,;";

// strchr also finds the terminating zero, so without the test on c the end of the text would count
// as a member of the set.
bool inSet(const char* set, char c) { return c && strchr(set, c); }
using xstringmthod::isBlank;
using xstringmthod::startsWith;

// p at '{': the character after the matching '}', or null.
const char* skipBraces(const char* p, const char*& stop) {
    int n = 0;
    for (;; ++p) {
        if (!*p) {
            // The end of the text is reported as the place reached, which is what xmlLiteralEnd
            // charges to its budget.
            stop = p;
            return nullptr;
        }
        if (*p == '{') {
            ++n;
        } else if (*p == '}' && --n == 0) {
            return p + 1;
        }
    }
}

// p at a quote: the character after the closing one, or null.
const char* skipQuoted(const char* p, const char*& stop) {
    // The scanner only looks ahead, so the line count goes to a throwaway variable.
    int scratch = 0;
    int k = xstringmthod::getQuotationMarkText(p, 0, scratch);
    if (!p[k]) {
        stop = p + k;
        return nullptr;
    }
    return p + k + 1;
}

// One node from p; stop tells how far a failed read looked.
const char* readNode(const char* p, int& depth, const char*& stop) {
    const char* q = p;
    bool text = false;
    for (;;) {
        const char c = *q;
        if (!c || c == '>') {
            stop = q;
            return nullptr;
        }
        // Whatever stands before the first '<' decides the kind of node: blanks alone are passed
        // over, anything else makes a text node.
        if (c == '<') break;
        if (c == '{') {
            q = skipBraces(q, stop);
            if (!q) return nullptr;
            text = true;
            continue;
        }
        if (!isBlank(c)) text = true;
        ++q;
    }
    // Depth is unchanged and the result points at the '<' itself, so the next call reads that tag.
    if (text) return q;  // a text node ends at the next tag

    if (q[1] == '!' || q[1] == '?') {
        // comment, CDATA section or processing instruction inside an element
        const char* close = startsWith(q, "<!--")        ? "-->"
                            : startsWith(q, "<![CDATA[") ? "]]>"
                            : q[1] == '?'                ? "?>"
                                                         : nullptr;
        // At depth 0 there is no open element around the markup, so it cannot begin a literal.
        // Other "<!" forms have no known closing mark here and fail too.
        if (!close || depth == 0) {
            stop = q;
            return nullptr;
        }
        const char* e = strstr(q + 2, close);
        if (!e) {
            stop = q + strlen(q);
            return nullptr;
        }
        return e + strlen(close);
    }

    if (q[1] == '/') {
        const char* r = q + 2;
        while (isBlank(*r)) ++r;
        // '>' is in the excluded set, so "</>" fails here; xmlLiteralEnd has to look for it before
        // it calls this function.
        if (!*r || inSet(kNameStartExcl, *r)) {
            stop = r;
            return nullptr;
        }
        for (; *r != '>'; ++r) {
            if (!*r || *r == '<' || inSet(kNameExcl, *r)) {
                stop = r;
                return nullptr;
            }
        }
        // Only nesting is counted; the name is not compared with that of the opening tag. Depth
        // changes just before a successful return, so a failed read leaves it as it was.
        --depth;
        return r + 1;
    }

    const char* r = q + 1;
    // A blank straight after '<' is refused, which keeps a comparison such as a < b from being
    // read as a tag.
    if (!*r || isBlank(*r) || inSet(kNameStartExcl, *r)) {
        stop = r;
        return nullptr;
    }
    for (; *r && !isBlank(*r) && *r != '>'; ++r) {
        if (*r == '<' || inSet(kNameExcl, *r)) {
            stop = r;
            return nullptr;
        }
    }
    // Quoted values and brace groups are skipped whole, so a '>' inside them does not end the tag.
    while (*r != '>') {  // attributes
        const char c = *r;
        if (!c || c == '<') {
            stop = r;
            return nullptr;
        }
        if (c == '"' || c == '\'') {
            r = skipQuoted(r, stop);
        } else if (c == '{') {
            r = skipBraces(r, stop);
        } else {
            ++r;
            continue;
        }
        if (!r) return nullptr;
    }
    // r is at '>', so the character before it tells <a/> (depth kept) from <a> (depth plus one).
    if (r[-1] != '/') ++depth;  // not an empty element
    return r + 1;
}

// s at '{': the index of the matching '}' (strings and comments passed
// over), or -1.
int matchBrace(const char* s, int i) {
    int n = 0;
    int scratch = 0;
    for (int j = i;; ++j) {
        const char c = s[j];
        if (!c) return -1;
        if (c == '"' || c == '\'') {
            // j lands on the closing quote and the loop's ++j steps past it; a brace inside the
            // string is therefore never counted.
            j = xstringmthod::getQuotationMarkText(s, j, scratch);
            if (!s[j]) return -1;
        } else if (c == '/' && (s[j + 1] == '/' || s[j + 1] == '*')) {
            j = xstringmthod::getAnnotationText(s, j, scratch);
            if (!s[j]) return -1;
        } else if (c == '{') {
            ++n;
        } else if (c == '}' && --n == 0) {
            return j;
        }
    }
}

void countLines(const char* from, const char* to, int& line) {
    for (const char* p = from; p < to; ++p)
        if (*p == '\n') ++line;
}

// Writes one XML literal as the content of JavaScript string literals.
// Layout between tags is dropped, text keeps its inner blanks, and every
// character that a JavaScript string cannot hold as it is gets escaped.
class XmlReader {
public:
    // line is held by reference and moves on while reading, so callers save it to undo a failure.
    // segLine_ copies its starting value. base is the source position of s, added to offsets when
    // tokens are made.
    XmlReader(const char* s, int& line, int base, Token* group)
        : s_(s), line_(line), base_(base), group_(group), segLine_(line) {}

    // True when the literal was read; i_ is then its length.
    bool read() {
        for (;;) {
            // Depth is also 0 before the first tag, hence the test on i_. For <a/> it goes 0, 1, 0
            // and the read ends with length 4.
            if (i_ > 0 && depth_ == 0) return true;
            const char c = s_[i_];
            if (!c) return true;  // unterminated: ends with the text
            if (isBlank(c)) {
                if (c == '\n') ++line_;
                if (inTag_) {
                    // Inside a tag any run of blanks, line breaks included, shrinks to one space,
                    // and none is written right after '<'.
                    if (!tagSpace_) seg_ += ' ';
                    tagSpace_ = true;
                } else {
                    // Held back until it is known whether more text follows or a tag ends the run.
                    pendingWs_ += c;
                }
                ++i_;
                continue;
            }
            if (inTag_ && (c == '"' || c == '\'')) {
                quoted(c);
                continue;
            }
            if (c == '<') {
                // markup() leaves i_ alone when it returns false, so the same '<' can still be
                // tried as a closing or an opening tag.
                if (markup()) continue;
                if (s_[i_ + 1] == '/') {
                    if (!closingTag()) return false;
                    continue;
                }
                endRun();
                seg_ += '<';
                // Counted at the '<', unlike in readNode, so "/>" below has to take it back.
                ++depth_;
                inTag_ = true;
                tagSpace_ = true;
                lastTagChar_ = '<';
                ++i_;
                continue;
            }
            if (inTag_ && c == '/' && s_[i_ + 1] == '>') {
                seg_ += "/>";
                --depth_;
                inTag_ = false;
                i_ += 2;
                continue;
            }
            if (inTag_ && c == '>') {
                seg_ += '>';
                inTag_ = false;
                ++i_;
                continue;
            }
            if (c == '{' && group_) {
                if (!expression()) return false;
                continue;
            }
            if (inTag_) {
                escape(c);
                tagSpace_ = false;
                lastTagChar_ = c;
            } else {
                textChar(c);
            }
            ++i_;
        }
    }

    int length() const { return i_; }
    const std::string& segment() const { return seg_; }
    bool first() const { return first_; }
    int segmentLine() const { return segLine_; }

private:
    const char* s_;
    int& line_;
    int base_;
    Token* group_;
    int i_ = 0;
    int depth_ = 0;
    bool inTag_ = false;
    bool tagSpace_ = false;
    // Last character in the tag that is not a blank; '=' means that an attribute value is due,
    // even in b= {x}.
    char lastTagChar_ = 0;
    bool runHasContent_ = false;
    std::string pendingWs_;
    std::string seg_;
    int segLine_;  // the line where the current piece started
    bool first_ = true;

    void escape(char c) {
        switch (c) {
            case '\\':
                seg_ += "\\\\";
                break;
            case '"':
                seg_ += "\\\"";
                break;
            case '\n':
                seg_ += "\\n";
                break;
            case '\t':
                seg_ += "\\t";
                break;
            // Dropped, so a CR LF pair comes out as a single \n.
            case '\r':
                break;
            default:
                seg_ += c;
        }
    }

    // Blanks inside a text run stay; those before and after it go.
    void textChar(char c) {
        // In <a> x  y </a> the first blank is discarded because the run has no content yet, the
        // two inner ones are written before y, and endRun drops the last: <a>x  y</a>.
        flushRun();
        escape(c);
        runHasContent_ = true;
    }
    void flushRun() {
        if (runHasContent_)
            for (char w : pendingWs_) escape(w);
        pendingWs_.clear();
    }
    void endRun() {
        pendingWs_.clear();
        runHasContent_ = false;
    }

    void quoted(char q) {
        const int k = xstringmthod::getQuotationMarkText(s_, i_, line_);
        // The output sits inside a double-quoted JavaScript string, so a double quote needs a
        // backslash and a single one does not.
        const char* mark = q == '"' ? "\\\"" : "'";
        seg_ += mark;
        for (int j = i_ + 1; j < k; ++j) escape(s_[j]);
        tagSpace_ = false;
        lastTagChar_ = q;
        if (!s_[k]) {
            // No closing quote: i_ rests on the terminating zero, and read() then ends there.
            i_ = k;
            return;
        }
        seg_ += mark;
        i_ = k + 1;
    }

    // Comments, CDATA sections, declarations and processing instructions.
    bool markup() {
        const char* at = s_ + i_;
        if (startsWith(at, "<!--")) {
            const char* e = strstr(at + 4, "-->");
            if (!e) return false;
            // A comment writes nothing, but its line breaks still count. The run is not ended, so
            // text on both sides of it remains one run.
            countLines(at, e, line_);
            i_ = static_cast<int>(e + 3 - s_);
            return true;
        }
        if (startsWith(at, "<![CDATA[")) {
            const char* e = strstr(at + 9, "]]>");
            if (!e) return false;
            if (!inTag_) {
                // The section counts as text: blanks between earlier text and it are kept, and so
                // are those between it and later text.
                flushRun();
                runHasContent_ = true;
            }
            countLines(at, e, line_);
            seg_ += stringToText(std::string(at, e + 3 - at).c_str());
            i_ = static_cast<int>(e + 3 - s_);
            return true;
        }
        if (at[1] == '!' || at[1] == '?') {
            const char* e = strchr(at, '>');
            if (!e) return false;
            endRun();
            for (const char* p = at; p <= e; ++p) {
                if (*p == '\n') ++line_;
                escape(*p);
            }
            i_ = static_cast<int>(e + 1 - s_);
            return true;
        }
        return false;
    }

    bool closingTag() {
        endRun();
        int j = i_ + 2;
        while (s_[j] && s_[j] != '>') ++j;
        if (!s_[j]) return false;
        --depth_;
        seg_ += "</";
        for (int k = i_ + 2; k < j; ++k) {
            if (s_[k] == '\n') ++line_;
            // "</ a >" is written as "</a>".
            if (!isBlank(s_[k])) escape(s_[k]);
        }
        seg_ += '>';
        inTag_ = false;
        i_ = j + 1;
        return true;
    }

    void pushRaw(std::string&& v, int at) {
        // The piece carries the line where it started, not the one reached by now.
        group_->push(new Token(TOKEN_RAW, std::move(v), base_ + at, segLine_, group_));
    }

    // {expression}: the string so far, "+", the expression as a ( ) group,
    // "+" and the next string. An attribute value gets quotes around it.
    bool expression() {
        // Checked before anything is pushed, so an unclosed brace adds no tokens of its own.
        const int j = matchBrace(s_, i_);
        if (j < 0) return false;
        const bool attribute = inTag_ && lastTagChar_ == '=';
        if (!inTag_) {
            flushRun();
            runHasContent_ = true;
        }
        if (attribute) seg_ += "\\\"";
        // <a b={x}>t</a> becomes new XML("<a b=\"" + (x) + "\">t</a>"): the quote before the value
        // ends this piece, the one after it opens the next, and AddXML adds the closing
        // parenthesis.
        pushRaw((first_ ? "new XML(\"" : "\"") + seg_ + "\"", i_);
        first_ = false;
        seg_.clear();
        group_->push(new Token(TOKEN_OPERATOR, "+", base_ + i_, line_, group_));
        TokenParent* g = new TokenParent(TOKEN_PAREN, "", base_ + i_, line_, group_);
        group_->push(g);
        // The expression is parsed from its own copy with positions starting at 0, so the group's
        // position is set afterwards to its place in the whole source.
        std::string inner(s_ + i_ + 1, j - i_ - 1);
        int innerPos = 0;
        g->parse(&inner[0], static_cast<int>(inner.size()), innerPos, line_, group_);
        g->position = base_ + i_;
        g->endLine = line_;
        group_->push(new Token(TOKEN_OPERATOR, "+", base_ + j, line_, group_));
        if (attribute) seg_ += "\\\"";
        segLine_ = line_;
        if (inTag_) {
            tagSpace_ = false;
            // No longer '=', so a second brace group directly after this one gets no quotes.
            lastTagChar_ = '}';
        }
        i_ = j + 1;
        return true;
    }
};

}  // namespace

// Reads a single node and applies it to the caller's running depth. status is 0 on success and -1
// on failure or null input.
const char* _IsXMLNode(const char* p, int& depth, int& status) {
    status = -1;
    if (!p) return nullptr;
    const char* stop = p;
    const char* r = readNode(p, depth, stop);
    if (r) status = 0;
    return r;
}

// budget limits the total work of failed attempts over many calls: once it is used up, the answer
// is null without a look at the text. Success costs nothing.
const char* xmlLiteralEnd(const char* s, long long& budget) {
    if (!s || *s != '<' || budget <= 0) return nullptr;
    const char* p = s + 1;
    // <>...</>: a list of elements, closed by "</>" at its own level.
    const bool list = *p == '>';
    if (!list) {
        while (isBlank(*p)) ++p;
        // Turns away starts such as "</a>" or "<!--", which readNode alone would not treat as the
        // beginning of an element.
        if (!*p || inSet(kNameStartExcl, *p)) return nullptr;
    }
    // A list counts as one open level from the start, with reading beginning after "<>".
    int depth = list ? 1 : 0;
    const char* cur = list ? s + 2 : s;
    for (;;) {
        if (list && depth == 1) {
            const char* q = cur;
            while (isBlank(*q)) ++q;
            if (startsWith(q, "</>")) return q + 3;
        }
        const char* stop = cur;
        const char* next = readNode(cur, depth, stop);
        // In a list, depth 0 means that a named closing tag closed the list's own level, which
        // only "</>" may do.
        if (!next || (list && depth == 0)) {
            // A read that gives up 10 characters in costs 11; the extra one makes each such
            // failure cost something.
            budget -= ((next ? next : stop) - s) + 1;
            return nullptr;
        }
        cur = next;
        if (depth == 0) return cur;
    }
}

bool isXml(const char* s) {
    // With the largest budget, a long text is not refused for its cost. Text after the literal
    // does not matter.
    long long budget = LLONG_MAX;
    return xmlLiteralEnd(s, budget) != nullptr;
}

std::string stringToText(const char* s) {
    std::string out;
    if (!s) return out;
    for (; *s; ++s) {
        if (*s == '"')
            out += "\\\"";
        else if (*s == '\n')
            out += "\\n";
        else if (*s == '\\')
            out += "\\\\";
        else
            out += *s;
    }
    return out;
}

// Returns the escaped content without surrounding quotes or new XML(, and moves pos past the
// literal. On failure line and pos are as before.
std::string toXmlEnd(const char* s, int& line, int& pos) {
    if (!s || *s != '<') return "xml err";
    const int line0 = line;
    XmlReader r(s, line, pos, nullptr);
    if (!r.read()) {
        line = line0;
        return "xml err";
    }
    pos += r.length();
    return r.segment();
}

std::string AddXML(const char* s, int& line, int& pos, Token* group) {
    if (!s || *s != '<' || !group) return "xml err:";
    const int line0 = line;
    // Tokens already in the group are kept; only those added by this literal are cut off on
    // failure.
    const size_t count0 = group->childs.size();
    XmlReader r(s, line, pos, group);
    if (!r.read()) {
        // Nothing of a malformed literal stays; the '<' is read again.
        group->childs.resize(count0);
        line = line0;
        return "xml err:" + r.segment();
    }
    // Without expressions the literal is this one token, such as new XML("<a/>"); otherwise it is
    // the last string piece and closes the call opened by the first.
    group->push(new Token(TOKEN_RAW, (r.first() ? "new XML(\"" : "\"") + r.segment() + "\")", pos + r.length(),
                          r.segmentLine(), group));
    pos += r.length();
    // An empty result means success; errors return text.
    return std::string();
}
