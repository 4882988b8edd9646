// E4X access forms: attribute reads and writes (x.@n) and descendants (x..n).
#include <cstring>
#include <string>
#include <vector>

#include "TokenJsInternal.h"

namespace tokenjs {

struct AssignGuard {
    explicit AssignGuard(const Token* t) : targets(emitStateOf(t).assignedTargets) { targets.push_back(t); }
    ~AssignGuard() { targets.pop_back(); }
    AssignGuard(const AssignGuard&) = delete;
    AssignGuard& operator=(const AssignGuard&) = delete;
    std::vector<const Token*>& targets;
};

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
    const size_t d = t->value.find("..");
    if (d == npos || (d == 0 && (t->value.compare(0, 3, "...") == 0 || !followsGroup(t)))) return;
    string& v = t->value.edit();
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


}  // namespace tokenjs
