// The tokenizer: one pass over the text of a file fills the children of a
// token; every bracket group is read by a nested call on its own token.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "TranslateSettings.h"
#include "Parse.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenExpr.h"
#include "TokenParent.h"
#include "TokenXml.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "parallel.h"
#include "sourcescan.h"
#include "tokenizer.h"
#include "tokenutil.h"
#include "xstringmethod.h"

namespace {

enum CharClass : uint8_t {
    C_WORD,
    C_END,
    C_DELETED,  // 0x01: a blank deleted next to a dot; does not end a word
    C_BLANK,
    C_LF,
    C_CR,
    C_SEP,
    C_OPEN,
    C_CLOSE,
    C_QUOTE,
    C_STAR,
    C_COMMA,
    C_QUESTION,
    C_COLON,
    C_SEMI,
    C_DOT,
    C_SLASH,
    C_ANGLE,
    C_OP,
};

struct ClassTable {
    uint8_t c[256];
    uint8_t& at(char ch) { return c[static_cast<unsigned char>(ch)]; }
    ClassTable() {
        for (int i = 0; i < 256; ++i) c[i] = C_WORD;
        c[0] = C_END;
        c[1] = C_DELETED;
        for (int i = 2; i <= 8; ++i) c[i] = C_SEP;
        c[0x0B] = c[0x0C] = c[0x7F] = C_SEP;
        for (int i = 0x0E; i <= 0x14; ++i) c[i] = C_SEP;
        at('\t') = at(' ') = C_BLANK;
        at('\n') = C_LF;
        at('\r') = C_CR;
        at('(') = at('{') = at('[') = C_OPEN;
        at(')') = at('}') = at(']') = C_CLOSE;
        at('"') = at('\'') = C_QUOTE;
        at('*') = C_STAR;
        at(',') = C_COMMA;
        at('?') = C_QUESTION;
        at(':') = C_COLON;
        at(';') = C_SEMI;
        at('.') = C_DOT;
        at('/') = C_SLASH;
        at('<') = at('>') = C_ANGLE;
        for (const char* p = "=!+-%&|^~"; *p; ++p) c[static_cast<unsigned char>(*p)] = C_OP;
    }
};
const ClassTable kClass;

inline uint8_t cls(char ch) { return kClass.c[static_cast<unsigned char>(ch)]; }
// A blank or a control byte up to 0x14 (not the NUL).
inline bool isLow(char ch) { return ch == ' ' || (ch != 0 && static_cast<unsigned char>(ch) <= 0x14); }

bool twoCharOperator(char a, char b) {
    switch (a) {
        case '+':
            return b == '+' || b == '=';
        case '-':
            return b == '-' || b == '=';
        case '*':
        case '/':
            return b == '=';
        case '=':
            return b == '=' || b == '!';
        case '<':
            return b == '>' || b == '<' || b == '=';
        case '>':
            return b == '>' || b == '=';
        case '!':
            return b == '=';
        case '&':
            return b == '&';
        case '|':
            return b == '=' || b == '|';
        default:
            return false;
    }
}

bool threeCharOperator(char a, char b, char c) {
    const char s[4] = {a, b, c, 0};
    static const char* const ops[] = {">>>", "<<<", "===", "&&&", "!==", "||=", "&&="};
    for (const char* op : ops)
        if (strcmp(s, op) == 0) return true;
    return false;
}

// Deeper input is not read, so that no pass recurses without bound.
const int kMaxDepth = 500;

void tokenizeInto(TokenizerState& st, Token* g, const char* text, int end, int& pos, int& line, Token* parent,
                  bool statement);

}  // namespace

void warnAt(Token* group, int line, const std::string& text) {
    Parse* root = group ? group->root : nullptr;
    if (!root) return;
    // Inside included text the line counts in the included file.
    const auto& includes = root->tokenizer.includes;
    const std::string& path = includes.empty() ? root->path : includes.back().path;
    // The file's own record: the tokenizer reads it back.
    recordWarning(root, path.c_str(), line, text);
    parallel::shared([path, line, text] { fdOut(path.c_str(), line + 1, 0, 1, "%s", text.c_str()); });
}

namespace {

// A paren group before this token is a statement header, not a callee.
bool isStatementHead(const Token* t) {
    if (!t) return false;
    switch (t->type) {
        case TOKEN_CONTROL:
        case TOKEN_FOR:
        case TOKEN_WHILE:
        case TOKEN_WITH:
        case TOKEN_CATCH:
            return true;
        case TOKEN_WORD:
            return t->value == "switch";
        default:
            return false;
    }
}

// Groups are read from the character after their bracket.
int sourceStart(const Token* t) {
    switch (t->type) {
        case TOKEN_PAREN:
        case TOKEN_BLOCK:
        case TOKEN_BRACKET:
        case TOKEN_AS:
            return t->position - 1;
        default:
            return t->position;
    }
}

// An AS3 'x' pattern as a plain one: blanks and '#' comments outside
// character classes go.
std::string extendedPattern(const std::string& body) {
    std::string out;
    bool inClass = false;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\\' && i + 1 < body.size()) {
            out += c;
            out += body[++i];
            continue;
        }
        if (inClass) {
            if (c == ']') inClass = false;
            out += c;
            continue;
        }
        if (c == '[') {
            inClass = true;
        } else if (c == ' ' || c == '\t') {
            continue;
        } else if (c == '#') {
            break;  // a comment runs to the end of the one-line pattern
        }
        out += c;
    }
    return out.empty() ? "(?:)" : out;
}

