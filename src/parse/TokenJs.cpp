// Generic translation of plain tokens and of the file root: punctuation,
// literals, operators, groups, control words and identifiers, with the E4X
// access forms turned into calls of the XML classes.
#include <algorithm>
#include <initializer_list>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "CompilerOptions.h"
#include "Parse.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenOther.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "intcoerce.h"
#include "namespaces.h"
#include "scriptfile.h"
#include "tokenutil.h"
#include "tsoutput.h"

const char* _SystemKeywords_ =
    "|Date|typeof|RegExp|FileSystem|implements|do|catch|default|while|String|Worker|Number|break|continue|is|as|"
    "class|as|new|delete|Math|Object|Array|true|false|undefine|null|return|in|if|else|for|switch|case|var|void|"
    "try|catch|finally|function|throw|Class|";

namespace {

using std::string;
using std::string_view;
constexpr size_t npos = string::npos;

bool isSystemKeyword(string_view w) {
    static const std::unordered_set<string_view> words = [] {
        std::unordered_set<string_view> s;
        string_view list(_SystemKeywords_);
        size_t i = 0;
        while (i < list.size()) {
            size_t j = list.find('|', i);
            if (j == npos) j = list.size();
            if (j > i) s.insert(list.substr(i, j - i));
            i = j + 1;
        }
        return s;
    }();
    return words.count(w) != 0;
}

bool startsWith(string_view s, string_view p) { return s.substr(0, p.size()) == p; }

using tokenutil::assignmentAfter;
using tokenutil::endsOperand;
using tokenutil::hasLineBreak;
using tokenutil::isEmbedGroup;
using tokenutil::isInsertedSemicolon;
using tokenutil::isPlainAssign;
using tokenutil::sibling;

bool isIncDec(const Token* t) {
    return t && t->type == TOKEN_OPERATOR && (t->value == "++" || t->value == "--");
}

// "++" or "--" at op belongs to what follows it, not to what precedes it.
bool isPrefixOperator(const Token* op) {
    if (hasLineBreak(op->leadingText)) return true;
    const Token* before = sibling(op, -1);
    return !before || !endsOperand(before);
}

// The writer's scratch for t's file.
EmitState& emitStateOf(const Token* t) {
    static EmitState* rootless = new EmitState;  // tokens of no file, made by hand
    return t->root ? t->root->emit : *rootless;
}

struct AssignGuard {
    explicit AssignGuard(const Token* t) : targets(emitStateOf(t).assignedTargets) { targets.push_back(t); }
    ~AssignGuard() { targets.pop_back(); }
    AssignGuard(const AssignGuard&) = delete;
    AssignGuard& operator=(const AssignGuard&) = delete;
    std::vector<const Token*>& targets;
};

bool isBeingAssigned(const Token* t) {
    const std::vector<const Token*>& targets = emitStateOf(t).assignedTargets;
    return std::find(targets.begin(), targets.end(), t) != targets.end();
}

// A word that is written as an attribute reference (x.@n), so that a "++" or
// "--" before it is part of the attribute write. Decided by the operator,
// before the word rewrites its value.
bool isAttributeWord(const Token* t) {
    if (!t || t->type != TOKEN_WORD || !t->enabled || (t->modifierFlags & TOKEN_FLAG_NAMESPACE)) return false;
    const string& v = t->value;
    if (v.empty() || isdigit(static_cast<unsigned char>(v[0]))) return false;
    if (v.find(".@") == npos) return false;
    const size_t d = v.find("..");
    if (d != npos && d > 0) return false;
    const size_t dot = v.find('.');
    const string_view first = dot == npos || dot == 0 ? string_view(v) : string_view(v).substr(0, dot);
    return !isSystemKeyword(first) && !isBeingAssigned(t);
}

bool continuesChain(const Token* t) {
    return t && (t->type == TOKEN_PAREN || t->type == TOKEN_BRACKET ||
                 (t->type == TOKEN_WORD && !t->value.empty() && t->value[0] == '.'));
}

bool isReceiverHead(const Token* t);

// The attribute word that a "++" or "--" at op updates: x.@n right after it,
// or the last part of a member chain such as a[i].@n; null when none.
Token* attributeAfter(const Token* op) {
    Token* t = sibling(op, 1);
    if (!t) return nullptr;
    long j = op->index + 1;
    if (isAttributeWord(t)) return t->value[0] != '.' && !continuesChain(sibling(op, 2)) ? t : nullptr;
    if (t->type == TOKEN_NEW) {
        t = sibling(op, 2);
        ++j;
    }
    if (!t || !(isReceiverHead(t) || t->type == TOKEN_PAREN || t->type == TOKEN_BRACKET)) return nullptr;
    const TokenVector_t& v = op->parent->childs;
    for (++j; j < static_cast<long>(v.size()); ++j) {
        Token* c = v[j];
        if (!continuesChain(c)) return nullptr;
        if (c->type == TOKEN_WORD && isAttributeWord(c))
            return j + 1 < static_cast<long>(v.size()) && continuesChain(v[j + 1]) ? nullptr : c;
    }
    return nullptr;
}

// The word super.x right after a prefix "++" or "--" at op; null when none
// (or when it is called).
Token* superWordAfter(const Token* op) {
    Token* t = sibling(op, 1);
    if (!t || t->type != TOKEN_WORD || t->value.compare(0, 6, "super.") != 0) return nullptr;
    const Token* next = sibling(op, 2);
    return next && (next->type == TOKEN_PAREN || next->type == TOKEN_BRACKET) ? nullptr : t;
}

// ++super.x on an overridden accessor, whose read f is written as
// Quor.superGet(...): the setter gets the getter's value plus or minus one.
// False when f is no such read.
bool writeSuperUpdate(string& text, const string& f, const string& op) {
    const size_t get = f.find("superGet(");
    if (get == npos || f.back() != ')' || f.find(')') != f.size() - 1) return false;
    size_t owner = npos;  // where "Quor." (or "Ts.") begins
    if (get >= 5 && f.compare(get - 5, 5, "Quor.") == 0) owner = get - 5;
    if (get >= 3 && f.compare(get - 3, 3, "Ts.") == 0) owner = get - 3;
    if (owner == npos) return false;
    const string_view read(f.data() + owner, f.size() - owner);
    const string_view args(f.data() + get + 9, f.size() - get - 10);
    text.append(f, 0, get);
    text += "superSet(";
    text += args;
    text += ',';
    text += read;
    text += op == "++" ? "+1)" : "-1)";
    return true;
}

using PrefixOp = EmitState::Prefix;

PrefixOp takePrefix(const Token* word) {
    std::vector<PrefixOp>& pending = emitStateOf(word).pendingPrefixes;
    for (size_t i = pending.size(); i-- > 0;) {
        if (pending[i].word != word) continue;
        PrefixOp p = pending[i];
        pending.erase(pending.begin() + static_cast<long>(i));
        return p;
    }
    return PrefixOp();
}

// Writes a withheld operator after all, where it would have stood.
void restorePrefix(string& text, const PrefixOp& p, size_t mark) {
    if (!p.op) return;
    size_t at = p.buf == &text && p.pos <= mark ? p.pos : mark;
    text.insert(at, p.op->value);
}

// s without leading blanks and marker comments.
string_view stripMarkers(string_view s) {
    for (;;) {
        while (!s.empty() && s[0] == ' ') s.remove_prefix(1);
        if (!startsWith(s, "/*")) return s;
        const size_t e = s.find("*/", 2);
        if (e == npos) return s;
        s.remove_prefix(e + 2);
    }
}

// Writes the siblings of t from slot `from` on, up to the first empty slot,
// "," or ";", or a token on a new line that begins a new statement. The
// first token's leading text is left out. Returns the slot of the last
// token written plus the slots it reported; count gets the tokens written.
long writeValue(Token* t, string& out, Parse* file, int mode, int flag, long from, int& count) {
    TokenVector_t& v = t->parent->childs;
    long last = from - 1;
    count = 0;
    const Token* prev = nullptr;
    for (long j = from; j >= 0 && j < static_cast<long>(v.size());) {
        Token* c = v[j];
        if (!c || c->type == TOKEN_COMMA || c->type == TOKEN_SEMICOLON) break;
        if (tokenutil::beginsStatement(prev, c)) break;
        if (count) out += c->leadingText;
        int used = c->toJsScript(out, file, mode, flag);
        if (used < 0) used = 0;
        last = j + used;
        j = last + 1;
        prev = c;
        ++count;
    }
    return last;
}

// Tokens that begin the statement after a ( ) condition.
bool isStatementWord(const Token* t) {
    switch (t->type) {
        case TOKEN_CONTROL:
        case TOKEN_WHILE:
        case TOKEN_FOR:
        case TOKEN_WITH:
        case TOKEN_CATCH:
        case TOKEN_FUNCTION:
            return true;
        default:
            return false;
    }
}

bool isReceiverHead(const Token* t) {
    switch (t->type) {
        case TOKEN_WORD:
            return t->value.empty() || t->value[0] != '.';
        case TOKEN_SYSTEM:
        case TOKEN_RAW:
        case TOKEN_NUMBER:
        case TOKEN_SUPER:
        case TOKEN_VECTOR:
        case TOKEN_UNTYPED:
            return true;
        default:
            return false;
    }
}

// First slot of the expression that a word beginning with a point at slot
// `at` continues (getX()[0] before .@n); `at` when there is none.
long receiverStart(const TokenVector_t& v, long at) {
    long s = at;
    for (long j = at - 1; j >= 0; --j) {
        const Token* t = v[j];
        if (!t) break;
        // After a group the tokenizer may take .name for a number.
        if (t->type == TOKEN_PAREN || t->type == TOKEN_BRACKET ||
            ((t->type == TOKEN_WORD || t->type == TOKEN_NUMBER) && !t->value.empty() && t->value[0] == '.')) {
            const Token* before = j > 0 ? v[j - 1] : nullptr;
            if (t->type == TOKEN_PAREN && before && isStatementWord(before)) break;
            s = j;
            continue;
        }
        if (isReceiverHead(t)) {
            s = j;
            if (j > 0 && v[j - 1] && v[j - 1]->type == TOKEN_NEW) s = j - 1;
        }
        break;
    }
    return s;
}

// The text that slots from..to-1 of parent wrote, written once more. The
// errors they record again are dropped; the first writing recorded them.
string rewrite(Token* parent, long from, long to, Parse* file, int mode, int flag) {
    string out;
    const size_t errs = ScriptErr::__ERRS.size();
    TokenVector_t& v = parent->childs;
    for (long j = from; j < to && j < static_cast<long>(v.size()); ++j) {
        Token* c = v[j];
        if (!c) continue;
        if (j > from) out += c->leadingText;
        if (!c->enabled) continue;
        const int used = c->toJsScript(out, file, mode, flag);
        if (used > 0) j += used;
    }
    for (size_t i = errs; i < ScriptErr::__ERRS.size(); ++i) delete ScriptErr::__ERRS[i];
    ScriptErr::__ERRS.resize(errs);
    return out;
}

enum AttrForm { ATTR_READ, ATTR_SET, ATTR_UPDATE, ATTR_INC, ATTR_DEC };

// The new value of an attribute update: r's attribute name combined with op
// and value, or the attribute as a number plus or minus one.
void appendNewValue(string& out, string_view r, string_view name, AttrForm form, const string& op,
                    string_view value) {
    if (form == ATTR_UPDATE) {
        out += r;
        out += ".getAttribute(";
        out += name;
        out += ") ";
        out += op;
        out += ' ';
        out += value;
    } else {
        out += "Number(";
        out += r;
        out += ".getAttribute(";
        out += name;
        out += form == ATTR_INC ? "))+1" : "))-1";
    }
}

void writeChilds(Token* t, string& text, Parse* file, int flag) {
    if (!t->childs.empty()) t->_childsToJs_(text, file, t->childs, EMIT_PLAIN, nullptr, flag, 0);
}

// An attribute reference f of word t, ".@" at k, and how it is used.
struct AttrRef {
    AttrRef(Token* t_, Parse* file_, int mode_, int flag_, const string& f_, size_t k_)
        : t(t_), file(file_), mode(mode_), flag(flag_), f(f_), k(k_), next(sibling(t_, 1)) {}
    Token* t;
    Parse* file;
    int mode;
    int flag;
    const string& f;
    size_t k;
    Token* next;
    // The attribute name as JavaScript; dynamicName for x.@[e].
    string name;
    bool dynamicName = false;
    // Offsets from t of the operator and of the value.
    long opAt = 1;
    long valueAt = 0;
    AttrForm form = ATTR_READ;
    string op;
};

// The attribute name as JavaScript: a quoted literal, or the contents of
// the [ ] group after "x.@".
void readAttributeName(AttrRef& a) {
    const string& f = a.f;
    Token* next = a.next;
    if (a.k + 2 == f.size() && next && next->type == TOKEN_BRACKET) {
        next->type = TOKEN_WORD;
        next->toJsScript(a.name, a.file, a.mode, a.flag);
        next->enabled = 0;
        a.dynamicName = true;
        a.opAt = 2;
    } else {
        a.name.reserve(f.size() - a.k);
        a.name += '\'';
        a.name.append(f, a.k + 2, npos);
        a.name += '\'';
    }
}

// A read, "=", a compound assignment or "++"/"--", by the operator that
// follows the reference (or the prefix operator before it).
void classifyAttributeUse(AttrRef& a, Token* prefixOp) {
    Token* t = a.t;
    const bool guarded = isBeingAssigned(t);
    const bool plainName = a.dynamicName || a.f.find('.', a.k + 2) == npos;
    const long opAt = a.opAt;
    Token* o = sibling(t, opAt);
    if (prefixOp) {
        if (plainName) a.form = prefixOp->value == "++" ? ATTR_INC : ATTR_DEC;
    } else if (!guarded && isPlainAssign(o)) {
        a.form = ATTR_SET;
        a.valueAt = opAt + 1;
    } else if (!guarded && plainName && o && o->type == TOKEN_OPERATOR) {
        const string& ov = o->value;
        if (ov.size() == 2 && ov[1] == '=' && strchr("+-*/|", ov[0])) {
            a.form = ATTR_UPDATE;
            a.op.assign(1, ov[0]);
            a.valueAt = opAt + 1;
        } else if ((ov == "%" || ov == "&" || ov == "^" || ov == "<<" || ov == ">>" || ov == ">>>" ||
                    (ov == "*" && (a.dynamicName || a.k + 2 < a.f.size()))) &&
                   isPlainAssign(sibling(t, opAt + 1))) {
            // The tokenizer splits these assignments in two; the "*" of x.@*
            // is part of the name.
            a.form = ATTR_UPDATE;
            a.op = ov;
            a.valueAt = opAt + 2;
        } else if (isIncDec(o) && !hasLineBreak(o->leadingText)) {
            a.form = ov == "++" ? ATTR_INC : ATTR_DEC;
        }
    }
}

// The attribute read through getAttribute.
int writeAttributeRead(const AttrRef& a, string& text, const PrefixOp& prefix, size_t mark, int extra) {
    Token* t = a.t;
    const string& f = a.f;
    const size_t k = a.k;
    restorePrefix(text, prefix, mark);
    text.append(f, 0, k);
    if (a.dynamicName) {
        text += ".getAttribute(";
        text += a.name;
        text += ')';
    } else {
        const size_t e = f.find('.', k + 3);
        if (e != npos) {
            text += ".getAttribute('";
            text.append(f, k + 2, e - k - 2);
            text += "')";
            text.append(f, e, npos);
        } else {
            // An int or Number target converts the attribute text.
            const char* convert = nullptr;
            if (t->index > 0 && isPlainAssign(sibling(t, -1))) {
                if (Token* target = sibling(t, -2)) {
                    const string ty = target->toTypeDeclaration(a.file);
                    const string& type = ty.empty() ? target->refType.str() : ty;
                    if (type == "int")
                        convert = "Quor.__int(";
                    else if (type == "Number")
                        convert = "Number(";
                }
            }
            if (convert) text.insert(text.size() - k, convert);
            text += ".getAttribute(";
            text += a.name;
            text += ')';
            if (convert) text += ')';
            // x.@* reads every attribute; the "*" is part of it.
            if (a.next && a.next->value == "*") a.next->value.clear();
        }
    }
    writeChilds(t, text, a.file, a.flag);
    return extra;
}

// x.@n = v through setAttribute; returns the slot of the value's end.
long writeAttributeSet(const AttrRef& a, string& text) {
    Token* t = a.t;
    text.append(a.f, 0, a.k);
    text += ".setAttribute(";
    text += a.name;
    text += ',';
    AssignGuard guard(t);
    int count = 0;
    const long last = writeValue(t, text, a.file, a.mode, a.flag, t->index + a.valueAt, count);
    text += ')';
    writeChilds(t, text, a.file, a.flag);
    return last;
}

// An update of the attribute of the receiver r, an expression already
// written at the end of text: r is taken back and passed once to a function
// that reads and writes the attribute. The call does not begin with a
// bracket, so that it cannot join the line before it.
void writeUpdateThroughCall(const AttrRef& a, string& text, const string& r, const string& value) {
    text.resize(text.size() - r.size());
    const char* n = a.dynamicName ? "$n" : a.name.c_str();
    text += "Function.prototype.call.call(function($o";
    if (a.dynamicName) text += ",$n";
    if (a.form == ATTR_UPDATE) text += ",$v";
    text += "){return $o.setAttribute(";
    text += n;
    text += ',';
    appendNewValue(text, "$o", n, a.form, a.op, "$v");
    text += ");},null,";
    text += r;
    if (a.dynamicName) {
        text += ',';
        text += a.name;
    }
    if (a.form == ATTR_UPDATE) {
        text += ',';
        text += value;
    }
    text += ')';
}

// Writes the attribute reference f of word t (".@" at k): a read through
// getAttribute, or a write through setAttribute for "=", the compound
// assignments and "++"/"--". Returns the sibling slots consumed.
int writeAttribute(Token* t, string& text, Parse* file, int mode, int flag, const string& f, size_t k,
                   const PrefixOp& prefix, size_t mark, int extra) {
    Token* prefixOp = prefix.op;
    AttrRef a(t, file, mode, flag, f, k);
    readAttributeName(a);
    classifyAttributeUse(a, prefixOp);
    if (a.form == ATTR_READ) return writeAttributeRead(a, text, prefix, mark, extra);

    const long self = t->index;
    long last = self + a.opAt;  // the "++" or "--" after the reference
    if (prefixOp) last = self + a.opAt - 1;
    if (a.form == ATTR_SET) return static_cast<int>(writeAttributeSet(a, text) - self);

    // getX()[0].@n += v: the receiver is the expression written before this
    // word.
    const string_view receiver(f.data(), k);
    const bool named = !stripMarkers(receiver).empty();
    string r;
    if (!named) {
        const long s = receiverStart(t->parent->childs, self);
        if (s < self) r = rewrite(t->parent, s, self, file, mode, flag);
        if (r.empty()) return writeAttributeRead(a, text, prefix, mark, extra);
    }

    string value;
    if (a.form == ATTR_UPDATE) {
        AssignGuard guard(t);
        int count = 0;
        last = writeValue(t, value, file, mode, flag, self + a.valueAt, count);
        if (count > 1) {
            value.insert(0, 1, '(');
            value += ')';
        }
    }

    if (named) {
        // x.@n += v: the receiver is a name, written twice.
        text += receiver;
        text += ".setAttribute(";
        text += a.name;
        text += ',';
        appendNewValue(text, receiver, a.name, a.form, a.op, value);
        text += ')';
    } else if (text.size() >= r.size() && text.compare(text.size() - r.size(), r.size(), r) == 0) {
        writeUpdateThroughCall(a, text, r, value);
    } else {
        // The receiver's text could not be taken back: it is written again.
        text += ".setAttribute(";
        text += a.name;
        text += ',';
        appendNewValue(text, r, a.name, a.form, a.op, value);
        text += ')';
    }
    writeChilds(t, text, file, flag);
    return static_cast<int>(last - self);
}

void appendDescendants(string& v, string_view r) {
    if (!r.empty() && r[0] == '@') {
        v += "getAllAttribute('";
        v += r.substr(1);
    } else {
        v += "getAllChildByName('";
        v += r;
    }
    v += "')";
}

bool followsGroup(const Token* t) {
    const Token* before = t->index > 0 ? sibling(t, -1) : nullptr;
    return before && (before->type == TOKEN_PAREN || before->type == TOKEN_BRACKET);
}

// x..name, x..@name and x..[expr], also after a group (x.i[0]..n): the value
// is rewritten in place.
void rewriteDescendants(Token* t, Parse* file, int mode, int flag) {
    string& v = t->value;
    const size_t d = v.find("..");
    if (d == npos || (d == 0 && (v.compare(0, 3, "...") == 0 || !followsGroup(t)))) return;
    const string r = v.substr(d + 2);
    Token* g = sibling(t, 1);
    if (g && g->type == TOKEN_BRACKET) {
        v.resize(d + 1);
        if (!r.empty()) {
            appendDescendants(v, r);
        } else {
            // The [ ] group becomes the argument and is not written again.
            g->type = TOKEN_WORD;
            g->value.clear();
            string b;
            g->toJsScript(b, file, mode, flag);
            g->enabled = 0;
            v += "getAllChildByName(";
            v += b;
            v += ')';
        }
        return;
    }
    // A word that ends with ".." and has no group after it stays as it is.
    if (r.empty()) return;
    const size_t e = r.find('.');
    if (e == 0) return;
    v.resize(d + 1);
    if (e == npos) {
        appendDescendants(v, r);
    } else {
        appendDescendants(v, string_view(r).substr(0, e));
        v.append(r, e, npos);
    }
}

bool hasOneArgument(const Token* g) {
    bool any = false;
    for (const Token* c : g->childs) {
        if (!c) continue;
        if (c->type == TOKEN_COMMA) return false;
        any = true;
    }
    return any;
}

// Foo(y) with Foo a known class is a cast: the name is dropped. XML() and
// XMLList() convert text and stay calls; new Foo(y) is no cast.
bool isClassCast(const Token* t, const char* name) {
    const Token* next = sibling(t, 1);
    if (!next || next->type != TOKEN_PAREN || !hasOneArgument(next)) return false;
    const Token* prev = t->index > 0 ? sibling(t, -1) : nullptr;
    if (prev && prev->type == TOKEN_NEW) return false;
    const string& v = t->value;
    const size_t dot = v.rfind('.');
    const string_view last = dot == npos ? string_view(v) : string_view(v).substr(dot + 1);
    if (last == "XML" || last == "XMLList") return false;
    return TokenClass::HasClassAndMiniName(name);
}

// TypeScript: Foo(y), a cast to a project class Foo, as (y as any as Foo);
// the slots used after t, or -1 when t is no such cast.
int writeTsClassCast(Token* t, string& text, Parse* file, int mode, int flag) {
    if (!t->parent) return -1;
    const TokenVector_t& v = t->parent->childs;
    size_t k = static_cast<size_t>(t->index) + 1;
    while (k < v.size() && !v[k]) ++k;
    if (k >= v.size() || v[k]->type != TOKEN_PAREN || !hasOneArgument(v[k])) return -1;
    const Token* prev = t->index > 0 ? sibling(t, -1) : nullptr;
    if (prev && prev->type == TOKEN_NEW) return -1;
    const std::string type = tsCastType(t);
    if (type.empty()) return -1;
    text += '(';
    v[k]->toJsScript(text, file, mode, flag);
    text += " as any as ";
    text += type;
    text += ')';
    return static_cast<int>(k - static_cast<size_t>(t->index));
}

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
int writeIntUpdate(Token* t, string& text, const string& f, const char* cut, long first = -1) {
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


// v[i] = x (or v[i] op= x, v[i]++, --v[i]) with v a variable declared
// Vector.<int> (or Vector.<uint>), or v[j][i] = x with v a
// Vector.<Vector.<int>> and so on: the element is truncated as the vector
// stores it; a compound store becomes v[i]=(v[i] op= x)|0 when the indices
// read the same twice (a bitwise op leaves an int as it is).
// Returns the slots consumed, or -1 when t is no such store.
int writeVectorStore(Token* t, string& text, Parse* file, int mode, int flag, const string& f) {
    if (!t->refToken || !intcoerce::namesDeclaration(t)) return -1;
    Token* index = sibling(t, 1);
    if (!index || index->type != TOKEN_BRACKET) return -1;
    // Each index but the last one picks a vector out of a vector.
    const string& declared = t->refType;
    string_view type = declared;
    Token* last = index;
    for (Token* n = sibling(last, 1); n && n->type == TOKEN_BRACKET; n = sibling(last, 1)) {
        if (!startsWith(type, "Vector.<") || type.back() != '>') return -1;
        type = type.substr(8, type.size() - 9);
        last = n;
    }
    if (!startsWith(type, "Vector.<") || type.back() != '>') return -1;
    int opSlots = 0;
    const Token* op = assignmentAfter(last, opSlots);
    // Number, String and Boolean elements convert what a plain store gives.
    const string element(type.substr(8, type.size() - 9));
    const char* cut = intcoerce::truncationFor(element);
    if (!cut && isPlainAssign(op)) cut = intcoerce::conversionFor(element);
    if (!cut) return -1;
    // v[i]++, --v[i] and the like: the element wraps at the type's limits.
    Token* step = op ? nullptr : sibling(last, 1);
    if (step && !isIncDec(step)) step = nullptr;
    Token* before = op || step || t->index == 0 ? nullptr : sibling(t, -1);
    const bool prefixed = before && isIncDec(before) && isPrefixOperator(before);
    if (prefixed) step = before;
    const bool wraps = step != nullptr;
    if (!op && !wraps) return -1;
    const bool plain = !wraps && isPlainAssign(op);
    if (!plain)
        for (Token* i = index; i != sibling(last, 1); i = sibling(i, 1))
            if (!tokenutil::readsTwiceAlike(i)) return -1;
    if (prefixed) {
        if (!takeWrittenPrefix(text, before, t)) return -1;
        text += t->leadingText;
    }
    const size_t start = text.size();
    text += f;
    for (Token* i = index; i != sibling(last, 1); i = sibling(i, 1)) {
        text += i->leadingText;
        i->toJsScript(text, file, mode, flag);
    }
    const string target = plain ? string() : text.substr(start);
    if (wraps) {
        const string update = wrappedStep(target, step->value[0], cut);
        text.resize(start);
        if (prefixed ? standsAlone(t, before->index, last->index) : standsAlone(t, t->index, step->index))
            text += update;
        else
            writeUpdateValue(text, update, prefixed, step->value[0], cut);
        return static_cast<int>((prefixed ? last->index : step->index) - t->index);
    }
    text += op->leadingText;
    text += op->value;
    if (opSlots == 2) text += sibling(last, 2)->leadingText + "=";
    const long from = last->index + 1 + opSlots;
    const char* needed = nullptr;
    size_t mark = 0;
    const long end = writeTruncatedValue(t, text, file, mode, flag, from, cut, needed, mark);
    if (plain) {
        if (needed) intcoerce::wrap(text, mark, needed);
    } else if (end >= from && !keepsInteger(op->value, cut)) {
        intcoerce::wrap(text, start, cut);
        text.insert(start, "=");
        text.insert(start, target);
    }
    return static_cast<int>((end < from ? from - 1 : end) - t->index);
}

// The truncation of the elements of a Vector.<int> (or Vector.<uint>)
// variable that word t names with the member suffix (".push"), or null.
const char* vectorElementCut(const Token* t, string_view suffix) {
    const Token* d = t->refToken;
    string_view v = t->value;
    if (startsWith(v, "this.")) v.remove_prefix(5);
    if (!d || d->type != TOKEN_DECLARED_NAME || v.size() != d->value.size() + suffix.size() ||
        !startsWith(v, d->value) || v.substr(d->value.size()) != suffix)
        return nullptr;
    const string& type = t->refType;
    return type == "Vector.<int>" ? "|0" : type == "Vector.<uint>" ? ">>>0" : nullptr;
}

// v.push(a, b), v.unshift(a, b) and v.splice(i, n, a, b) with v declared
// Vector.<int> (or Vector.<uint>): each element is truncated as the vector
// stores it. Returns the slots consumed, or -1 when t is no such call.
int writeVectorPush(Token* t, string& text, Parse* file, int flag, const string& f) {
    size_t skip = 0;
    const char* cut = vectorElementCut(t, ".push");
    if (!cut) cut = vectorElementCut(t, ".unshift");
    if (!cut && (cut = vectorElementCut(t, ".splice"))) skip = 2;
    Token* args = sibling(t, 1);
    if (!cut || !args || args->type != TOKEN_PAREN || !args->enabled) return -1;
    text += f;
    text += args->leadingText;
    text += '(';
    intcoerce::writeElements(args, text, file, flag, cut, skip);
    text += ')';
    return 1;
}

// v.length = n (or += n, -= n) with v a variable declared Vector.<T>: a
// longer vector gets T's default in its new slots, as in AS3, not holes.
// Returns the slots consumed, or -1 when t is no such store.
int writeVectorLength(Token* t, string& text, Parse* file, int mode, int flag, const string& f) {
    if (__ISTOTS) return -1;  // the TypeScript runtime has no __veclen
    const Token* d = t->refToken;
    string_view v = t->value;
    if (startsWith(v, "this.")) v.remove_prefix(5);
    const string& type = t->refType;
    int opSlots = 0;
    const Token* op = assignmentAfter(t, opSlots);
    if (!d || d->type != TOKEN_DECLARED_NAME || v.size() != d->value.size() + 7 || !startsWith(v, d->value) ||
        v.substr(d->value.size()) != ".length" || type.compare(0, 8, "Vector.<") != 0 || type.back() != '>' || !op ||
        !(isPlainAssign(op) || op->value == "+=" || op->value == "-="))
        return -1;
    if (f.size() < 7 || f.compare(f.size() - 7, 7, ".length") != 0) return -1;
    string value;
    int count = 0;
    const long last = writeAssignedValue(t, value, file, mode, flag, t->index + 2, count);
    if (!count) return -1;
    text += "Quor.__veclen(";
    text.append(f, 0, f.size() - 7);
    text += ',';
    if (isPlainAssign(op)) {
        text += value;
    } else {
        // v.length += n: the new length from the old one.
        text += f;
        text += op->value[0];
        text += '(';
        text += value;
        text += ')';
    }
    text += ',';
    text += tokenutil::vectorFill(type.substr(8, type.size() - 9));
    text += ')';
    return static_cast<int>(last - t->index);
}

bool isDictionaryType(const string& type) {
    return type == "Dictionary" || type == "flash.utils.Dictionary" || type == "oskel.utils.Dictionary";
}

// The member name of cls or of a class above it, as declared there.
Token* memberUpTheChain(TokenClass* cls, const string& name, bool statics) {
    int steps = 0;
    for (TokenClass* k = cls; k && steps < tokenutil::kMaxSuperSteps; k = k->resolvedSuperClass(), ++steps) {
        auto& table = statics ? k->staticMembers : k->instanceMembers;
        auto it = table.find(name);
        if (it != table.end()) return it->second;
    }
    return nullptr;
}

}  // namespace

bool namesDictionary(Token* word) {
    if (intcoerce::namesDeclaration(word)) return isDictionaryType(word->refType);
    // d, this.d, r.d, this.r.d, K.d: each name's declared type leads to the
    // class that declares the next one.
    const string& v = word->value;
    size_t at = 0;
    TokenClass* cls = nullptr;
    bool statics = false;
    Token* decl = nullptr;
    if (v.compare(0, 5, "this.") == 0) {
        cls = word->getTokenClass();
        at = 5;
    } else {
        const size_t dot = v.find('.');
        const string head = v.substr(0, dot);
        decl = word->getTokenInVarMap(head.c_str());
        if (!decl) decl = memberUpTheChain(word->getTokenClass(), head, false);
        if (!decl && dot != npos) {
            cls = annotatedClass(word, head);
            statics = true;
        }
        at = dot == npos ? v.size() : dot + 1;
        if (!decl && !cls) return false;
    }
    while (at < v.size()) {
        if (decl) {
            if (!decl->typeToken) return false;
            cls = annotatedClass(word, decl->typeToken->value);
            statics = false;
        }
        const size_t dot = v.find('.', at);
        decl = memberUpTheChain(cls, v.substr(at, dot == npos ? npos : dot - at), statics);
        if (!decl) return false;
        at = dot == npos ? v.size() : dot + 1;
    }
    return decl && (decl->type == TOKEN_DECLARED_NAME || decl->type == TOKEN_FUNCTION) && decl->typeToken &&
           isDictionaryType(decl->typeToken->value);
}

namespace {

// d[k] with d a word declared Dictionary: a key that is an object or a
// function counts by itself, not by its text, which all instances of a class
// (and all plain objects) share. Returns the slots consumed, or -1 when t is
// no such index.
int writeDictionaryIndex(Token* t, string& text, Parse* file, int flag, const string& f) {
    if (!_ompilerOptions_.enableDic || __ISTOTS || !namesDictionary(t)) return -1;
    Token* index = sibling(t, 1);
    if (!index || index->type != TOKEN_BRACKET || !index->enabled) return -1;
    text += f;
    text += index->leadingText;
    text += "[BREVANE.dicKey(";
    index->_childsToJs_(text, file, index->childs, EMIT_PLAIN, nullptr, flag, 0);
    text += ")]";
    return 1;
}

// k in d, with k the word t and d a word declared Dictionary: k is tested
// as the index writes it.
bool testsDictionaryKey(Token* t) {
    if (!_ompilerOptions_.enableDic || __ISTOTS) return false;
    const Token* in = sibling(t, 1);
    Token* d = sibling(t, 2);
    if (!in || in->type != TOKEN_WORD || in->value != "in" || !d || d->type != TOKEN_WORD) return false;
    return namesDictionary(d);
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

bool endsValue(const Token* t) { return !t || t->type == TOKEN_SEMICOLON || t->type == TOKEN_COMMA; }

// The colon before t belongs to a conditional expression (a ? b : t).
bool isElseColon(const Token* colon) {
    for (long k = -1;; --k) {
        const Token* s = sibling(colon, k);
        if (!s || endsValue(s) || s->type == TOKEN_ASSIGN || s->type == TOKEN_RETURN || s->type == TOKEN_COLON)
            return false;
        if (s->type == TOKEN_QUESTION) return true;
    }
}

// A [ ] group that is an array literal, not an index.
bool isArrayLiteral(const Token* g) {
    if (!g || g->type != TOKEN_BRACKET) return false;
    const Token* before = sibling(g, -1);
    if (!before) return g->parent && g->parent->type != TOKEN_WORD;
    switch (before->type) {
        case TOKEN_WORD:
        case TOKEN_PAREN:
        case TOKEN_BRACKET:
        case TOKEN_NUMBER:
        case TOKEN_RAW:
        case TOKEN_SYSTEM:
        case TOKEN_CONTROL:
            return false;
        default:
            return true;
    }
}

bool isOperator(const Token* t, std::initializer_list<const char*> ops) {
    if (!t || t->type != TOKEN_OPERATOR) return false;
    for (const char* o : ops)
        if (t->value == o) return true;
    return false;
}

bool isEquality(const Token* t) { return isOperator(t, {"==", "!=", "===", "!=="}); }

// An operand of == or != on its own: f == onTick && ..., onTick != f.
bool isComparedAlone(const Token* prev, const Token* next) {
    if (isEquality(prev)) return endsValue(next) || isOperator(next, {"&&", "||"}) || next->type == TOKEN_QUESTION;
    if (!isEquality(next)) return false;
    return !prev || prev->type == TOKEN_COMMA || prev->type == TOKEN_RETURN || prev->type == TOKEN_ASSIGN ||
           isOperator(prev, {"&&", "||", "!"});
}

// A word that stands alone as a value: the right side of "=", what return
// gives, an element of an array literal, an operand of == or !=, or a branch
// of a conditional expression. An own method named there is a method closure
// and keeps its instance (and equals the same closure taken elsewhere).
bool isValueAlone(const Token* t) {
    const Token* prev = sibling(t, -1);
    const Token* next = sibling(t, 1);
    if ((!prev || prev->type == TOKEN_COMMA) && endsValue(next) && isArrayLiteral(t->parent)) return true;
    if (isComparedAlone(prev, next)) return true;
    if (!prev) return false;
    if (prev->type == TOKEN_QUESTION) return next && next->type == TOKEN_COLON;
    if (!endsValue(next)) return false;
    if (prev->type == TOKEN_RETURN) return true;
    if (prev->type == TOKEN_ASSIGN) return prev->value == "=";
    return prev->type == TOKEN_COLON && isElseColon(prev);
}

// f, the translation of t, names an own method as a value: the method bound
// to the instance; empty otherwise.
string boundValue(Token* t, string_view f) {
    if (!_ompilerOptions_.autoBind || !isValueAlone(t)) return string();
    if (startsWith(f, "this.") || startsWith(f, "_$this.")) {
        TokenClass* cls = t->ownerClass ? t->ownerClass : t->getTokenClass();
        string name = startsWith(t->value, "this.") ? t->value.substr(5) : t->value;
        if (cls && t->isInSelFunction(name, cls)) return boundMethod(t, name, "/*bind value*/");
    }
    return boundTypedMethod(t, string(f));
}

// A qualified name that reaches a definition of package P (util.Helper.x,
// util.run()) where the unnamed package declares a class P too: in the
// output the class's global name hides the package object, so the build
// fails.
void checkHiddenPackage(Token* t, const string& v, const string& head, Parse* file) {
    if (head.size() >= v.size() || t->refToken) return;
    const TokenClass* k = TokenClass::GetTokenClass(head.c_str());
    if (!k || k->fullName != head) return;
    const auto& packages = TokenPackage::GetPakageMap();
    string reached;
    for (size_t dot = v.find('.', head.size() + 1); reached.empty(); dot = v.find('.', dot + 1)) {
        const string name = v.substr(0, dot);
        const size_t last = name.rfind('.');
        const auto p = packages.find(name.substr(0, last));
        if (TokenClass::_classMap_().count(name) || ScriptFile::GlobalFunctionWidthFileMap.count(name) ||
            (p != packages.end() && p->second && p->second->packageMembers.count(name.substr(last + 1))))
            reached = name;
        if (dot == npos) break;
    }
    if (reached.empty()) return;
    const string message = diagText<Diag::ClassHidesPackageRef>(v.substr(0, v.find_last_not_of('.') + 1), head,
                                                                reached.substr(0, reached.rfind('.')), reached);
    // Reported with the errors, when the file is written.
    string unused;
    t->scriptErr(unused, t->root ? t->root : file, message.c_str(), true);
    Warning(t, message);
}

// flash.* names the library's oskel.*; x.length() is noted as an error.
void renameFlashPackage(Token* t, string& text) {
    string& v = t->value;
    if (v.find('.') == 0) return;
    if (startsWith(v, "flash.")) v.replace(0, 5, "oskel");
    if (t->parent && v.size() > 7 && v.compare(v.size() - 7, 7, ".length") == 0) {
        const Token* next = sibling(t, 1);
        if (next && next->type == TOKEN_PAREN) text += "/*if err,please use oskel.method.xmlLength()*/";
    }
}

// A namespace name, or a word that is no name (empty, or a number): written
// without resolution.
bool writeWithoutResolving(Token* t, string& text, Parse* file, int flag) {
    const string& v = t->value;
    if (t->modifierFlags & TOKEN_FLAG_NAMESPACE) {
        if (!(t->modifierFlags & TOKEN_FLAG_USE)) {
            text += "this.__namespace_";
            text += v;
        }
    } else if (v.empty() || isdigit(static_cast<unsigned char>(v[0]))) {
        text += v;
    } else {
        return false;
    }
    writeChilds(t, text, file, flag);
    return true;
}

// The resolved name f of word t (name: f without its marker) as an operand:
// updates of int and uint stores truncated, Vector and Dictionary accesses,
// or the name, bound when it is a method. True when it took further slots,
// with their count in used; false when t's children are to follow.
bool writeOperand(Token* t, string& text, Parse* file, int mode, int flag, const string& f, string_view name,
                  const PrefixOp& prefix, int extra, int& used) {
    const string& v = t->value;
    int opSlots = 0;
    const bool plain = !extra && t->childs.empty();
    const Token* op = plain ? assignmentAfter(t, opSlots) : nullptr;
    const Token* after = plain && !op ? sibling(t, 1) : nullptr;
    const Token* before = plain && !op && t->index > 0 ? sibling(t, -1) : nullptr;
    const bool updated = (after && isIncDec(after)) || (before && isIncDec(before) && isPrefixOperator(before));
    const char* cut = op || updated ? storedConversion(t, op) : nullptr;
    // T(x).m += v, v[i].m++: the receiver is read twice.
    const string* target = &f;
    string joined;
    long first = -1;
    if (cut && v[0] == '.' && !isPlainAssign(op) && !(before && isIncDec(before))) {
        joined = takeReceiver(t, text, file, mode, flag, first);
        if (joined.empty()) cut = nullptr;
        joined += f;
        target = &joined;
    }
    if (cut && op) {
        used = writeTruncatedAssignment(t, text, file, mode, flag, *target, op, opSlots, cut);
        return true;
    }
    if (cut && !prefix.op) {
        used = writeIntUpdate(t, text, *target, cut, first);
        if (used >= 0) return true;
    }
    int stored = plain ? writeVectorStore(t, text, file, mode, flag, f) : -1;
    if (stored < 0 && plain) stored = writeVectorLength(t, text, file, mode, flag, f);
    if (stored < 0 && plain) stored = writeVectorPush(t, text, file, flag, f);
    if (stored < 0 && plain) stored = writeDictionaryIndex(t, text, file, flag, f);
    if (stored >= 0) {
        used = stored;
        return true;
    }
    if (plain && testsDictionaryKey(t)) {
        text += "BREVANE.dicKey(";
        text += f;
        text += ')';
    } else {
        const string bound = boundValue(t, name);
        text += bound.empty() ? f : bound;
    }
    return false;
}

int writeWord(Token* t, string& text, Parse* file, int mode, int flag) {
    nsmember::resolveQualified(t);
    string& v = t->value;
    const size_t mark = text.size();

    const PrefixOp prefix = takePrefix(t);
    renameFlashPackage(t, text);
    if (writeWithoutResolving(t, text, file, flag)) return 0;

    rewriteDescendants(t, file, mode, flag);

    const size_t dot = v.find('.');
    string head = dot == npos || dot == 0 ? v : v.substr(0, dot);
    if (isSystemKeyword(head)) {
        restorePrefix(text, prefix, mark);
        text += v;
        writeChilds(t, text, file, flag);
        return 0;
    }
    TokenHeadMsg msg;
    int extra = 0;
    const string f = t->jsFormatProperty(v, head, t, flag, extra, msg);
    checkHiddenPackage(t, v, head, file);

    const size_t k = f.find(".@");
    if (k != npos) return writeAttribute(t, text, file, mode, flag, f, k, prefix, mark, extra);
    if (prefix.op && writeSuperUpdate(text, f, prefix.op->value)) {
        writeChilds(t, text, file, flag);
        return extra;
    }
    restorePrefix(text, prefix, mark);

    // A leading marker comment is not part of the name.
    const size_t c = f.find("*/");
    const string_view name = c != npos && c > 0 ? string_view(f).substr(c + 2) : string_view(f);
    const size_t m = name.find(".*");
    int used = -1;
    if (m != npos && (m > 0 || followsGroup(t))) {
        text += name.substr(0, m);
        text += ".children()";
        text += name.substr(m + 2);
    } else if (__ISTOTS && !extra && (name.empty() || isClassCast(t, name.data()) || name == tsCastType(t)) &&
               (used = writeTsClassCast(t, text, file, mode, flag)) >= 0) {
        return used;
    } else if (isClassCast(t, name.data())) {
        if (__SHOWDEBUG__) {
            text += "/* as:";
            text += name;
            text += "* /";
        }
    } else if (writeOperand(t, text, file, mode, flag, f, name, prefix, extra, used)) {
        return used;
    }
    writeChilds(t, text, file, flag);
    return extra;
}

bool isMetadataName(const Token* t) {
    if (t->type != TOKEN_WORD && t->type != TOKEN_SYSTEM) return false;
    const string& s = t->value;
    if (s.empty() || isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char ch : s) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (!isalnum(u) && ch != '_' && ch != '$' && u < 0x80) return false;
    }
    return true;
}

// [Name] or [Name(...)].
bool hasMetadataShape(const Token* g) {
    if (!g || g->type != TOKEN_BRACKET) return false;
    const Token* name = nullptr;
    const Token* args = nullptr;
    for (const Token* c : g->childs) {
        if (!c) continue;
        if (!name) {
            name = c;
        } else if (!args && c->type == TOKEN_PAREN) {
            args = c;
        } else {
            return false;
        }
    }
    return name && isMetadataName(name);
}

bool isDeclarationBody(const Token* p, const Token* root) {
    if (p->type == TOKEN_CLASS || p->type == TOKEN_INTERFACE || p->type == TOKEN_PACKAGE) return true;
    if (p->type == TOKEN_BLOCK && p->parent &&
        (p->parent->type == TOKEN_CLASS || p->parent->type == TOKEN_INTERFACE))
        return true;
    return p == root;
}

// Metadata before a class, a member or a file-level declaration: a [Name]
// or [Name(...)] group in a declaration body that stands where a statement
// begins and does not go on as an expression ([a].concat(b), [a][0]).
bool isMetadata(const Token* g) {
    const Token* p = g->parent;
    if (!p || !isDeclarationBody(p, g->root) || !hasMetadataShape(g)) return false;
    const TokenVector_t& v = p->childs;
    const long n = static_cast<long>(v.size());
    if (g->index < 0 || g->index >= n || v[g->index] != g)
        return p->type == TOKEN_CLASS || p->type == TOKEN_PACKAGE;

    for (long j = g->index - 1; j >= 0; --j) {
        const Token* t = v[j];
        if (!t || hasMetadataShape(t) || isEmbedGroup(t)) continue;
        bool start;
        switch (t->type) {
            case TOKEN_SEMICOLON:
            case TOKEN_BLOCK:
            case TOKEN_VAR:
            case TOKEN_CONST:
            case TOKEN_FUNCTION:
            case TOKEN_CLASS:
            case TOKEN_INTERFACE:
            case TOKEN_IMPORT:
            case TOKEN_PACKAGE:
            case TOKEN_INCLUDE:
                start = true;
                break;
            default:
                start = false;
        }
        if (!start) return false;
        break;
    }

    for (long j = g->index + 1; j < n; ++j) {
        const Token* t = v[j];
        if (!t || hasMetadataShape(t) || isEmbedGroup(t)) continue;
        switch (t->type) {
            case TOKEN_OPERATOR:
            case TOKEN_ASSIGN:
            case TOKEN_QUESTION:
            case TOKEN_COLON:
            case TOKEN_COMMA:
            case TOKEN_AS:
            case TOKEN_IS:
            case TOKEN_IN:
            case TOKEN_PAREN:
            case TOKEN_BRACKET:
                return false;
            case TOKEN_SEMICOLON:
                return isInsertedSemicolon(t);
            case TOKEN_WORD:
                return t->value.empty() || t->value[0] != '.';
            default:
                return true;
        }
    }
    return true;
}

}  // namespace

std::string takeBackReceiver(Token* callee, std::string& text, size_t tail, Parse* file, int mode, int flag) {
    Token* p = callee->parent;
    const long at = callee->index;
    if (!p || at < 0 || at >= static_cast<long>(p->childs.size()) || p->childs[at] != callee) return string();
    const long from = !callee->value.empty() && callee->value[0] == '.' ? receiverStart(p->childs, at) : at;
    string r = rewrite(p, from, at + 1, file, mode, flag);
    if (r.empty() || r[0] == '.' || text.size() < r.size() + tail ||
        text.compare(text.size() - tail - r.size(), r.size(), r) != 0)
        return string();
    text.resize(text.size() - tail - r.size());
    return r;
}

int Token::toJsScript(std::string& text, Parse* file, int mode, int flag) {
    addTypeDeclarationClassUse();
    if (!enabled) return 0;
    if (!errorText.empty()) scriptErr(text, file, errorText.c_str(), true);

    switch (type) {
        case TOKEN_WORD:
            return writeWord(this, text, file, mode, flag);
        case TOKEN_OPERATOR:
            // ++x.@n and ++super.x: the word writes the whole update.
            if (isIncDec(this) && isPrefixOperator(this)) {
                Token* word = attributeAfter(this);
                if (!word) word = superWordAfter(this);
                if (word) {
                    emitStateOf(word).pendingPrefixes.push_back({this, word, &text, text.size()});
                    return 0;
                }
            }
            text += value;
            break;
        case TOKEN_RETURN:
            return writeReturn(this, text, file, mode, flag);
        case TOKEN_WHILE:
        case TOKEN_COMMA:
        case TOKEN_SEMICOLON:
        case TOKEN_COLON:
        case TOKEN_RESERVED_40:
        case TOKEN_DECLARED_NAME:
        case TOKEN_NUMBER:
            // x.children()[0].*, which the tokenizer takes for a number.
            if (value.size() >= 2 && value[0] == '.' && value[1] == '*' && followsGroup(this)) {
                text += ".children()";
                text.append(value, 2, std::string::npos);
                break;
            }
            text += value;
            break;
        case TOKEN_RAW:
        case TOKEN_OBJECT_KEY:
            text += value;
            break;
        case TOKEN_ASSIGN:
        case TOKEN_QUESTION:
            if (safeFlag && value == "=")
                text += "=/*[SAFE]*/";
            else
                text += value;
            break;
        case TOKEN_CONTROL:
        case TOKEN_SYSTEM: {
            // Class(x) is a cast and becomes (x); new Class(...) stays.
            bool cast = false;
            if (value == "Class" && parent && index >= -1) {
                const Token* next = sibling(this, 1);
                const Token* prev = index > 0 ? sibling(this, -1) : nullptr;
                cast = next && next->type == TOKEN_PAREN && !(prev && prev->type == TOKEN_NEW);
            }
            if (cast)
                text += _DEBUF_("/*class*/");
            else
                text += value;
            if (value == "delete") text += ' ';
            break;
        }
        case TOKEN_BLOCK:
            text += '{';
            _childsToJs_(text, file, childs, EMIT_PLAIN, nullptr, flag, 0);
            text += closingText;
            text += '}';
            return 0;
        case TOKEN_PAREN:
            text += '(';
            _childsToJs_(text, file, childs, EMIT_PLAIN, nullptr, flag, 0);
            text += ')';
            return 0;
        case TOKEN_BRACKET:
            if (isMetadata(this)) return 0;
            text += '[';
            _childsToJs_(text, file, childs, EMIT_PLAIN, nullptr, flag, 0);
            text += ']';
            return 0;
        default:
            break;
    }
    _childsToJs_(text, file, childs, EMIT_PLAIN, nullptr, flag, 0);
    return 0;
}
