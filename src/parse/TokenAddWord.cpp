// The word classifier: one collected word becomes a token of the right class
// and type, or modifier bits for the next token.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "TranslateSettings.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenEmbed.h"
#include "TokenExpr.h"
#include "TokenExtends.h"
#include "TokenFunction.h"
#include "TokenImport.h"
#include "TokenPackage.h"
#include "TokenStatements.h"
#include "TokenTypeOps.h"
#include "TokenVar.h"
#include "diagnostics.h"
#include "namespaces.h"
#include "parallel.h"
#include "tokenizer.h"
#include "xstringmethod.h"

thread_local std::string _Comment;
thread_local TokenClass* pCurAddClass = nullptr;
thread_local bool DISBALEOUTCONST = false;
thread_local bool constSwitchInherited = false;

CarriedMarks saveCarriedMarks() { return {_Comment, pCurAddClass, DISBALEOUTCONST, constSwitchInherited}; }

void restoreCarriedMarks(CarriedMarks&& marks) {
    _Comment = std::move(marks.comment);
    pCurAddClass = marks.lastClass;
    DISBALEOUTCONST = marks.noConst;
    constSwitchInherited = marks.noConstInherited;
}

namespace {

// Stand in for the states of the files before one tokenized ahead; no
// comment text starts with 0x01 and no token lies at the mark.
const char kInheritedComment[] = "\x01";
char inheritedClassMark;
TokenClass* inheritedClass() { return reinterpret_cast<TokenClass*>(&inheritedClassMark); }
thread_local CarriedState aheadReads;

const std::string& pendingComment() {
    static const std::string none;
    if (_Comment == kInheritedComment) {
        aheadReads.readComment = true;
        return none;
    }
    return _Comment;
}

TokenClass* lastClass() {
    if (pCurAddClass != inheritedClass()) return pCurAddClass;
    aheadReads.readClass = true;
    return nullptr;
}

bool constSwitch() {
    if (constSwitchInherited) aheadReads.readConstSwitch = true;
    return DISBALEOUTCONST;
}

}  // namespace

void beginAhead() {
    aheadReads = CarriedState();
    _Comment = kInheritedComment;
    pCurAddClass = inheritedClass();
    DISBALEOUTCONST = false;
    constSwitchInherited = true;
}

CarriedState endAhead() {
    CarriedState c = aheadReads;
    c.setComment = _Comment != kInheritedComment;
    if (c.setComment) c.comment = _Comment;
    c.setClass = pCurAddClass != inheritedClass();
    if (c.setClass) c.lastClass = pCurAddClass;
    c.setConstSwitch = !constSwitchInherited;
    c.constSwitch = DISBALEOUTCONST;
    _Comment.clear();
    pCurAddClass = nullptr;
    DISBALEOUTCONST = constSwitchInherited = false;
    return c;
}

bool carriedStateDiffers(const CarriedState& c) {
    return (c.readComment && !_Comment.empty()) || (c.readClass && pCurAddClass) ||
           (c.readConstSwitch && DISBALEOUTCONST);
}

void applyCarriedState(const CarriedState& c) {
    if (c.setComment) _Comment = c.comment;
    if (c.setClass) pCurAddClass = c.lastClass;
    if (c.setConstSwitch) DISBALEOUTCONST = c.constSwitch;
}

// Each word needs a bar on both sides, as text after the last bar is ignored. for, while, case and
// await are keywords as well, and their kind decides, so the type from this list matters only for
// the other words.
const char* __unnowkey__ = "|if|else|for|do|while|case|delete|await|";
const char* __sytemtype__ =
    "|Boolean|Object|Number|Array|RegExp|FileSystem|Date|Worker|undefine|String|int|Function|uint|undefined|"
    "throw|Class|Error|Dictionary|";