// A fixed list of words, grouped by first byte, with the lengths that occur
// for each first byte: most words leave without a comparison, and a listed
// one meets only the words of its first byte.
class WordList {
public:
    template <size_t N>
    explicit WordList(const std::string_view (&words)[N]) : words_(words, words + N) {
        std::stable_sort(words_.begin(), words_.end(), [](std::string_view a, std::string_view b) {
            return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
        });
        for (size_t i = words_.size(); i-- > 0;) {
            const unsigned char c = static_cast<unsigned char>(words_[i][0]);
            first_[c] = static_cast<uint16_t>(i);
            lengths_[c] |= bit(words_[i].size());
        }
    }

    bool contains(std::string_view w) const {
        if (w.empty()) return false;
        const unsigned char c = static_cast<unsigned char>(w[0]);
        if (!(lengths_[c] & bit(w.size()))) return false;
        for (size_t i = first_[c]; i < words_.size() && words_[i][0] == w[0]; ++i)
            if (words_[i] == w) return true;
        return false;
    }

private:
    static uint32_t bit(size_t size) { return 1u << std::min<size_t>(size, 31); }

    std::vector<std::string_view> words_;
    uint16_t first_[256] = {};
    uint32_t lengths_[256] = {};
};

// Words after which a value may follow on the same line ('return x',
// 'new T', 'public var'), and words that may follow a value ('x as T',
// 'ns function f'). Other words and literals side by side are not AS3.
bool leadsValue(std::string_view w) {
    static const std::string_view words[] = {
        "as", "async", "await", "break", "case", "catch", "class", "const", "continue", "default", "delete",
        "do", "dynamic", "each", "else", "extends", "final", "for", "function", "get", "if", "implements",
        "import", "in", "include", "instanceof", "interface", "internal", "is", "namespace", "native", "new",
        "NOENUMERATION", "override", "package", "private", "protected", "public", "return", "set", "static",
        "switch", "throw", "try", "typeof", "use", "var", "virtual", "void", "while", "with", "xml",
        "__INCLUDESTR__", "__JS__", "finally",
    };
    static const WordList list(words);
    if (w.find("::") != std::string_view::npos) return true;  // CONFIG::debug, ns::name
    return list.contains(w);
}

bool followsValue(std::string_view w) {
    static const std::string_view words[] = {
        "as", "async", "catch", "class", "const", "dynamic", "else", "extends", "final", "finally", "function",
        "implements", "in", "instanceof", "interface", "internal", "is", "namespace", "native", "NOENUMERATION",
        "override", "private", "protected", "public", "static", "var", "virtual", "while",
    };
    static const WordList list(words);
    return list.contains(w);
}

constexpr size_t kMaxSyntaxWarnings = 10;

// Operators that need a value on their left: * / % & | ^ =, the
// comparisons, && || << >> >>>, and every compound assignment.
bool binaryOnly(std::string_view op) {
    const char a = op.empty() ? 0 : op[0];
    switch (op.size()) {
        case 1:
            return a && std::strchr("*/%&|^=", a);
        case 2:
            if (op[1] == '=') return std::strchr("=!<>*/%+-&|^", a) != nullptr;
            return op[1] == a && (a == '&' || a == '|' || a == '<' || a == '>');
        case 3:
            return op == "===" || op == "!==" || op == ">>>" || op == "<<=" || op == ">>=";
        case 4:
            return op == ">>>=";
        default:
            return false;
    }
}

std::string_view clipped(const char* s, int n) { return std::string_view(s, n > 40 ? 40 : n); }

class Tokenizer {
public:
    Tokenizer(TokenizerState& st, Token* g, char* text, int end, int& pos, int& line, bool statement, bool top)
        : st_(st), g_(g), t_(text), end_(end), pos_(pos), line_(line), stmt_(statement), top_(top) {}

