// Truncation of the values stored in int and uint variables. A value is left
// as written when its form shows that it is already an int (or uint): an
// integer literal, a variable of the type, int(...), a call of an own
// function declared int, or a bitwise expression. Sums, differences and
// products can leave the range (h * 31 + c), so they are truncated.
#include <cstdlib>
#include <cstring>

#include "TokenFunction.h"
#include "intcoerce.h"

namespace intcoerce {

namespace {

// What a value is known to be: bit 1 an integer in the int range, bit 2 one
// in the uint range.
constexpr int kInt = 1, kUint = 2;

// The kinds of an integer literal (decimal or hexadecimal), 0 for any other.
int literalKind(const std::string& s) {
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    const size_t start = hex ? 2 : 0;
    if (s.size() <= start || s.size() - start > (hex ? 8 : 10)) return 0;
    for (size_t i = start; i < s.size(); ++i) {
        const char c = s[i];
        if (!(c >= '0' && c <= '9') && !(hex && strchr("abcdefABCDEF", c))) return 0;
    }
    const unsigned long long n = strtoull(s.c_str() + start, nullptr, hex ? 16 : 10);
    if (n > 0xffffffffULL) return 0;
    return n > 0x7fffffffULL ? kUint : kInt | kUint;
}

// A local or member variable or a parameter declared int or uint (all of
// them hold truncated values), or an array or string length.
int wordKind(const Token* t) {
    const std::string& v = t->value;
    const size_t dot = v.find('.');
    if (dot != std::string::npos && dot > 0 && v.size() > 7 && v.compare(v.size() - 7, 7, ".length") == 0)
        return kInt | kUint;
    if (!namesDeclaration(t)) return 0;
    const std::string& type = t->refType;
    return type == "int" ? kInt : type == "uint" ? kUint : 0;
}

// A call of a method or local function declared int or uint, whose returns
// are truncated.
int callKind(const Token* t) {
    const auto* f = dynamic_cast<const TokenFunction*>(t->refToken);
    if (!f || f->accessorKind != 0 || !f->typeToken) return 0;
    const std::string& v = t->value;
    const size_t dot = v.rfind('.');
    if (v.compare(dot == std::string::npos ? 0 : dot + 1, std::string::npos, f->name) != 0) return 0;
    const std::string& type = f->typeToken->value;
    return type == "int" ? kInt : type == "uint" ? kUint : 0;
}

bool isComparison(const Token* t) {
    if (t->type == TOKEN_IS || t->type == TOKEN_IN || (t->type == TOKEN_WORD && t->value == "in")) return true;
    if (t->type != TOKEN_OPERATOR) return false;
    static const char* const ops[] = {"==", "!=", "===", "!==", "<", ">", "<=", ">="};
    for (const char* op : ops)
        if (t->value == op) return true;
    return false;
}

// The declared type of the variable or own function that a lone word (or a
// call of it, when called) names, else null.
const std::string* declaredType(const Token* t, bool called) {
    if (called) {
        const auto* f = dynamic_cast<const TokenFunction*>(t->refToken);
        if (!f || f->accessorKind != 0 || !f->typeToken) return nullptr;
        const std::string& v = t->value;
        const size_t dot = v.rfind('.');
        if (v.compare(dot == std::string::npos ? 0 : dot + 1, std::string::npos, f->name) != 0) return nullptr;
        return &f->typeToken->value;
    }
    return namesDeclaration(t) ? &t->refType.str() : nullptr;
}

bool booleanForm(const TokenVector_t& v, size_t from, size_t to);

// A single operand whose value is a Boolean: true, false, a Boolean
// variable, Boolean(x), a call of a function declared Boolean, or a group
// holding such a value.
bool booleanOperand(const TokenVector_t& v, size_t from, size_t to) {
    const Token* t = v[from];
    size_t next = from + 1;
    while (next < to && !v[next]) ++next;
    if (t->type == TOKEN_PAREN && next == to) return booleanForm(t->childs, 0, t->childs.size());
    if (t->type != TOKEN_WORD && t->type != TOKEN_SYSTEM) return false;
    if (next == to) {
        if (t->value == "true" || t->value == "false") return true;
        const std::string* type = declaredType(t, false);
        return type && *type == "Boolean";
    }
    size_t after = next + 1;
    while (after < to && !v[after]) ++after;
    if (after != to || v[next]->type != TOKEN_PAREN) return false;
    if (t->value == "Boolean") return true;
    const std::string* type = declaredType(t, true);
    return type && *type == "Boolean";
}

// One operand of && or ||: a comparison (with no & | ^ around it, which
// bind more loosely), a negation, or a Boolean operand.
bool booleanTerm(const TokenVector_t& v, size_t from, size_t to) {
    bool compared = false;
    size_t first = to, operators = 0;
    for (size_t i = from; i < to; ++i) {
        const Token* t = v[i];
        if (!t) continue;
        if (first == to) first = i;
        if (t->type == TOKEN_AS || t->type == TOKEN_QUESTION || t->type == TOKEN_ASSIGN) return false;
        if (isComparison(t)) compared = true;
        if (t->type != TOKEN_OPERATOR) continue;
        if (t->value == "&" || t->value == "|" || t->value == "^") return false;
        ++operators;
    }
    if (first == to) return false;
    if (compared) return true;
    if (v[first]->type == TOKEN_OPERATOR && v[first]->value == "!") return operators == 1;
    return operators == 0 && booleanOperand(v, first, to);
}

// Whether the value in slots [from, to) is always true or false.
bool booleanForm(const TokenVector_t& v, size_t from, size_t to) {
    size_t start = from;
    for (size_t i = from; i <= to; ++i) {
        const Token* t = i < to ? v[i] : nullptr;
        if (i < to && (!t || t->type != TOKEN_OPERATOR || (t->value != "&&" && t->value != "||"))) continue;
        if (!booleanTerm(v, start, i)) return false;
        start = i + 1;
    }
    return true;
}

// Whether the value in slots [from, to) is an arithmetic or bitwise result,
// always a number: its operators are all such, and + is not among them.
bool arithmeticForm(const TokenVector_t& v, size_t from, size_t to) {
    static const char* const ops[] = {"*", "/", "%", "-", "&", "|", "^", "<<", ">>", ">>>", "~"};
    bool any = false;
    for (size_t i = from; i < to; ++i) {
        const Token* t = v[i];
        if (!t) continue;
        if (t->type == TOKEN_QUESTION || t->type == TOKEN_ASSIGN || t->type == TOKEN_AS || t->type == TOKEN_IS ||
            t->type == TOKEN_IN || t->type == TOKEN_COLON)
            return false;
        if (t->type != TOKEN_OPERATOR) continue;
        bool known = false;
        for (const char* op : ops) known = known || t->value == op;
        if (!known) return false;
        any = true;
    }
    return any;
}

// Whether it is a string: a string literal or a String variable.
bool stringForm(const TokenVector_t& v, size_t from, size_t to) {
    while (from < to && !v[from]) ++from;
    if (from + 1 != to) return false;
    const Token* t = v[from];
    if (t->type == TOKEN_RAW || t->type == TOKEN_WORD)
        if (!t->value.empty() && (t->value[0] == '"' || t->value[0] == '\'')) return true;
    if (t->type != TOKEN_WORD) return false;
    const std::string* type = declaredType(t, false);
    return type && *type == "String";
}

int rankOf(const std::string& op) {
    static const char* const ranks[][4] = {
        {"|", nullptr}, {"^", nullptr}, {"&", nullptr}, {"<<", ">>", ">>>", nullptr}, {"+", "-", nullptr},
        {"*", nullptr}};
    for (int r = 0; r < 6; ++r)
        for (const char* const* p = ranks[r]; *p; ++p)
            if (op == *p) return r + 1;
    return 0;
}

int combine(const std::string& op, int a, int b) {
    if (op == ">>>") return kUint;
    if (op == "|" || op == "&" || op == "^" || op == "<<" || op == ">>") return kInt;
    (void)a;
    (void)b;
    return 0;  // + - * can overflow
}

// Precedence climbing over the operand forms above; anything else makes the
// value unknown (0).
class Reader {
public:
    Reader(const TokenVector_t& v, size_t from, size_t to) : v_(v), at_(from), to_(to) { skip(); }

