// Truncation of the values stored in int and uint variables. A value is left
// as written when its form shows that it is already an int (or uint): an
// integer literal, a variable of the type, int(...), a call of an own
// function declared int, or a bitwise expression. Sums, differences and
// products can leave the range (h * 31 + c), so they are truncated.
#include <cstdlib>
#include <cstring>

#include <string_view>
#include <unordered_map>

#include "TranslateSettings.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenParent.h"
#include "intcoerce.h"
#include "tokenutil.h"
#include "xstringmethod.h"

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
        return &f->typeToken->value.str();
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
    if (!type && t->refToken) type = memberTypeThrough(t, true);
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

// The member name of class cls or a super class in the table `members`
// (instance or static ones), declared with a type: a variable, or when
// called a method; else null.
const Token* typedMember(TokenClass* cls, std::unordered_map<std::string, Token*> TokenClass::*members,
                         const std::string& name, bool called) {
    int steps = 0;
    for (TokenClass* k = cls; k && steps < tokenutil::kMaxSuperSteps; k = k->resolvedSuperClass(), ++steps) {
        auto it = (k->*members).find(name);
        if (it == (k->*members).end()) continue;
        const Token* m = it->second;
        if (!m || !m->typeToken) return nullptr;
        if (const auto* f = dynamic_cast<const TokenFunction*>(m)) return called && !f->accessorKind ? m : nullptr;
        return !called && m->type == TOKEN_DECLARED_NAME ? m : nullptr;
    }
    return nullptr;
}

const Token* typedVariable(TokenClass* cls, const std::string& name, bool called = false) {
    return typedMember(cls, &TokenClass::instanceMembers, name, called);
}

// The declared type of the static variable (or, called, function) that
// word t names after its class (K.m, pkg.K.m), or null.
const std::string* staticMemberType(const Token* t, bool called) {
    const std::string& v = t->value;
    const size_t dot = v.rfind('.');
    if (dot == std::string::npos || dot == 0) return nullptr;
    TokenClass* cls = annotatedClass(t, v.substr(0, dot));
    const Token* m = cls ? typedMember(cls, &TokenClass::staticMembers, v.substr(dot + 1), called) : nullptr;
    return m ? &m->typeToken->value.str() : nullptr;
}

// What a value is known to hold, for the conversions of String, Number and
// Boolean targets: kAny stands for *, Object and what the form does not
// tell; kTyped for an instance of another type, which AS3 would not store.
enum Form { kAny, kNumber, kString, kBoolean, kTyped };

Form formOfType(const std::string& type) {
    if (type == "Number" || type == "int" || type == "uint") return kNumber;
    if (type == "String") return kString;
    if (type == "Boolean") return kBoolean;
    if (type.empty() || type == "*" || type == "Object" || type == "?") return kAny;
    return kTyped;
}

using xstringmthod::endsWith;

// The form of what a call of the word t gives: conversions, Math, the
// string methods and own functions of a declared type.
Form callForm(const Token* t) {
    const std::string& v = t->value;
    static const char* const numbers[] = {"int", "uint", "Number", "parseInt", "parseFloat"};
    for (const char* n : numbers)
        if (v == n) return kNumber;
    if (v == "String") return kString;
    if (v == "Boolean" || v == "isNaN" || v == "isFinite") return kBoolean;
    if (v.compare(0, 5, "Math.") == 0 && v.find('.', 5) == std::string::npos) return kNumber;
    static const char* const strings[] = {".toString", ".toFixed", ".toPrecision", ".toUpperCase", ".toLowerCase",
                                          ".charAt", ".substr", ".substring", ".join"};
    for (const char* n : strings)
        if (endsWith(v, n)) return kString;
    static const char* const indices[] = {".indexOf", ".lastIndexOf", ".charCodeAt"};
    for (const char* n : indices)
        if (endsWith(v, n)) return kNumber;
    const std::string* type = declaredType(t, true);
    if (!type && t->refToken) type = memberTypeThrough(t, true);
    if (!type) type = staticMemberType(t, true);
    return type ? formOfType(*type) : kAny;
}