    void run() {
        for (; pos_ <= end_; ++pos_) {
            if (st_.aborting) break;
            const char c = t_[pos_];
            switch (cls(c)) {
                case C_END:
                    if (stmt_) return stopAt(pos_);
                    flush(pos_ - 1);
                    checkQuestions();
                    return;
                case C_WORD:
                    wholeWord();
                    break;
                case C_DELETED:
                case C_CR:
                    break;
                case C_BLANK:
                case C_LF:
                    if (!blanks()) return;
                    break;
                case C_SEP:
                    flush(pos_ - 1);
                    leading_ += ' ';
                    break;
                case C_DOT:
                    dot();
                    break;
                case C_STAR:
                    star();
                    break;
                case C_COMMA:
                    flush(pos_ - 1);
                    checkValueAfter();
                    if (stmt_) return stopAt(pos_);
                    push(new Token(TOKEN_COMMA, ",", pos_, line_, g_));
                    break;
                case C_QUESTION:
                    question();
                    break;
                case C_COLON:
                    if (!colon()) return;
                    break;
                case C_SEMI: {
                    flush(pos_ - 1);
                    checkValueAfter();
                    if (stmt_) return stopAt(pos_);
                    // The blanks before ';' go to the token after it.
                    tail_ = -1;
                    checkQuestions();
                    // a ( ) group holds no statements: it was not closed
                    if (g_->type == TOKEN_PAREN && !unclosedReported_ && !inForHead()) {
                        unclosedReported_ = true;
                        syntaxWarn(g_->line, diagText<Diag::GroupNotClosedBefore>("(", ";"));
                    }
                    g_->push(new Token(TOKEN_SEMICOLON, ";", pos_, line_, g_));
                    break;
                }
                case C_OPEN:
                    open(c);
                    break;
                case C_CLOSE:
                    flush(pos_ - 1);
                    if (stmt_) return stopAt(pos_);
                    if (top_) {
                        // Nothing to close here; the rest of the file is read on.
                        warnAt(g_, line_, diagText<Diag::UnmatchedCloser>(std::string(1, c)));
                        break;
                    }
                    checkQuestions();
                    checkValueAfter();
                    g_->closingText = std::move(leading_);
                    leading_.clear();
                    return;
                case C_QUOTE:
                    quote();
                    break;
                case C_SLASH:
                    if (!slash()) return;
                    break;
                case C_ANGLE:
                    angle(c);
                    break;
                case C_OP:
                    operatorAt();
                    break;
            }
        }
        flush(pos_ > end_ ? end_ : pos_ - 1);
    }

private:
    TokenizerState& st_;
    Token* g_;
    char* t_;
    int end_;
    int& pos_;
    int& line_;
    bool stmt_;  // reading the right-hand side of ||= or &&=: stop at its end
    bool top_;   // the outermost call on this text
    std::string leading_;
    int flags_ = 0;
    int word_ = -1;  // start of the pending word
    int wordLine_ = 0;
    int questions_ = 0;
    int angles_ = 0;
    int colons_ = 0;
    int openQuestions_ = 0;
    bool unclosedReported_ = false;  // '?' at this level still waiting for their ':'
    // The last word or string read at this level, while nothing else came
    // after it: its first and last index and its line.
    int tail_ = -1;
    int tailEnd_ = -1;
    int tailLine_ = -1;
    int tailAfter_ = -1;
    bool tailGroup_ = false;  // the tail is a ( ) group  // the type of the token before the tail word

    long long& budget() { return st_.lookahead; }

    // The end of an XML literal at s, or null; the scan is paid for.
    const char* literalEnd(const char* s) {
        const char* e = xmlLiteralEnd(s, st_.lookahead);
        if (e) st_.lookahead -= e - s;
        return e;
    }

    int lastType() const {
        if (g_->childs.empty() || !g_->childs.back()) return -1;
        return g_->childs.back()->type;
    }

    void push(Token* t) {
        tail_ = -1;
        t->leadingText = std::move(leading_);
        leading_.clear();
        g_->push(t);
    }

    void flush(int last) {
        if (word_ < 0) return;
        const int start = word_;
        word_ = -1;
        if (last < start) return;
        if (t_[start] != '.') checkOperands(start, last, wordLine_);
        const int n = last - start + 1;
        const char* slash = static_cast<const char*>(memchr(t_ + start, '\\', n));
        const bool colon = memchr(t_ + start, ':', n) != nullptr;
        if ((colon && memmem(t_ + start, n, ":::", 3)) || (slash && slash[1] != 'u'))
            syntaxWarn(wordLine_, diagText<Diag::MalformedName>(clipped(t_ + start, n)));
        if (n == 4 && !memcmp(t_ + start, "else", 4)) endBeforeElse(start);
        tailAfter_ = lastType();
        g_->_addWord_(t_, t_ + start, last, wordLine_, g_, flags_, leading_);
        tail_ = start;
        tailGroup_ = false;
        tailEnd_ = last;
        tailLine_ = wordLine_;
    }

    // A fault of the source's syntax; after the first few of a file the
    // rest follow from them and are not reported.
    void syntaxWarn(int line, const std::string& text) {
        if (st_.syntaxWarnings >= kMaxSyntaxWarnings) return;
        ++st_.syntaxWarnings;
        warnAt(g_, line, text);
    }

    // The tail's text, and whether it is a word (not a string or a group).
    std::string_view tailText() const { return std::string_view(t_ + tail_, tailEnd_ - tail_ + 1); }
    bool tailIsWord() const { return tail_ >= 0 && !tailGroup_ && t_[tail_] != '"' && t_[tail_] != '\''; }

    // Two values side by side on one line ('a b', '"x" y'): the source is
    // broken, and JavaScript would reject the text written from it. A line
    // break between them ends a statement instead, but not inside ( ) or [ ].
    void checkOperands(int start, int last, int line) {
        if (tail_ < 0) return;
        if (tailLine_ != line && g_->type != TOKEN_PAREN && g_->type != TOKEN_BRACKET) return;
        // a group: '(a) b' is no AS3, while 'if (a) b' was never a tail
        if (tailIsWord() && leadsValue(tailText())) return;
        const bool word = t_[start] != '"' && t_[start] != '\'';
        if (word && followsValue(std::string_view(t_ + start, last - start + 1))) return;
        syntaxWarn(line, diagText<Diag::ExpectingOperator>(clipped(t_ + start, last - start + 1)));
        tail_ = -1;
    }