    int all() {
        const int k = expression(1);
        return bad_ || at_ < to_ ? 0 : k;
    }

private:
    const TokenVector_t& v_;
    size_t at_, to_;
    bool bad_ = false;

    void skip() {
        while (at_ < to_ && !v_[at_]) ++at_;
    }
    const Token* peek() const { return at_ < to_ ? v_[at_] : nullptr; }
    const Token* take() {
        const Token* t = peek();
        ++at_;
        skip();
        return t;
    }
    static bool isOp(const Token* t, const char* op) { return t && t->type == TOKEN_OPERATOR && t->value == op; }

    int expression(int minRank) {
        int k = unary();
        for (;;) {
            const Token* op = peek();
            if (bad_ || !op || op->type != TOKEN_OPERATOR) return k;
            const int r = rankOf(op->value);
            if (!r || r < minRank) return k;
            take();
            k = combine(op->value, k, expression(r + 1));
        }
    }

    int unary() {
        const Token* t = peek();
        if (!t) {
            bad_ = true;
            return 0;
        }
        if (t->type == TOKEN_OPERATOR) {
            take();
            const int k = unary();
            if (t->value == "-") return k & kInt;
            if (t->value == "+" || t->value == "++" || t->value == "--") return k;
            if (t->value == "~") return kInt;
            return 0;
        }
        const int k = primary();
        while (isOp(peek(), "++") || isOp(peek(), "--")) take();
        return k;
    }