// The form of a word read as a value: a variable (or member reached through
// a typed reference) of a declared type, a constant of Math, int, uint or
// Number, or a length.
Form wordForm(const Token* t) {
    const std::string& v = t->value;
    if (v == "true" || v == "false") return kBoolean;
    if (v == "NaN" || v == "Infinity") return kNumber;
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'')) return v.back() == v[0] ? kString : kAny;
    if (v.compare(0, 5, "Math.") == 0 || v.compare(0, 4, "int.") == 0 || v.compare(0, 5, "uint.") == 0 ||
        v.compare(0, 7, "Number.") == 0)
        return v.find('.', v.find('.') + 1) == std::string::npos ? kNumber : kAny;
    if (wordKind(t)) return kNumber;
    if (namesDeclaration(t)) return formOfType(t->refType);
    const std::string* type = t->refToken ? memberTypeThrough(t) : nullptr;
    if (!type) type = staticMemberType(t, false);
    return type ? formOfType(*type) : kAny;
}

// Deeper than any value worth telling apart: what nests further (a ? b ? c
// : d : e, groups in groups) is of any type, so that a long chain stays
// linear.
constexpr int kMaxFormDepth = 8;

Form formOf(const TokenVector_t& v, size_t from, size_t to, int depth);

// One operand: a literal, a word, a call or an index of a vector, a group,
// with a unary operator before it.
Form operandForm(const TokenVector_t& v, size_t from, size_t to, int depth) {
    while (from < to && !v[from]) ++from;
    if (from >= to) return kAny;
    const Token* t = v[from];
    if (t->type == TOKEN_OPERATOR) {
        // A unary operator on one operand: no binary one follows (-a || b).
        for (size_t i = from + 1; i < to; ++i) {
            const Token* c = v[i];
            if (!c) continue;
            if ((c->type == TOKEN_OPERATOR && c->value != "++" && c->value != "--") || c->type == TOKEN_QUESTION ||
                c->type == TOKEN_ASSIGN || c->type == TOKEN_AS || c->type == TOKEN_IS || c->type == TOKEN_IN)
                return kAny;
        }
        const std::string& o = t->value;
        if (o == "!") return kBoolean;
        return o == "-" || o == "+" || o == "~" || o == "++" || o == "--" ? kNumber : kAny;
    }
    // The tokens that follow the first one.
    size_t next = from + 1;
    while (next < to && !v[next]) ++next;
    size_t after = next + 1;
    while (after < to && !v[after]) ++after;
    if (next < to && v[next]->type == TOKEN_OPERATOR && (v[next]->value == "++" || v[next]->value == "--"))
        return after >= to ? kNumber : kAny;
    switch (t->type) {
        case TOKEN_NUMBER:
            return next >= to ? kNumber : kAny;
        case TOKEN_IS:
            return kBoolean;
        case TOKEN_NEW:
        case TOKEN_FUNCTION:
            return kTyped;
        case TOKEN_BRACKET:
        case TOKEN_BLOCK:
            return next >= to ? kTyped : kAny;
        case TOKEN_PAREN:
            return next >= to ? formOf(t->childs, 0, t->childs.size(), depth + 1) : kAny;
        case TOKEN_RAW:
        case TOKEN_WORD:
        case TOKEN_SYSTEM:
            break;
        default:
            return kAny;
    }
    if (next >= to) return wordForm(t);
    // T(x).m, v[i].m: the member's type.
    size_t end = to - 1;
    while (!v[end]) --end;
    if (v[end]->type == TOKEN_WORD && v[end]->value[0] == '.') {
        const std::string* type = memberTypeAfter(v[end]);
        return type ? formOfType(*type) : kAny;
    }
    if (after < to) {
        // v[i][j] of a vector of vectors.
        for (size_t k = next; k < to; ++k)
            if (v[k] && v[k]->type != TOKEN_BRACKET) return kAny;
    }
    const Token* n = v[next];
    if (n->type == TOKEN_PAREN) return after >= to ? callForm(t) : kAny;
    if (n->type != TOKEN_BRACKET || !namesDeclaration(t)) return kAny;
    // An element of a vector: its element type.
    std::string_view type = t->refType.str();
    for (size_t k = next; k < to; ++k) {
        if (!v[k]) continue;
        if (type.substr(0, 8) != "Vector.<" || type.back() != '>') return kAny;
        type = type.substr(8, type.size() - 9);
    }
    return formOfType(std::string(type));
}