    // 'if (c) f() else g()': the statement before else ends there.
    void endBeforeElse(int at) {
        const size_t n = g_->childs.size();
        const Token* last = n ? g_->childs[n - 1] : nullptr;
        if (!last) return;
        switch (last->type) {
            case TOKEN_PAREN:
                // 'if (c) else' has no statement to end
                if (n >= 2 && isStatementHead(g_->childs[n - 2])) return;
                break;
            case TOKEN_WORD:
            case TOKEN_NUMBER:
            case TOKEN_BRACKET:
            case TOKEN_RAW:
            case TOKEN_SYSTEM:
            case TOKEN_VECTOR:
                break;
            default:
                return;
        }
        g_->push(new Token(TOKEN_SEMICOLON, ";", at, wordLine_, g_));
    }

    // An operator or '=' right before ',', ';' or a closing bracket has no
    // value after it. '*' is left alone: it ends the types ':*' and E4X '@*'.
    void checkValueAfter() {
        if (g_->childs.empty() || !g_->childs.back()) return;
        const Token* l = g_->childs.back();
        if (l->type != TOKEN_ASSIGN && l->type != TOKEN_OPERATOR) return;
        if (l->value == "++" || l->value == "--" || l->value == "*") return;
        syntaxWarn(line_, diagText<Diag::OperatorWithoutValueAfter>(l->value));
    }

    // Whether what was read last can stand before the binary operator op.
    bool leftOperandCanPrecede(const std::string& op) const {
        if (g_->childs.empty() || !g_->childs.back()) return false;
        const Token* l = g_->childs.back();
        switch (l->type) {
            case TOKEN_SEMICOLON:
            case TOKEN_COMMA:
            case TOKEN_ASSIGN:
            case TOKEN_QUESTION:
            case TOKEN_RETURN:
            case TOKEN_CASE:
            case TOKEN_NEW:
            case TOKEN_IN:
            case TOKEN_IS:
                return false;
            case TOKEN_COLON:
                return op == "*";  // the type ':*'
            case TOKEN_OPERATOR:
                // '*=' and '^=' are read as an operator and '='
                return l->value == "++" || l->value == "--" || op == "=";
            default:
                return true;
        }
    }

    // Whether the statement that a ':' after a group stands in is a function
    // head ('function f():T') or a case label ('case f():').
    bool headBeforeColon() const {
        // 'function f():T():U' is no head: a ( ) after the result type
        bool afterType = false;
        for (size_t k = g_->childs.size(); k-- > 0;) {
            const Token* t = g_->childs[k];
            if (!t) continue;
            switch (t->type) {
                case TOKEN_COLON:
                    afterType = true;
                    break;
                case TOKEN_FUNCTION:
                    return !afterType;
                case TOKEN_CASE:
                case TOKEN_DEFAULT:
                    return true;
                case TOKEN_SEMICOLON:
                case TOKEN_BLOCK:
                    return false;
                default:
                    break;
            }
        }
        return false;
    }

    // Whether this group is the head of a for loop: its ';' are its own.
    bool inForHead() const {
        const Token* p = g_->parent;
        if (!p || p->childs.size() < 2 || p->childs.back() != g_) return false;
        const Token* before = p->childs[p->childs.size() - 2];
        return before && before->type == TOKEN_FOR;
    }

    // 'name {' on one line: only a type ('):T {'), a declared name ('class A
    // {', 'extends B {', 'implements I, J {', 'package a.b {') or a keyword
    // ('else {', 'CONFIG::debug {') stands before a block.
    bool blockAfterName() const {
        if (!tailIsWord() || tailLine_ != line_ || leadsValue(tailText())) return false;
        switch (tailAfter_) {
            case TOKEN_COLON:
            case TOKEN_COMMA:
            case TOKEN_FUNCTION:  // 'function f {' is reported where the function is read
            case TOKEN_CLASS:
            case TOKEN_INTERFACE:
            case TOKEN_EXTENDS:
            case TOKEN_IMPLEMENTS:
            case TOKEN_PACKAGE:
                return false;
            default:
                return true;
        }
    }

    // A '?' whose ':' has not come by the end of its statement or group.
    void checkQuestions() {
        if (openQuestions_ > 0) syntaxWarn(line_, diagText<Diag::QuestionWithoutColon>());
        openQuestions_ = 0;
    }

    // Ends the right-hand side before text[k]; the caller reads text[k] again.
    void stopAt(int k) {
        flush(k - 1);
        g_->closingText = std::move(leading_);
        leading_.clear();
        pos_ = k - 1;
    }

    void word() {
        if (word_ < 0) {
            word_ = pos_;
            wordLine_ = line_;
        }
    }

    // Whether the right-hand side ends at a line break; next is the index of
    // the first character after the blanks that follow it.
    bool statementEnds(int next) const {
        if (g_->childs.empty()) return false;
        if (const Token* l = g_->childs.back()) {
            switch (l->type) {
                case TOKEN_OPERATOR:
                case TOKEN_ASSIGN:
                case TOKEN_QUESTION:
                case TOKEN_COLON:
                case TOKEN_COMMA:
                case TOKEN_NEW:
                case TOKEN_IN:
                case TOKEN_IS:
                case TOKEN_AS:
                    return false;
                default:
                    break;
            }
        }
        const char c = t_[next], d = c ? t_[next + 1] : 0;
        switch (c) {
            case 0:
                return true;
            case '+':
            case '-':
                return d == c;  // ++ and -- start a statement
            case '!':
                return d != '=';
            case '/':
                return d == '/' || d == '*';
            case '.':
            case '?':
            case ':':
            case ',':
            case ';':
            case '[':
            case '(':
            case ')':
            case ']':
            case '}':
            case '*':
            case '%':
            case '&':
            case '|':
            case '^':
            case '<':
            case '>':
            case '=':
                return false;
            default:
                return true;
        }
    }