namespace {

// K_WORD stands for plain names and for the list words that are not keywords. The modifier kinds
// mostly set a bit and produce no token; the keyword kinds mostly choose the token class.
enum Kind {
    K_WORD,
    // modifiers
    K_PUBLIC,
    K_INTERNAL,
    K_NAMESPACE,
    K_USE,
    K_NOENUMERATION,
    K_STATIC,
    K_FINAL,
    K_PRIVATE,
    K_DYNAMIC,
    K_OVERRIDE,
    K_PROTECTED,
    K_ASYNC,
    // keywords
    K_VAR,
    K_CONST,
    K_FUNCTION,
    K_VECTOR,
    K_CONTINUE,
    K_BREAK,
    K_IMPORT,
    K_CLASS,
    K_PACKAGE,
    K_AS,
    K_INTERFACE,
    K_EXTENDS,
    K_IMPLEMENTS,
    K_SUPER,
    K_IS,
    K_CASE,
    K_DEFAULT,
    K_CATCH,
    K_JS,
    K_INCLUDESTR,
    K_FOR,
    K_WHILE,
    K_IN,
    K_USUPER,
    K_RETURN,
    K_NEW,
    K_INCLUDE,
    K_WITH,
    K_AWAIT,
    K_EMBED,
    K_EACH,
    K_USE_STATIC,
};

// type is read only when the switch in _addWord_ has created no token.
struct WordClass {
    Kind kind = K_WORD;
    int8_t type = TOKEN_WORD;  // TOKEN_CONTROL or TOKEN_SYSTEM for the list words
};

// Words with their class, open addressing on a cheap hash: most words
// looked up are no entry and leave at an empty slot.
class WordTable {
public:
    bool empty() const { return slots_.empty(); }

    // Empties the table for up to n words.
    void reset(size_t n) {
        size_t size = 16;
        while (size < 4 * n) size *= 2;
        slots_.assign(size, Slot());
        mask_ = size - 1;
        longest = 0;
    }

    // The entry of a word that is not empty, made when missing.
    WordClass& at(std::string_view w) {
        size_t i = hash(w) & mask_;
        while (!slots_[i].word.empty() && slots_[i].word != w) i = (i + 1) & mask_;
        if (slots_[i].word.empty()) {
            slots_[i].word.assign(w);
            longest = std::max(longest, w.size());
        }
        return slots_[i].wc;
    }

    const WordClass* find(std::string_view w) const {
        for (size_t i = hash(w) & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.word.empty()) return nullptr;
            if (s.word == w) return &s.wc;
        }
    }

    size_t longest = 0;

private:
    struct Slot {
        std::string word;
        WordClass wc;
    };