// The form of the value in slots [from, to): operands joined by +, or a
// conditional whose branches agree.
Form formOf(const TokenVector_t& v, size_t from, size_t to, int depth) {
    if (depth > kMaxFormDepth) return kAny;
    if (booleanForm(v, from, to)) return kBoolean;
    if (arithmeticForm(v, from, to) || Reader(v, from, to).all()) return kNumber;
    size_t start = from, question = to;
    int open = 0;  // conditionals not yet at their ":"
    bool joined = false, anyString = false, allNumbers = true;
    const Token* prev = nullptr;
    for (size_t i = from; i < to; ++i) {
        const Token* t = v[i];
        if (!t) continue;
        if (t->type == TOKEN_QUESTION) {
            if (open++ == 0 && question == to) question = i;
        } else if (t->type == TOKEN_COLON && open > 0 && --open == 0) {
            const Form a = formOf(v, question + 1, i, depth + 1), b = formOf(v, i + 1, to, depth + 1);
            return a == b ? a : kAny;
        } else if (question == to && t->type == TOKEN_OPERATOR && t->value == "+" && prev &&
                   tokenutil::endsOperand(prev)) {
            const Form f = formOf(v, start, i, depth + 1);
            anyString = anyString || f == kString;
            allNumbers = allNumbers && f == kNumber;
            start = i + 1;
            joined = true;
        }
        prev = t;
    }
    if (question != to) return kAny;
    if (!joined) return operandForm(v, from, to, depth);
    const Form f = formOf(v, start, to, depth + 1);
    if (anyString || f == kString) return kString;
    return allNumbers && f == kNumber ? kNumber : kAny;
}

}  // namespace

const std::string* memberTypeAfter(const Token* t) {
    const std::string& v = t->value;
    if (v.size() < 2 || v[0] != '.' || v.find('.', 1) != std::string::npos) return nullptr;
    const Token* prev = tokenutil::sibling(t, -1);
    TokenClass* cls = nullptr;
    if (prev && prev->type == TOKEN_PAREN) {
        // T(x).m with T a project class: a cast.
        const Token* callee = tokenutil::sibling(prev, -1);
        const Token* before = callee ? tokenutil::sibling(callee, -1) : nullptr;
        if (callee && callee->type == TOKEN_WORD && !(before && before->type == TOKEN_NEW))
            cls = annotatedClass(t, callee->value);
    } else if (prev && prev->type == TOKEN_BRACKET) {
        // v[i].m (v[i][j].m) with v a vector of a project class.
        long k = prev->index;
        int depth = 0;
        for (; k >= 0 && t->parent->childs[k] && t->parent->childs[k]->type == TOKEN_BRACKET; --k) ++depth;
        const Token* vec = k >= 0 ? t->parent->childs[k] : nullptr;
        if (vec && vec->type == TOKEN_WORD && namesDeclaration(vec)) {
            std::string_view type = vec->refType.str();
            for (; depth > 0 && type.size() > 9 && type.substr(0, 8) == "Vector.<" && type.back() == '>'; --depth)
                type = type.substr(8, type.size() - 9);
            if (depth == 0) cls = annotatedClass(t, std::string(type));
        }
    }
    const Token* member = cls ? typedVariable(cls, v.substr(1)) : nullptr;
    return member ? &member->typeToken->value.str() : nullptr;
}