    // Tab, space or line feed. Blanks before a dot are deleted, so 'a .b'
    // stays one word ('return .5' and '5 .toString()' do not). Returns false
    // when the right-hand side ends here.
    bool blanks() {
        int j = pos_;
        while (j <= end_ && isLow(t_[j])) ++j;
        if (j <= end_ && t_[j] == '.' && !(t_[j + 1] >= '0' && t_[j + 1] <= '9') &&
            !(word_ >= 0 && t_[word_] >= '0' && t_[word_] <= '9')) {
            for (int k = pos_; k < j; ++k) {
                if (t_[k] == '\n') ++line_;
                t_[k] = '\x01';
            }
            pos_ = j - 1;
            return true;
        }
        flush(pos_ - 1);
        bool checked = false;
        for (int k = pos_; k < j; ++k) {
            const char ch = t_[k];
            if (ch == ' ' || ch == '\t') {  // a run of them at once
                int e = k + 1;
                while (e < j && (t_[e] == ' ' || t_[e] == '\t')) ++e;
                leading_.append(t_ + k, e - k);
                k = e - 1;
            } else if (ch == '\n') {
                if (stmt_ && !checked) {
                    checked = true;
                    if (statementEnds(j)) {
                        stopAt(k);
                        return false;
                    }
                }
                leading_ += '\n';
                ++line_;
            } else if (ch != '\x01' && ch != '\r') {
                leading_ += ' ';
            }
        }
        pos_ = j - 1;
        return true;
    }

    // A word, and the rest of it at once.
    void wholeWord() {
        word();
        while (pos_ < end_) {
            const uint8_t k = cls(t_[pos_ + 1]);
            if (k != C_WORD && k != C_DELETED && k != C_CR) break;
            ++pos_;
        }
    }

    // '*': part of a name after a point (x.*), else an operator.
    void star() {
        if (pos_ > 0 && t_[pos_ - 1] == '.') {
            word();
            return;
        }
        flush(pos_ - 1);
        if (!leftOperandCanPrecede("*")) syntaxWarn(line_, diagText<Diag::OperatorWithoutValue>("*"));
        push(new Token(TOKEN_OPERATOR, "*", pos_, line_, g_));
    }

    void question() {
        flush(pos_ - 1);
        if (lastType() == TOKEN_QUESTION) syntaxWarn(line_, diagText<Diag::OperatorWithoutValue>("?"));
        ++questions_;
        ++openQuestions_;
        push(new Token(TOKEN_QUESTION, "?", pos_, line_, g_));
    }

    // ':' of ns::name, of ?: or of a type; false when it ends the
    // right-hand side being read.
    bool colon() {
        if (t_[pos_ + 1] == ':' || (pos_ > 0 && t_[pos_ - 1] == ':')) {
            word();  // ns::name
            return true;
        }
        flush(pos_ - 1);
        // In a right-hand side only the colon of its own ?: stays.
        if (stmt_ && questions_ <= colons_) {
            stopAt(pos_);
            return false;
        }
        ++colons_;
        if (openQuestions_ > 0)
            --openQuestions_;
        else if (lastType() == TOKEN_PAREN && !headBeforeColon())
            syntaxWarn(line_, diagText<Diag::ColonAfterCall>());
        push(new TokenColon(TOKEN_COLON, "", pos_, line_, g_));
        return true;
    }

    // '<' or '>': an XML literal, a type artefact or an operator.
    void angle(char c) {
        if (c == '<' && word_ < 0 && xml()) return;
        // 'x:<T>' is an artefact: the '<' right after the colon
        // goes, and so does the '>' that closes it.
        if (c == '>' && angles_ > 0) {
            flush(pos_ - 1);
            --angles_;
            return;
        }
        if (word_ < 0 && lastType() == TOKEN_COLON) {
            if (c == '<') ++angles_;
            return;
        }
        operatorAt();
    }

    void dot() {
        // Blanks after the dot are deleted up to the next other byte.
        for (int j = pos_ + 1; j <= end_ && t_[j] != '.' && isLow(t_[j]); ++j) {
            if (t_[j] == '\n') ++line_;
            t_[j] = '\x01';
        }
        if (word_ < 0) {
            word();
            return;
        }
        vector();
    }

    // 'Vector.<T>' at the dot after the word Vector: one TOKEN_VECTOR.
    void vector() {
        const int w = word_;
        if (pos_ - w < 6 || strncmp(t_ + w, "Vector", 6) != 0) return;
        for (int k = w + 6; k < pos_; ++k)
            if (t_[k] != '\x01' && t_[k] != ' ') return;
        int j = pos_ + 1;
        while (t_[j] == '\x01') ++j;
        if (t_[j] != '<' || budget() <= 0) return;
        int open = 0, lines = 0, k = j;
        for (;; ++k) {
            const char c = t_[k];
            if (c == '<') {
                ++open;
            } else if (c == '>') {
                if (--open == 0) break;
            } else if (c == '\n') {
                ++lines;
            } else if (!(cls(c) == C_WORD || c == '.' || c == '*' || c == ':' || c == ',' || isLow(c))) {
                budget() -= k - pos_ + 1;  // not a type: the dot goes on as part of the word
                return;
            }
        }
        line_ += lines;
        std::string value, element;
        for (int p = w; p <= k; ++p)
            if (!isLow(t_[p])) value += t_[p];
        for (int p = pos_ + 1; p <= k; ++p)
            if (!isLow(t_[p])) element += t_[p];
        element = element.size() >= 2 ? element.substr(1, element.size() - 2) : std::string();
        TokenVector* v = new TokenVector(TOKEN_VECTOR, value.c_str(), w, wordLine_, g_);
        v->elementType = element;
        word_ = -1;
        flags_ = 0;
        push(v);
        pos_ = k;
    }

