// Stores and returns of int, uint and other typed values, converted as AS3 converts them.
#include <string>

#include "TokenFunction.h"
#include "TokenJsInternal.h"
#include "intcoerce.h"

namespace tokenjs {

// The conversion that a value stored into word t needs (op the assignment
// after it, null for ++ and --): t must name a local variable, a parameter,
// a member or static variable, a member reached through a typed reference,
// after a cast or of a vector element, declared with a primitive type.
const char* storedConversion(Token* t, const Token* op) {
    if (t->value[0] == '.') {
        // T(x).m, v[i].m: number updates of int and uint members only.
        const string* type = intcoerce::memberTypeAfter(t);
        const char* cut = type ? intcoerce::conversionFor(*type) : nullptr;
        return cut && (isPlainAssign(op) || cut[0] == '|' || cut[0] == '>') ? cut : nullptr;
    }
    const Token* d = t->refToken;
    if (!d || d == t) return nullptr;
    if (intcoerce::namesDeclaration(t)) return intcoerce::conversionFor(t->refType);
    const string* type = intcoerce::memberTypeThrough(t);
    return type ? intcoerce::conversionFor(*type) : nullptr;
}

// Whether the compound assignment op ("|=", or "|" when split from its
// "=") of an int (or uint) target always leaves an int (or uint): the
// bitwise operators do; + - * can leave the range.
bool keepsInteger(const string& op, const char* cut) {
    const string_view o = op.back() == '=' ? string_view(op).substr(0, op.size() - 1) : string_view(op);
    if (cut[0] == '|') return o == "<<" || o == ">>" || o == "|" || o == "&" || o == "^";
    return o == ">>>";
}

// A token that no expression holds: the value before it has ended.
bool endsExpression(const Token* t) {
    switch (t->type) {
        case TOKEN_COMMA:
        case TOKEN_SEMICOLON:
        case TOKEN_VAR:
        case TOKEN_CONST:
        case TOKEN_FOR:
        case TOKEN_WHILE:
        case TOKEN_RETURN:
        case TOKEN_CASE:
        case TOKEN_DEFAULT:
        case TOKEN_BREAK:
        case TOKEN_CONTINUE:
        case TOKEN_CATCH:
        case TOKEN_WITH:
            return true;
        case TOKEN_CONTROL:
            return t->value != "delete" && t->value != "await";
        default:
            return false;
    }
}

// Writes the value of an assignment from slot `from` on, up to the token
// that ends it, a ":" of a conditional that the value does not open (a ? b
// = c : d), or a token on a new line that begins a new statement; empty
// slots (operands that is and as took) are passed over. Returns the slot of
// the last token written plus the slots it reported; count gets the tokens
// written.
long writeAssignedValue(Token* t, string& out, Parse* file, int mode, int flag, long from, int& count) {
    TokenVector_t& v = t->parent->childs;
    long last = from - 1;
    count = 0;
    const Token* prev = nullptr;
    int conditionals = 0;
    for (long j = from; j < static_cast<long>(v.size());) {
        Token* c = v[j];
        if (!c) {
            ++j;
            continue;
        }
        if (endsExpression(c) || tokenutil::beginsStatement(prev, c)) break;
        if (c->type == TOKEN_QUESTION) ++conditionals;
        if (c->type == TOKEN_COLON && conditionals-- == 0) break;
        if (count) out += c->leadingText;
        const int used = c->toJsScript(out, file, mode, flag);
        last = j + (used > 0 ? used : 0);
        j = last + 1;
        prev = c;
        ++count;
    }
    return last;
}

// The value from slot `from` on (as writeAssignedValue writes it) with its
// first token's leading text; needed gets the conversion that its form needs
// for a target converted with cut (or null), mark where the value's own text
// begins. Returns the last slot written, from - 1 when there is no value.
long writeTruncatedValue(Token* t, string& text, Parse* file, int mode, int flag, long from, const char* cut,
                         const char*& needed, size_t& mark) {
    const TokenVector_t& v = t->parent->childs;
    long j = from;
    while (j < static_cast<long>(v.size()) && !v[j]) ++j;
    needed = nullptr;
    if (j >= static_cast<long>(v.size()) || endsExpression(v[j])) return from - 1;
    text += v[j]->leadingText;
    mark = text.size();
    int count = 0;
    const long last = writeAssignedValue(t, text, file, mode, flag, j, count);
    if (count) needed = intcoerce::conversionNeeded(v, static_cast<size_t>(j), static_cast<size_t>(last + 1), cut);
    return last;
}

// An assignment to an int or uint variable: "x = v" becomes "x=(v)|0" and
// "x op= v" becomes "x=(x op= v)|0" (">>>0" for uint), unless the value
// cannot change. Returns the sibling slots consumed.
int writeTruncatedAssignment(Token* t, string& text, Parse* file, int mode, int flag, const string& f,
                             const Token* op, int opSlots, const char* cut) {
    const bool plain = isPlainAssign(op);
    const size_t start = text.size();
    text += f;
    text += op->leadingText;
    text += op->value;
    if (opSlots == 2) text += sibling(t, 2)->leadingText + "=";
    const long from = t->index + opSlots + 1;
    const char* needed = nullptr;
    size_t mark = 0;
    const long last = writeTruncatedValue(t, text, file, mode, flag, from, cut, needed, mark);
    if (last < from) return opSlots;
    if (plain) {
        if (needed) intcoerce::wrap(text, mark, needed);
    } else if (cut[0] == 'N' ? needed && op->value == "+="
                             : cut[0] != 'S' && (needed || !keepsInteger(op->value, cut))) {
        // n += s with a value that may be a string joins texts: Number(...).
        intcoerce::wrap(text, start, cut);
        text.insert(start, "=");
        text.insert(start, f);
    }
    return static_cast<int>(last - t->index);
}

// Whether a statement may begin right after t: t is "else", "do" or the
// condition of if, while, for or with.
bool endsHeader(const Token* t) {
    if (t->type == TOKEN_CONTROL) return t->value == "else" || t->value == "do";
    if (t->type != TOKEN_PAREN || t->index == 0) return false;
    const Token* k = sibling(t, -1);
    return k && ((k->type == TOKEN_CONTROL && k->value == "if") || k->type == TOKEN_WHILE || k->type == TOKEN_FOR ||
                 k->type == TOKEN_WITH);
}

// Whether the update from slot `first` to slot `last` of t's group stands
// alone as a statement (or as the first or last clause of a for header):
// its value is unused.
bool standsAlone(const Token* t, long first, long last) {
    const TokenVector_t& v = t->parent->childs;
    const Token* prev = nullptr;
    for (long j = first - 1; !prev && j >= 0; --j) prev = v[j];
    const Token* next = nullptr;
    for (long j = last + 1; !next && j < static_cast<long>(v.size()); ++j) next = v[j];
    const int group = t->parent->type;
    if (group == TOKEN_BRACKET) return false;
    if (group == TOKEN_PAREN) {
        // for (u--; c; u--): the condition between the two ";" is a value;
        // the clauses around it are lists of values left unused.
        const Token* head = sibling(t->parent, -1);
        if (!head || head->type != TOKEN_FOR) return false;
        bool semicolonBefore = false, semicolonAfter = false;
        for (long j = 0; j < static_cast<long>(v.size()); ++j)
            if (v[j] && v[j]->type == TOKEN_SEMICOLON) (j < first ? semicolonBefore : semicolonAfter) = true;
        const auto is = [](const Token* x, int type) { return x && x->type == type; };
        if (semicolonAfter)
            return !semicolonBefore && (!prev || is(prev, TOKEN_COMMA)) &&
                   (is(next, TOKEN_SEMICOLON) || is(next, TOKEN_COMMA));
        return (is(prev, TOKEN_SEMICOLON) || is(prev, TOKEN_COMMA)) && (!next || is(next, TOKEN_COMMA));
    }
    // A var statement before holds its own ";".
    return (!prev || prev->type == TOKEN_SEMICOLON || prev->type == TOKEN_VAR || prev->type == TOKEN_CONST ||
            hasLineBreak(v[first]->leadingText) || endsHeader(prev)) &&
           (!next || next->type == TOKEN_SEMICOLON || hasLineBreak(next->leadingText));
}

// The update of an int (or uint) target f by one: f=(f+1)|0 (">>>0" for
// uint), so that it wraps at the type's limits as in AS3.
string wrappedStep(const string& f, char step, const char* cut) {
    string s;
    s.reserve(2 * f.size() + 10);
    s += f;
    s += "=(";
    s += f;
    s += step;
    s += "1)";
    s += cut;
    return s;
}

// The value of an update written as `update` in an expression: ++u gives the
// new value, u-- the old one back from the new one, wrapped again.
void writeUpdateValue(string& text, const string& update, bool prefixed, char step, const char* cut) {
    text += prefixed ? "(" : "((";
    text += update;
    text += ')';
    if (prefixed) return;
    text += step == '+' ? '-' : '+';
    text += '1';
    text += cut;
    text += ')';
}

// The prefix operator op, already written before t, is taken back from
// text: the update replaces it. False when text does not end with it.
bool takeWrittenPrefix(string& text, const Token* op, const Token* t) {
    const size_t n = op->value.size() + t->leadingText.size();
    if (text.size() < n || text.compare(text.size() - n, op->value.size(), op->value) != 0 ||
        text.compare(text.size() - t->leadingText.size(), npos, t->leadingText) != 0)
        return false;
    text.resize(text.size() - n);
    return true;
}

// u++, u--, ++u and --u with u an int or uint variable: the value wraps at
// the type's limits as in AS3. Alone as a statement the update is
// u=(u-1)>>>0; inside an expression it is bracketed, and u-- gives the old
// value back from the new one. Returns the slots consumed, or -1 when t is
// no such update.
int writeIntUpdate(Token* t, string& text, const string& f, const char* cut, long first) {
    if (cut[0] != '>' && cut[0] != '|') return -1;
    Token* before = t->index > 0 ? sibling(t, -1) : nullptr;
    Token* op = sibling(t, 1);
    const bool prefixed = before && isIncDec(before) && isPrefixOperator(before);
    if (prefixed) {
        if (!takeWrittenPrefix(text, before, t)) return -1;
        op = before;
    } else if (!isIncDec(op)) {
        return -1;
    }
    const char step = op->value[0];
    const string update = wrappedStep(f, step, cut);
    if (prefixed) text += t->leadingText;
    if (prefixed ? standsAlone(t, before->index, t->index) : standsAlone(t, first < 0 ? t->index : first, op->index))
        text += update;
    else
        writeUpdateValue(text, update, prefixed, step, cut);
    return prefixed ? 0 : 1;
}

// The receiver of word t (".m") after a cast (T(x).m) or a vector element
// (v[i].m), before a compound store or an update: its text, taken back from
// the end of text so that the store can read it twice, and first gets its
// first slot. Empty when it could read differently the second time.
string takeReceiver(Token* t, string& text, Parse* file, int mode, int flag, long& first) {
    if (!t->leadingText.empty()) return string();
    std::vector<Token*> parts;
    Token* prev = sibling(t, -1);
    first = -1;
    if (prev && prev->type == TOKEN_PAREN) {
        parts.push_back(prev);  // the cast's name writes nothing
        if (Token* cast = sibling(prev, -1)) first = cast->index;
    } else {
        for (Token* k = prev; k && k->type == TOKEN_BRACKET; k = sibling(k, -1)) parts.insert(parts.begin(), k);
        Token* vec = parts.empty() ? nullptr : sibling(parts.front(), -1);
        if (!vec || vec->type != TOKEN_WORD) return string();
        parts.insert(parts.begin(), vec);
    }
    string r;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]->type != TOKEN_WORD && !tokenutil::readsTwiceAlike(parts[i])) return string();
        if (i) r += parts[i]->leadingText;
        parts[i]->toJsScript(r, file, mode, flag);
    }
    if (r.empty() || text.size() < r.size() || text.compare(text.size() - r.size(), npos, r) != 0) return string();
    text.resize(text.size() - r.size());
    if (first < 0) first = parts.front()->index;
    return r;
}
// return v in a function declared to return int or uint: v is truncated.
int writeReturn(Token* t, string& text, Parse* file, int mode, int flag) {
    text += t->value;
    TokenFunction* fn = tokenutil::inSlot(t) ? t->getTokenFunction() : nullptr;
    const char* cut = fn && fn->typeToken ? intcoerce::conversionFor(fn->typeToken->value) : nullptr;
    if (!cut) return 0;
    const TokenVector_t& v = t->parent->childs;
    const Token* first = nullptr;
    for (long j = t->index + 1; !first && j < static_cast<long>(v.size()); ++j) first = v[j];
    // return on a line of its own returns nothing.
    if (!first || hasLineBreak(first->leadingText)) return 0;
    const char* needed = nullptr;
    size_t mark = 0;
    const long last = writeTruncatedValue(t, text, file, mode, flag, t->index + 1, cut, needed, mark);
    if (needed) intcoerce::wrap(text, mark, needed);
    return static_cast<int>(last - t->index);
}

}  // namespace tokenjs