const std::string* memberTypeThrough(const Token* t, bool called) {
    std::string_view v = t->value;
    if (v.substr(0, 5) == "this.") v.remove_prefix(5);
    const Token* d = t->refToken;
    size_t dot = v.find('.');
    if (dot == std::string::npos) return nullptr;
    if (v.compare(0, dot, d->value) != 0) {
        // K.r.m with r a static variable of class K.
        const size_t next = v.find('.', dot + 1);
        if (next == std::string::npos || v.compare(dot + 1, next - dot - 1, d->value) != 0 ||
            !annotatedClass(t, std::string(v.substr(0, dot))))
            return nullptr;
        dot = next;
    }
    TokenClass* cls = annotatedClass(t, t->refType);
    const Token* member = nullptr;
    while (cls && dot != std::string::npos) {
        const size_t from = dot + 1;
        dot = v.find('.', from);
        const std::string name(v.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
        member = typedVariable(cls, name, called && dot == std::string::npos);
        if (!member) return nullptr;
        if (dot != std::string::npos) cls = annotatedClass(member, member->typeToken->value);
    }
    return member && dot == std::string::npos ? &member->typeToken->value.str() : nullptr;
}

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

const char* conversionNeeded(const TokenVector_t& v, size_t from, size_t to, const char* cut) {
    if (to > v.size()) to = v.size();
    if (from >= to) return nullptr;
    switch (cut[0]) {
        case '!':
            return booleanForm(v, from, to) ? nullptr : cut;
        case 'S': {
            // null stays null; an instance of another type is left alone.
            const Form f = formOf(v, from, to, 0);
            if (f == kString || f == kTyped) return nullptr;
            if (f != kAny) return cut;
            size_t i = from;
            while (i < to && !v[i]) ++i;
            if (i + 1 == to && v[i]->value == "null") return nullptr;
            return __ISTOTS ? nullptr : "Quor.__str";
        }
        case 'N': {
            const Form f = formOf(v, from, to, 0);
            return f == kNumber || f == kTyped ? nullptr : cut;
        }
        default:
            break;
    }
    const int want = cut[0] == '|' ? kInt : kUint;
    if (Reader(v, from, to).all() & want) return nullptr;
    if (__ISTOTS) {
        // TypeScript truncates only numbers and values of type any.
        size_t first = to, count = 0;
        for (size_t i = from; i < to; ++i)
            if (v[i] && count++ == 0) first = i;
        const Form f = formOf(v, from, to, 0);
        const bool lone = count == 1;
        if (f == kString || f == kBoolean || f == kTyped ||
            (lone && (v[first]->value == "null" || v[first]->value == "undefined")))
            return want == kInt ? (lone ? "as any|0" : "(as any)|0") : lone ? "as any>>>0" : "(as any)>>>0";
    }
    return cut;
}

void writeElements(Token* group, std::string& text, Parse* file, int flag, const char* cut, size_t skip) {
    const TokenVector_t& v = group->childs;
    size_t from = 0, mark = text.size(), element = 0;
    for (size_t i = 0; i <= v.size(); ++i) {
        Token* c = i < v.size() ? v[i] : nullptr;
        if (i == v.size() || (c && c->type == TOKEN_COMMA)) {
            const char* conversion = element++ >= skip ? conversionNeeded(v, from, i, cut) : nullptr;
            if (conversion) wrap(text, mark, conversion);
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
        const int used = c->toJsScript(text, file, EMIT_PLAIN, flag);
        if (used > 0) i += static_cast<size_t>(used);
    }
}

void wrap(std::string& text, size_t at, const char* cut) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // A TypeScript cast before the truncation: (x as any)|0, ((a+b) as any)|0.
    const bool grouped = cut[0] == '(';
    if (grouped || cut[0] == 'a') {
        cut += grouped ? 8 : 6;
        text.insert(at, grouped ? "((" : "(");
        text += grouped ? ") as any)" : " as any)";
        text += cut;
        return;
    }
    const bool suffix = cut[0] == '|' || cut[0] == '>';
    text.insert(at, 1, '(');
    if (!suffix) text.insert(at, cut);
    text += ')';
    if (suffix) text += cut;
}

}  // namespace intcoerce