    void open(char c) {
        flush(pos_ - 1);
        // 'a ? b {': a value and a block inside a ?: are never AS3
        if (c == '{' && tail_ >= 0 && openQuestions_ > 0) syntaxWarn(line_, diagText<Diag::BlockInsideQuestion>());
        if (c == '{' && blockAfterName())
            syntaxWarn(line_, diagText<Diag::BlockAfterName>(clipped(t_ + tail_, tailEnd_ - tail_ + 1)));
        if (c == '[') {
            if (strncmp(t_ + pos_, "[inline]", 8) == 0) {
                flags_ |= TOKEN_FLAG_CONST;
                pos_ += 7;
                return;
            }
            if (strncmp(t_ + pos_, "[Bindable]", 10) == 0) {
                flags_ |= TOKEN_FLAG_BINDABLE;
                pos_ += 9;
                return;
            }
        }
        Token* grp;
        if (c == '(')
            grp = new TokenParent(TOKEN_PAREN, "", pos_, line_, g_);
        else
            grp = new Token(c == '{' ? TOKEN_BLOCK : TOKEN_BRACKET, "", pos_, line_, g_);
        push(grp);
        ++pos_;
        tokenizeInto(st_, grp, t_, end_, pos_, line_, g_, false);
        if (c != '[') grp->endLine = line_;
        const size_t at = g_->childs.size();
        if (c == '(' && !(at >= 2 && isStatementHead(g_->childs[at - 2]))) {
            tail_ = grp->position;
            tailGroup_ = true;
            tailEnd_ = tail_;
            tailLine_ = line_;
        }
        // A group closed by another kind of bracket, or by the end of the
        // text, would shift every bracket after it. The first fault of a
        // file is reported; the groups around it follow from it.
        const char closer = c == '(' ? ')' : c == '{' ? '}' : ']';
        const char found = pos_ <= end_ ? t_[pos_] : 0;
        const ScriptFile* file = g_->root ? g_->root->scriptFile : nullptr;
        if (found != closer && !st_.aborting && !(file && !file->warnings.empty()))
            warnAt(g_, grp->line,
                   found ? diagText<Diag::GroupNotClosedBefore>(std::string(1, c), std::string(1, found))
                         : diagText<Diag::GroupNotClosed>(std::string(1, c)));
        if (pos_ <= end_ && !t_[pos_]) --pos_;  // the text ended inside the group
    }

    void quote() {
        flush(pos_ - 1);
        const int startLine = line_;
        bool closed = false;
        const int k = static_cast<int>(sourcescan::stringEnd(t_, pos_, closed));
        for (int j = pos_ + 1; j < k; ++j) line_ += t_[j] == '\n';
        // The text after the line break is read on as code.
        if (!closed) warnAt(g_, startLine, diagText<Diag::UnterminatedString>());
        const int last = closed ? k : k - 1;
        if (lastType() == TOKEN_INCLUDE) {
            std::string quoted(t_ + pos_, last - pos_ + 1);
            addInclude(g_, g_->parent, quoted.c_str());
        } else {
            checkOperands(pos_, last, startLine);
            g_->_addWord_(t_, t_ + pos_, last, startLine, g_, flags_, leading_);
            tail_ = pos_;
            tailGroup_ = false;
            tailEnd_ = last;
            tailLine_ = line_;
        }
        pos_ = last;
    }

    // Comment, regular expression or operator. Returns false when the
    // right-hand side ends at the line break after a line comment.
    bool slash() {
        const char next = t_[pos_ + 1];
        if (next == '/' || next == '*') {
            flush(pos_ - 1);
            const int k = tokenizeComment(g_, t_, pos_, line_, flags_, leading_);
            if (stmt_ && next == '/' && t_[k] == '\n') {
                int j = k + 1;
                while (isLow(t_[j])) ++j;
                if (statementEnds(j)) {
                    --line_;  // the line break is read again by the caller
                    if (!leading_.empty()) leading_.pop_back();
                    stopAt(k);
                    return false;
                }
            }
            pos_ = t_[k] ? k : k - 1;
            return true;
        }
        if (word_ < 0 && regexCanStart() && regex()) return true;
        operatorAt();
        return true;
    }

    // Where a value starts, a '/' opens a regular expression.
    bool regexCanStart() const {
        if (g_->childs.empty() || !g_->childs.back()) return true;
        const Token* l = g_->childs.back();
        switch (l->type) {
            case TOKEN_ASSIGN:
            case TOKEN_COMMA:
            case TOKEN_SEMICOLON:
            case TOKEN_COLON:
            case TOKEN_QUESTION:
            case TOKEN_RETURN:
            case TOKEN_CASE:
            case TOKEN_CONTROL:
            case TOKEN_IN:
                return true;
            case TOKEN_OPERATOR:
                return l->value != "++" && l->value != "--";
            case TOKEN_SYSTEM:
                return l->value == "throw";
            case TOKEN_WORD:
                return l->value == "typeof" || l->value == "instanceof" || l->value == "void";
            default:
                return false;
        }
    }