    // An operand; anything that is not one of the forms read here (a call,
    // an index, a member of a group) is read as a number of unknown kind.
    int primary() {
        const Token* t = take();
        const Token* next = peek();
        if ((t->value == "int" || t->value == "uint") && next && next->type == TOKEN_PAREN) {
            take();
            return t->value == "int" ? kInt : kUint;
        }
        int k = 0;
        if (t->type == TOKEN_NUMBER) {
            k = literalKind(t->value);
        } else if (t->type == TOKEN_WORD && next && next->type == TOKEN_PAREN) {
            take();
            k = callKind(t);
        } else if (t->type == TOKEN_WORD) {
            k = wordKind(t);
        }
        else if (t->type == TOKEN_PAREN)
            k = Reader(t->childs, 0, t->childs.size()).all();
        else if (t->type != TOKEN_RAW && t->type != TOKEN_BRACKET && t->type != TOKEN_SYSTEM)
            bad_ = true;
        for (; (next = peek()); take()) {
            const bool continued = next->type == TOKEN_PAREN || next->type == TOKEN_BRACKET ||
                                   (next->type == TOKEN_WORD && !next->value.empty() && next->value[0] == '.');
            if (!continued) break;
            k = 0;
        }
        return k;
    }
};

}  // namespace

bool namesDeclaration(const Token* t) {
    const Token* d = t->refToken;
    if (!d || (d->type != TOKEN_DECLARED_NAME && d->type != TOKEN_WORD)) return false;
    // The name chain records the declaration of a word's head: the word
    // names it only when it ends with the name (name, this.name, Class.name;
    // the chain may have put the package before the class). An int or uint
    // has no members of its own that a longer word could name.
    const std::string& v = t->value;
    const size_t dot = v.rfind('.');
    if (dot == std::string::npos) return v == d->value;
    return dot > 0 && v.compare(dot + 1, std::string::npos, d->value) == 0;
}

const char* truncationFor(const std::string& type) {
    if (type == "int") return "|0";
    if (type == "uint") return ">>>0";
    return nullptr;
}

const char* conversionFor(const std::string& type) {
    if (type == "Boolean") return "!!";
    if (type == "String") return "String";
    if (type == "Number") return "Number";
    return truncationFor(type);
}

bool needsTruncation(const TokenVector_t& v, size_t from, size_t to, const char* cut) {
    if (to > v.size()) to = v.size();
    if (from >= to) return false;
    switch (cut[0]) {
        case '!':
            return !booleanForm(v, from, to);
        case 'S': {
            // Only a value plainly a number: null and objects stay as they are.
            size_t i = from;
            while (i < to && !v[i]) ++i;
            if (i + 1 == to && v[i]->type == TOKEN_NUMBER) return true;
            if (i + 1 == to && v[i]->type == TOKEN_WORD) {
                const std::string* type = declaredType(v[i], false);
                if (type && *type == "Number") return true;
            }
            return arithmeticForm(v, from, to) || Reader(v, from, to).all() != 0;
        }
        case 'N':
            return stringForm(v, from, to);
        default:
            break;
    }
    const int want = cut[0] == '|' ? kInt : kUint;
    return !(Reader(v, from, to).all() & want);
}

void writeElements(Token* group, std::string& text, Parse* file, int flag, const char* cut, size_t skip) {
    const TokenVector_t& v = group->childs;
    size_t from = 0, mark = text.size(), element = 0;
    for (size_t i = 0; i <= v.size(); ++i) {
        Token* c = i < v.size() ? v[i] : nullptr;
        if (i == v.size() || (c && c->type == TOKEN_COMMA)) {
            if (element++ >= skip && needsTruncation(v, from, i, cut)) wrap(text, mark, cut);
            if (!c) break;
            text += c->leadingText;
            text += ',';
            from = i + 1;
            mark = text.size();
            continue;
        }
        if (!c) continue;
        text += c->leadingText;
        if (!c->enabled) continue;
        const int used = c->toJsScript(text, file, 0, flag);
        if (used > 0) i += static_cast<size_t>(used);
    }
}

void wrap(std::string& text, size_t at, const char* cut) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const bool suffix = cut[0] == '|' || cut[0] == '>';
    text.insert(at, 1, '(');
    if (!suffix) text.insert(at, cut);
    text += ')';
    if (suffix) text += cut;
}

}  // namespace intcoerce