    static size_t hash(std::string_view w) {
        size_t h = w.size();
        for (char c : w) h = h * 31 + static_cast<unsigned char>(c);
        return h ^ (h >> 7);
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

// Keywords and the words of the two lists, in one table; rebuilt when a
// list is replaced.
const WordClass* classify(const std::string& w) {
    static const std::pair<const char*, Kind> keywords[] = {
        {"public", K_PUBLIC},
        {"native", K_PUBLIC},
        {"virtual", K_PUBLIC},
        {"internal", K_INTERNAL},
        {"namespace", K_NAMESPACE},
        {"use", K_USE},
        {"NOENUMERATION", K_NOENUMERATION},
        {"static", K_STATIC},
        {"final", K_FINAL},
        {"private", K_PRIVATE},
        {"dynamic", K_DYNAMIC},
        {"override", K_OVERRIDE},
        {"protected", K_PROTECTED},
        {"async", K_ASYNC},
        {"var", K_VAR},
        {"const", K_CONST},
        {"function", K_FUNCTION},
        {"Vector", K_VECTOR},
        {"continue", K_CONTINUE},
        {"break", K_BREAK},
        {"import", K_IMPORT},
        {"class", K_CLASS},
        {"package", K_PACKAGE},
        {"as", K_AS},
        {"interface", K_INTERFACE},
        {"extends", K_EXTENDS},
        {"implements", K_IMPLEMENTS},
        {"super", K_SUPER},
        {"is", K_IS},
        {"case", K_CASE},
        {"default", K_DEFAULT},
        {"catch", K_CATCH},
        {"__JS__", K_JS},
        {"__INCLUDESTR__", K_INCLUDESTR},
        {"for", K_FOR},
        {"while", K_WHILE},
        {"in", K_IN},
        {"_super", K_USUPER},
        {"return", K_RETURN},
        {"new", K_NEW},
        {"include", K_INCLUDE},
        {"with", K_WITH},
        {"await", K_AWAIT},
        {"Embed", K_EMBED},
        {"each", K_EACH},
        {"QUORSYSTEM_USE_STATIC", K_USE_STATIC},
    };
    static WordTable table;
    static const char* control = nullptr;
    static const char* system = nullptr;
    if (table.empty() || control != __unnowkey__ || system != __sytemtype__) {
        std::vector<std::pair<std::string_view, int8_t>> listed;
        auto addList = [&listed](const char* list, int8_t type) {
            for (const char* p = list; p && *p;) {
                const char* bar = strchr(p, '|');
                if (!bar) break;
                if (bar > p) listed.emplace_back(std::string_view(p, bar - p), type);
                p = bar + 1;
            }
        };
        addList(__sytemtype__, TOKEN_SYSTEM);
        addList(__unnowkey__, TOKEN_CONTROL);
        table.reset(listed.size() + std::size(keywords));
        for (const auto& e : listed) table.at(e.first).type = e.second;
        for (const auto& k : keywords) table.at(k.first).kind = k.second;
        control = __unnowkey__;
        system = __sytemtype__;
    }
    // every entry is a plain name: no dots, no digits first
    if (w.size() > table.longest || w.empty() || (w[0] >= '0' && w[0] <= '9') || memchr(w.data(), '.', w.size()))
        return nullptr;
    return table.find(w);
}

// 'ns::foo.bar' -> 'foo.bar', 'a.ns::b' -> 'a.b': in each dotted part
// everything up to its last "::" goes.
std::string dropQualifiers(const std::string& v) {
    std::string out;
    out.reserve(v.size());
    size_t i = 0;
    while (i < v.size()) {
        size_t dot = v.find('.', i);
        // The dot stays with the part before it, so joining the parts restores the path:
        // "x::y::z.w" splits into "x::y::z." and "w" and gives "z.w".
        size_t e = dot == std::string::npos ? v.size() : dot + 1;
        std::string part = v.substr(i, e - i);
        size_t q = part.rfind("::");
        if (q != std::string::npos) part.erase(0, q + 2);
        out += part;
        i = e;
    }
    return out;
}

// The declaration that follows an expression or a block without ';' is
// separated from it; one that opens its group or follows a ( ) group, a ';',
// a control word (else var ...) or a label/case colon is not.
void semicolonBefore(Token* parent) {
    if (parent->childs.empty()) return;
    // The slot can be null after clearNextToken; then nothing is added.
    Token* last = parent->childs.back();
    if (!last) return;
    switch (last->type) {
        case TOKEN_PAREN:
        case TOKEN_SEMICOLON:
        case TOKEN_CONTROL:
        case TOKEN_COLON:
            return;
        default:
            break;
    }
    // This semicolon has no place in the source, so its position and line are 0.
    parent->push(new Token(TOKEN_SEMICOLON, ";", 0, 0, parent));
}

// The words AS3 reserves only in declarations ('static', 'final', 'native',
// 'namespace', 'include', 'use' ...) are modifiers or directives only where one
// follows: a further word that is no operator ('static var', 'namespace ns',
// 'mx_internal function'), or a string after include. Anywhere else
// ('var final:int', '{static: 1}', 'dynamic = x', 'f(override)') they are names.
bool declarationFollows(const char* text, int end, const Token* parent, bool include) {
    if (parent->type == TOKEN_PAREN || parent->type == TOKEN_BRACKET) return false;
    if (!parent->childs.empty() && parent->childs.back()) {
        switch (parent->childs.back()->type) {
            case TOKEN_OPERATOR:
            case TOKEN_ASSIGN:
            case TOKEN_QUESTION:
            case TOKEN_COLON:
            case TOKEN_COMMA:
            case TOKEN_RETURN:
            case TOKEN_NEW:
                return false;
            default:
                break;
        }
    }
    const char* p = text + end + 1;
    for (;;) {
        while (*p && static_cast<unsigned char>(*p) <= ' ') ++p;
        if (p[0] == '/' && p[1] == '/') {
            while (*p && *p != '\n') ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* e = strstr(p + 2, "*/");
            if (!e) return false;
            p = e + 2;
        } else {
            break;
        }
    }
    if (include) return *p == '"' || *p == '\'';
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!(isalpha(c) || c == '_' || c == '$' || c >= 0x80)) return false;
    const char* e = p;
    while (isalnum(static_cast<unsigned char>(*e)) || *e == '_' || *e == '$' || static_cast<unsigned char>(*e) >= 0x80)
        ++e;
    static const char* const operators[] = {"is", "as", "in", "instanceof"};
    for (const char* op : operators)
        if (static_cast<size_t>(e - p) == strlen(op) && strncmp(p, op, e - p) == 0) return false;
    return true;
}

// A name (a word that starts like one) holding bytes that are no UTF-8
// character, or U+FFFD, which no JavaScript name may hold.
bool brokenName(const std::string& v) {
    const unsigned char first = v.empty() ? 0 : static_cast<unsigned char>(v[0]);
    if (first >= '0' && first <= '9')  // a number holds no such byte at all
        return std::any_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (!(isalpha(first) || first == '_' || first == '$' || first >= 0x80)) return false;
    for (size_t i = 0; i < v.size();) {
        const unsigned char c = static_cast<unsigned char>(v[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int n = xstringmthod::charLen(v.c_str() + i);
        const bool pair = n == 2 && (static_cast<unsigned char>(v[i + 1]) & 0xC0) == 0x80;
        const bool sequence = (c >= 0xC2 && c <= 0xDF && pair) || (c >= 0xE0 && c <= 0xEF && n == 3) ||
                              (c >= 0xF0 && c <= 0xF4 && n == 4);
        if (!sequence || v.compare(i, 3, "\xEF\xBF\xBD") == 0) return true;
        i += static_cast<size_t>(n);
    }
    return false;
}

// Whether a word that starts with a digit is a number ('0x1F', '1.5', '1e'
// before its signed exponent), maybe followed by member names ('1.5.toFixed').
bool numberWord(const std::string& v) {
    size_t i = 0;
    const size_t n = v.size();
    auto digits = [&](bool hex) {
        while (i < n && (isdigit(static_cast<unsigned char>(v[i])) || (hex && isxdigit(static_cast<unsigned char>(v[i])))))
            ++i;
    };
    if (n > 1 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        i = 2;
        digits(true);
        if (i == 2) return false;
    } else {
        digits(false);
        if (i < n && v[i] == '.' && (i + 1 >= n || isdigit(static_cast<unsigned char>(v[i + 1])))) {
            ++i;
            digits(false);
        }
        if (i < n && (v[i] == 'e' || v[i] == 'E')) {
            ++i;
            digits(false);
        }
    }
    if (i == n) return true;
    if (v[i] != '.') return false;
    for (++i; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(v[i]);
        if (!(isalnum(c) || c == '_' || c == '$' || c == '.' || c >= 0x80)) return false;
    }
    return true;
}

// A word that JavaScript could not read is a warning naming its line.
void warnIfBroken(Token* parent, int line, const std::string& value) {
    if (brokenName(value))
        warnAt(parent, line, diagText<Diag::NameNotUtf8>());
    else if (std::any_of(value.begin(), value.end(), [](char c) { return (c > 0 && c < ' ') || c == 0x7f; }))
        warnAt(parent, line, diagText<Diag::ControlCharacter>());
    else if (isdigit(static_cast<unsigned char>(value[0])) && !numberWord(value))
        warnAt(parent, line, diagText<Diag::MalformedNumber>(std::string_view(value).substr(0, 40)));
}

// The word's kind: a modifier or directive word that no declaration
// follows is a name.
Kind wordKind(const WordClass* wc, const std::string& value, const char* text, int end, Token* parent) {
    Kind kind = wc ? wc->kind : K_WORD;
    switch (kind) {
        case K_PUBLIC:
            if (value == "public") break;
            [[fallthrough]];
        case K_NAMESPACE:
        case K_STATIC:
        case K_FINAL:
        case K_DYNAMIC:
        case K_OVERRIDE:
        case K_INCLUDE:
        case K_USE:
            if (!declarationFollows(text, end, parent, kind == K_INCLUDE)) kind = K_WORD;
            break;
        default:
            break;
    }
    return kind;
}

// A modifier or directive word: its flag is kept for the next token and no
// token is added (true); async also stands as a plain word (false).
bool applyModifier(Kind kind, Token* parent, int& flags) {
    switch (kind) {
        case K_PUBLIC:
            flags |= TOKEN_FLAG_PUBLIC;
            return true;
        case K_INTERNAL:
            return true;
        case K_NAMESPACE:
            flags |= TOKEN_FLAG_NAMESPACE;
            return true;
        case K_USE:
            flags |= TOKEN_FLAG_USE;
            return true;
        case K_NOENUMERATION:
            flags |= TOKEN_FLAG_NOENUMERATION;
            return true;
        case K_STATIC:
            flags |= TOKEN_FLAG_STATIC;
            return true;
        case K_FINAL:
            flags |= TOKEN_FLAG_FINAL;
            return true;
        case K_PRIVATE:
            flags |= TOKEN_FLAG_PRIVATE;
            return true;
        case K_DYNAMIC:
            flags |= TOKEN_FLAG_DYNAMIC;
            return true;
        case K_OVERRIDE:
            flags |= TOKEN_FLAG_OVERRIDE;
            return true;
        case K_PROTECTED:
            flags |= TOKEN_FLAG_PROTECTED;
            return true;
        case K_ASYNC:
            flags |= TOKEN_FLAG_ASYNC;
            break;  // and a plain word carrying the bit
        case K_EACH:
            // 'for each': the word marks the loop; elsewhere it is a name.
            if (!parent->childs.empty() && parent->childs.back() && parent->childs.back()->type == TOKEN_FOR) {
                static_cast<TokenFor*>(parent->childs.back())->isEach = 1;
                return true;
            }
            break;
        case K_USE_STATIC:
            if (TokenClass* c = lastClass()) c->usesStaticInit = 1;
            return true;
        default:
            break;
    }
    return false;
}

// The token of a declaration word (var, function, class...), or null.
Token* declarationToken(Kind kind, int start, int line, Token* parent, int& flags, std::string& leading) {
    Token* t = nullptr;
    switch (kind) {
        case K_VAR:
        case K_CONST: {
            semicolonBefore(parent);
            TokenVar* v = new TokenVar(kind == K_VAR ? TOKEN_VAR : TOKEN_CONST, "", start, line, parent);
            if (kind == K_CONST) v->disableOutput = constSwitch() ? 1 : 0;
            v->comment = pendingComment();
            t = v;
            break;
        }
        case K_FUNCTION: {
            // 'async function': the async word gives its bits to the function.
            if (!parent->childs.empty()) {
                Token* last = parent->childs.back();
                if (last && (last->modifierFlags & TOKEN_FLAG_ASYNC)) {
                    parent->childs.pop_back();
                    flags |= static_cast<int>(last->modifierFlags);
                    leading = last->leadingText + leading;
                }
            }
            t = new TokenFunction(TOKEN_FUNCTION, "", start, line, parent);
            t->comment = pendingComment();
            break;
        }
        case K_VECTOR:
            t = new TokenVector(TOKEN_WORD, "Vector", start, line, parent);
            break;
        case K_IMPORT:
            t = new TokenImport(TOKEN_IMPORT, "", start, line, parent);
            break;
        case K_CLASS: {
            TokenClass* c = new TokenClass(TOKEN_CLASS, "", start, line, parent);
            c->comment = pendingComment();
            pCurAddClass = c;
            t = c;
            break;
        }
        case K_PACKAGE:
            t = new TokenPackage(TOKEN_PACKAGE, "", start, line, parent);
            break;
        case K_INTERFACE:
            t = new TokenInterface(TOKEN_INTERFACE, "", start, line, parent);
            break;
        case K_EXTENDS:
            t = new TokenExtends(TOKEN_EXTENDS, "extends", start, line, parent);
            break;
        case K_IMPLEMENTS:
            t = new TokenExtends(TOKEN_IMPLEMENTS, "implements", start, line, parent);
            break;
        case K_INCLUDE:
            t = new Token(TOKEN_INCLUDE, "", start, line, parent);
            break;
        case K_EMBED:
            if (parent->type == TOKEN_BRACKET && parent->childs.empty()) {
                t = new TokenEmbed(TOKEN_AS, "", start, line, parent);
                parent->type = TOKEN_AS;
            }
            break;
        default:
            break;
    }
    return t;
}

// The token of a statement or expression keyword, or null.
Token* keywordToken(Kind kind, int start, int line, Token* parent) {
    Token* t = nullptr;
    switch (kind) {
        case K_CONTINUE:
            t = new TokenContinue(TOKEN_CONTINUE, "", start, line, parent);
            break;
        case K_BREAK:
            t = new TokenBreak(TOKEN_BREAK, "", start, line, parent);
            break;
        case K_AS:
            t = new TokenAs(TOKEN_AS, "", start, line, parent);
            break;
        case K_SUPER:
            t = new TokenSuper(TOKEN_SUPER, "", start, line, parent);
            break;
        case K_IS:
            t = new TokenIs(TOKEN_IS, "", start, line, parent);
            break;
        case K_CASE:
            t = new TokenCase(TOKEN_CASE, "", start, line, parent);
            break;
        case K_DEFAULT:
            t = new TokenCase(TOKEN_DEFAULT, "", start, line, parent);
            break;
        case K_CATCH:
            t = new TokenCatch(TOKEN_CATCH, "", start, line, parent);
            break;
        case K_JS:
            t = new TokenUntyped(TOKEN_UNTYPED, "__JS__", start, line, parent);
            break;
        case K_INCLUDESTR:
            t = new TokenUntyped(TOKEN_UNTYPED, "__INCLUDESTR__", start, line, parent);
            break;
        case K_FOR:
            t = new TokenFor(TOKEN_FOR, "for", start, line, parent);
            break;
        case K_WHILE:
            t = new Token(TOKEN_WHILE, "while", start, line, parent);
            break;
        case K_IN:
            t = new TokenIn(TOKEN_IN, "in", start, line, parent);
            break;
        case K_USUPER:
            t = new Token(TOKEN_SYSTEM, "\n/*warning: _super is Quor System keywords*/_super", start, line, parent);
            break;
        case K_RETURN:
            t = new Token(TOKEN_RETURN, "return", start, line, parent);
            break;
        case K_NEW:
            t = new TokenNew(TOKEN_NEW, "new", start, line, parent);
            break;
        case K_WITH:
            t = new TokenWith(TOKEN_WITH, "", start, line, parent);
            break;
        case K_AWAIT:
            t = new Token(TOKEN_RAW, "await", start, line, parent);
            break;
        default:
            break;
    }
    return t;
}

// The token of a word that is no keyword: a quoted literal, a number or a
// name; a qualified name that opens a block without its define is put in
// undefinedCondition.
Token* plainToken(std::string& value, bool quoted, const WordClass* wc, const char* text, int end, int start,
                  int line, Token* parent, std::string& undefinedCondition) {
    if (quoted) return new Token(TOKEN_RAW, std::move(value), start, line, parent);
    if (xstringmthod::IsAllDigit(value.c_str())) return new Token(TOKEN_NUMBER, std::move(value), start, line, parent);
    const int type = wc ? wc->type : static_cast<int>(TOKEN_WORD);
    std::string original;
    if (value.find("::", 1) != std::string::npos &&
        translateSettings().defines.find(value) == translateSettings().defines.end()) {
        // A qualified name that opens a block is a conditional-compilation
        // constant; without its define the block would be written as code.
        const char* p = text + end + 1;
        while (*p && static_cast<unsigned char>(*p) <= ' ') ++p;
        if (*p == '{') undefinedCondition = value;
        original = value;
        value = dropQualifiers(value);
    }
    Token* t = new Token(type, std::move(value), start, line, parent);
    if (!original.empty())
        parallel::shared([t, original = std::move(original)]() mutable { nsmember::noteQualified(t, std::move(original)); });
    return t;
}

}  // namespace

void prepareWordTable() { classify("if"); }

int Token::_addWord_(const char* text, const char* word, int end, int line, Token* parent, int& flags,
                     std::string& leading) {
    if (!text || !word || end < 0 || !parent) return 0;
    const int start = static_cast<int>(word - text);
    if (end < start) return 0;
    const bool quoted = word[0] == '"' || word[0] == '\'';

    // Blanks deleted around dots (0x01) and carriage returns are no part of
    // the value.
    const size_t n = static_cast<size_t>(end - start + 1);
    std::string value(word, n);
    bool deleted = false;
    for (size_t k = 0; k < n && !quoted && !deleted; ++k) deleted = word[k] == '\x01' || word[k] == '\r';
    if (deleted) {
        value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == '\x01' || c == '\r'; }),
                    value.end());
        if (value.empty()) return 0;
    }

    if (!quoted) warnIfBroken(parent, line, value);

    const WordClass* wc = quoted ? nullptr : classify(value);
    const Kind kind = wordKind(wc, value, text, end, parent);
    if (applyModifier(kind, parent, flags)) return 0;
    std::string undefinedCondition;  // a conditional block whose constant has no define
    Token* t = declarationToken(kind, start, line, parent, flags, leading);
    if (!t) t = keywordToken(kind, start, line, parent);
    if (!t) t = plainToken(value, quoted, wc, text, end, start, line, parent, undefinedCondition);

    _Comment.clear();
    t->leadingText = std::move(leading);
    leading.clear();
    t->modifierFlags = static_cast<uint32_t>(flags);
    flags = 0;
    parent->push(t);
    if (!undefinedCondition.empty())
        warnAt(parent, line, diagText<Diag::ConditionNotDefined>(undefinedCondition, undefinedCondition));
    return 0;
}