    bool regex() {
        if (budget() <= 0) return false;
        const int k = xstringmthod::regexLiteralClose(t_, pos_);
        if (k < 0) {
            budget() -= -k - pos_ + 1;
            return false;
        }
        int f = k + 1;
        std::string flagText;
        while (t_[f] && strchr("gimsx", t_[f])) flagText += t_[f++];
        if (cls(t_[f]) == C_WORD && t_[f]) {
            if (MsgBox) MsgBox(t_ + pos_, "RegExp err");
            budget() -= f - pos_ + 1;
            return false;
        }
        std::string body(t_ + pos_ + 1, k - pos_ - 1);
        if (flagText.find('x') != std::string::npos) {
            // JavaScript has no 'x': the pattern is written without its layout
            body = extendedPattern(body);
            std::string kept;
            for (char fl : flagText)
                if (fl != 'x') kept += fl;
            flagText = kept;
        }
        push(new Token(TOKEN_RAW, "/" + body + "/" + flagText, pos_, line_, g_));
        pos_ = f - 1;
        return true;
    }

    // An XML literal at '<' where a value starts.
    bool xml() {
        const size_t n = g_->childs.size();
        const Token* l = n ? g_->childs.back() : nullptr;
        const char* s = t_ + pos_;
        if (l && l->type == TOKEN_ASSIGN && l->value == "=") {
            // after ':XML =' and ':* =' the forms <>...</> and <{...}> are
            // taken too, which the test does not know
            const Token* type = n >= 3 ? g_->childs[n - 2] : nullptr;
            const Token* colon = n >= 3 ? g_->childs[n - 3] : nullptr;
            const bool typed =
                type && colon && colon->type == TOKEN_COLON && (type->value == "XML" || type->value == "*");
            if (!literalEnd(s) && !(typed && (s[1] == '{' || s[1] == '>'))) return false;
            return addXml(g_);
        }
        if (l && l->type == TOKEN_RETURN) {
            if (!literalEnd(s)) return false;
            return addXml(g_);
        }
        if (!l || l->type == TOKEN_COMMA || l->type == TOKEN_COLON || l->type == TOKEN_QUESTION) {
            const char* e = literalEnd(s);
            if (!e) return false;
            if (memchr(s, '{', e - s)) {
                // embedded expressions: the pieces inside one ( ) group
                TokenParent* p = new TokenParent(TOKEN_PAREN, "", pos_, line_, g_);
                const int at = pos_;
                push(p);
                int q = pos_;
                AddXML(s, line_, q, p);
                if (q == at) {
                    g_->childs.pop_back();
                    leading_ = std::move(p->leadingText);
                    return false;
                }
                p->endLine = line_;
                pos_ = q - 1;
            } else {
                const int startLine = line_;
                int q = pos_;
                std::string text = toXmlEnd(s, line_, q);
                if (q == pos_) return false;
                push(new Token(TOKEN_RAW, "(new XML(\"" + text + "\"))", pos_, startLine, g_));
                pos_ = q - 1;
            }
            if (g_->root) g_->root->usesXml = 1;
            return true;
        }
        return false;
    }

    bool addXml(Token* into) {
        tail_ = -1;
        const size_t before = into->childs.size();
        int q = pos_;
        AddXML(t_ + pos_, line_, q, into);
        if (q == pos_) {
            budget() -= end_ - pos_ + 1;
            return false;
        }
        if (into->childs.size() > before) into->childs[before]->leadingText = std::move(leading_);
        leading_.clear();
        pos_ = q - 1;
        if (g_->root) g_->root->usesXml = 1;
        return true;
    }

    void operatorAt() {
        flush(pos_ - 1);
        const char a = t_[pos_], b = t_[pos_ + 1];
        int len = 1;
        if (b && twoCharOperator(a, b)) {
            len = 2;
            if (t_[pos_ + 2] && threeCharOperator(a, b, t_[pos_ + 2])) len = 3;
        }
        std::string op(t_ + pos_, len);
        if (binaryOnly(op) && !leftOperandCanPrecede(op)) syntaxWarn(line_, diagText<Diag::OperatorWithoutValue>(op));
        const int at = pos_;
        pos_ += len - 1;
        if (op == "||=" || op == "&&=") return orAssign(op, at);
        push(new Token(op == "=" ? TOKEN_ASSIGN : TOKEN_OPERATOR, std::move(op), at, line_, g_));
    }

    // First slot of the assignment target before '||=' (a name with its
    // member, index and call parts), or -1.
    int targetStart() const {
        const int n = static_cast<int>(g_->childs.size());
        if (!n) return -1;
        const Token* last = g_->childs[n - 1];
        if (!last || (last->type != TOKEN_WORD && last->type != TOKEN_BRACKET)) return -1;
        int i = n - 1;
        while (i > 0) {
            const Token* cur = g_->childs[i];
            const bool joins = cur->type == TOKEN_BRACKET || cur->type == TOKEN_PAREN ||
                               (cur->type == TOKEN_WORD && !cur->value.empty() && cur->value[0] == '.');
            if (!joins) break;
            const Token* prev = g_->childs[i - 1];
            if (!prev) break;
            switch (prev->type) {
                case TOKEN_WORD:
                case TOKEN_SYSTEM:
                case TOKEN_SUPER:
                case TOKEN_BRACKET:
                case TOKEN_PAREN:
                    break;
                default:
                    return i;
            }
            if (prev->type == TOKEN_PAREN && i >= 2 && isStatementHead(g_->childs[i - 2])) break;
            --i;
        }
        return i;
    }

    // Fresh tokens for slots [first, size) read again from the text before
    // the operator; empty when they cannot be had.
    TokenVector_t copyTarget(int first, int opAt) {
        const int n = static_cast<int>(g_->childs.size());
        int prev = -1;
        for (int i = first; i < n; ++i) {
            const int p = sourceStart(g_->childs[i]);
            if (p <= prev || p >= opAt) return {};
            prev = p;
        }
        const int from = sourceStart(g_->childs[first]);
        if (budget() < opAt - from) return {};
        budget() -= opAt - from;

        CarriedMarks marks = saveCarriedMarks();
        Token tmp(TOKEN_BLOCK, "", from, 0, g_);
        tmp.root = g_->root;
        int p = from;
        int line = g_->childs[first]->line;
        tokenizeInto(st_, &tmp, t_, opAt - 1, p, line, g_, false);
        restoreCarriedMarks(std::move(marks));

        if (static_cast<int>(tmp.childs.size()) != n - first) return {};
        for (int i = first; i < n; ++i) {
            Token* a = g_->childs[i];
            Token* b = tmp.childs[i - first];
            if (!b || a->type != b->type || a->value != b->value) return {};
            b->line = a->line;
        }
        return tmp.childs;
    }

    // 'x ||= y' becomes 'x = x || (y)', 'x &&= y' 'x = x && (y)': the target
    // is repeated and the right-hand side up to the end of the statement is
    // kept together as one operand.
    // A target whose index or object has side effects (a[i++], f().x) keeps
    // the operator: JavaScript's ||= evaluates it once.
    void orAssign(const std::string& op, int at) {
        const int first = targetStart();
        const int n = static_cast<int>(g_->childs.size());
        bool once = false;
        for (int i = first < 0 ? n : first; i < n && !once; ++i) {
            const Token* c = g_->childs[i];
            once = c->type == TOKEN_PAREN || !tokenutil::readsTwiceAlike(c);
        }
        if (once) {
            push(new Token(TOKEN_OPERATOR, op.c_str(), at, line_, g_));
            operandAfter();
            return;
        }
        Token* eq = new Token(TOKEN_ASSIGN, "=", at, line_, g_);
        TokenVector_t target;
        bool shared = false;
        if (first >= 0) {
            target = copyTarget(first, at);
            if (target.empty()) {
                // The same tokens stand twice; their layout is kept.
                target.assign(g_->childs.begin() + first, g_->childs.begin() + n);
                shared = true;
            }
        }
        push(eq);
        if (!target.empty() && !shared) target[0]->leadingText = " ";
        for (Token* t : target) g_->push(t);
        Token* o = new Token(TOKEN_OPERATOR, op.substr(0, 2), at, line_, g_);
        o->leadingText = " ";
        g_->push(o);
        operandAfter();
    }

    // The right-hand side up to the end of the statement, as one operand.
    void operandAfter() {
        TokenParent* rhs = new TokenParent(TOKEN_PAREN, "", pos_ + 1, line_, g_);
        g_->push(rhs);
        ++pos_;
        tokenizeInto(st_, rhs, t_, end_, pos_, line_, g_, true);
        rhs->endLine = line_;
        if (rhs->childs.empty()) {
            g_->childs.pop_back();
            leading_ = std::move(rhs->closingText);
        } else if (rhs->childs[0]) {
            rhs->leadingText = std::move(rhs->childs[0]->leadingText);
            rhs->childs[0]->leadingText.clear();
        }
    }
};

void tokenizeInto(TokenizerState& st, Token* g, const char* text, int end, int& pos, int& line, Token* parent,
                  bool statement) {
    if (st.depth >= kMaxDepth) {
        if (!st.aborting) warnAt(g, line, diagText<Diag::NestedTooDeeply>());
        st.aborting = true;
        return;
    }
    g->parent = parent;
    g->line = line;
    g->position = pos;
    if (st.depth == 0) {
        st.lookahead = 65536 + 16LL * (end - pos + 1);
        st.includedBytes = 0;
        st.includeCount = 0;
        st.syntaxWarnings = 0;
    }
    const bool own = st.texts.empty() || st.texts.back() != text;
    if (own) st.texts.push_back(text);
    ++st.depth;
    Tokenizer(st, g, const_cast<char*>(text), end, pos, line, statement, own).run();
    --st.depth;
    if (own) st.texts.pop_back();
    if (st.depth == 0) st.aborting = false;
}

}  // namespace

void Token::parse(const char* text, int end, int& pos, int& lineNo, Token* owner) {
    if (!text) return;
    if (root) return tokenizeInto(root->tokenizer, this, text, end, pos, lineNo, owner, false);
    TokenizerState alone;  // a token of no file
    tokenizeInto(alone, this, text, end, pos, lineNo, owner, false);
}

