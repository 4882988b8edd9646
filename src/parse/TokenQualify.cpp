// Identifier qualification: the base link of the jsFormatProperty chain
// (this, super and leading-point words), the receiver inside nested
// functions, and the names under which members are written.
#include <cstring>
#include <string>

#include "Parse.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "tokenutil.h"

namespace {

using std::string;
constexpr size_t npos = string::npos;

using tokenutil::kMaxSuperSteps;
using tokenutil::mark;
using tokenutil::sibling;

// The function whose "var _$this=this;" the instance at ref is written
// with; null when ref writes this itself.
TokenFunction* capturedThisOwner(Token* ref) {
    TokenFunction* f = ref->getTokenFunction();
    if (!f || f->isClassMember()) return nullptr;
    // A bare function expression keeps the this it is called with.
    if (f->name.empty() && f->varName.empty()) return nullptr;
    return f->parent ? f->parent->getClassTokenFunction() : nullptr;
}

// The member named after a prefix of `skip` characters: up to the next point.
string memberAfter(const string& word, size_t skip) {
    if (word.size() <= skip) return string();
    const size_t end = word.find('.', skip);
    return word.substr(skip, end == npos ? npos : end - skip);
}

// this, this.member...: the receiver, the member under its written name.
string formatThis(const string& word, Token* ref, TokenHeadMsg& msg) {
    TokenClass* cls = ref->getTokenClass();
    string out;
    if (word.size() == 4) {
        msg.headType = cls ? cls->fullName : "Object";
        mark(out, " /*this-1*/");
        out += ref->thisReceiver();
        return out;
    }
    if (!cls) {
        mark(out, " /*this10*/");
        out += word;
        return out;
    }
    const char* receiver = ref->thisReceiver();
    auto it = cls->instanceMembers.find(memberAfter(word, 5));
    if (it != cls->instanceMembers.end() && it->second) {
        Token* d = it->second;
        msg.headType = cls->fullName;
        string type = d->toTypeDeclaration(ref->root);
        ref->refToken = d;
        ref->refType = type;
        if (__SHOWDEBUG__) out += " /*this1:" + type + "*/";
        out += receiver;
        out += '.';
        out += d->getThisSelfValue(word.c_str() + 5);
        return out;
    }
    mark(out, " /*this1-no*/");
    out += receiver;
    out.append(word, 4, npos);
    return out;
}

// The run-time's super accessor call up to the member's quoted name, as in
// "Quor.superGet(Base,this,'name'" ("Ts." in TypeScript output).
void openSuperAccess(string& out, const char* fn, const TokenClass* base, const char* receiver, const string& member) {
    out += __ISTOTS ? "Ts." : "Quor.";
    out += fn;
    out += '(';
    out += base->miniName;
    out += ',';
    out += receiver;
    out += ",'";
    out += member;
    out += '\'';
}

// The operator of a compound assignment or a postfix "++"/"--" after ref,
// without its "=" ("+", "<<"; "++"), and the slots it takes; empty for none.
string compoundOperator(const Token* ref, int& slots) {
    const Token* op = sibling(ref, 1);
    if (!op || op->type != TOKEN_OPERATOR) return string();
    slots = 1;
    if (op->value == "++" || op->value == "--") return op->leadingText.find('\n') == npos ? op->value : string();
    op = tokenutil::assignmentAfter(ref, slots);
    if (!op || op->type != TOKEN_OPERATOR) return string();
    const string& v = op->value;
    return slots == 1 ? v.substr(0, v.size() - 1) : v;
}

// super.member...: a call on the super class's prototype, an inherited
// accessor through the class system, or the member on the instance.
string formatSuper(string& word, Token* ref, int mode, int& extra) {
    TokenClass* cls = ref->getTokenClass();
    const string member = memberAfter(word, 6);
    const size_t restAt = word.find('.', 6);
    Token* next = sibling(ref, 1);
    static const string kNone;
    const string& sup = cls ? cls->superName : kNone;
    string out;

    if (next && (next->type == TOKEN_PAREN || next->type == TOKEN_COMMA || next->type == TOKEN_AS)) {
        const bool own = cls && cls->instanceMembers.count(member) != 0;
        const string s = __getSuperClassFunc__(sup, word, member, 0, own);
        if (s.empty()) {
            if (ref->root) {
                // A super class without a token of its own name (a file's
                // internal class, a host class): still called on this.
                if (next->type == TOKEN_PAREN && restAt == npos) ref->superCallMark = 1;
                mark(out, " /*no super*/");
                // TypeScript has super of its own.
                if (__ISTOTS) {
                    out += word;
                } else {
                    out += "_super.prototype";
                    out.append(word, 5, npos);
                }
            } else {
                mark(out, " /*SUPER1-2*/");
                out += word;
            }
            return out;
        }
        if (__ISTOTS) {
            mark(out, " /*SUPER1-1*/");
            out += word;
            return out;
        }
        if (s.compare(0, 4, "this") == 0) {
            mark(out, " /*SUPER THIS*/");
            out += ref->thisReceiver();
            out.append(s, 4, npos);
            return out;
        }
        // super.m.apply(...), super.m.call(...): the call is the rest's.
        if (restAt == npos) ref->superCallMark = 1;
        mark(out, " /*SUPER1*/");
        out += s;
        return out;
    }

    if (cls && !sup.empty()) {
        auto it = cls->instanceMembers.find(member);
        Token* d = it == cls->instanceMembers.end() ? nullptr : it->second;
        TokenFunction* fn = d && d->type == TOKEN_FUNCTION ? dynamic_cast<TokenFunction*>(d) : nullptr;
        if (fn && fn->accessorKind != 0) {
            const char* receiver = ref->thisReceiver();
            TokenClass* base = cls->resolvedSuperClass();
            if (!base) {
                string none;
                ref->scriptErr(none, ref->root, "class extends err!", false);
                return out;
            }
            // The value runs to the end of the expression; the emitter skips
            // every slot written here.
            auto valueFrom = [&](size_t from, string& value) {
                Token* p = ref->parent;
                for (size_t j = from; j < p->childs.size(); ++j) {
                    Token* t = p->childs[j];
                    if (t && (t->type == TOKEN_COMMA || t->type == TOKEN_SEMICOLON || t->type == TOKEN_RESERVED_40 ||
                              t->type == TOKEN_VAR))
                        break;
                    ++extra;
                    if (!t) continue;
                    const int used = t->toJsScript(value, ref->root, 0, mode);
                    if (used > 0) {
                        extra += used;
                        j += static_cast<size_t>(used);
                    }
                }
            };
            if (next && next->type == TOKEN_ASSIGN && next->value == "=") {
                string value;
                ++extra;
                valueFrom(static_cast<size_t>(ref->index) + 2, value);
                mark(out, " /*super set*/");
                openSuperAccess(out, "superSet", base, receiver, member);
                out += ',';
                out += value;
                out += ')';
                return out;
            }
            // super.x op= v and super.x++: the setter gets the getter's value
            // combined with v (or 1).
            int opSlots = 0;
            const string op = restAt == npos ? compoundOperator(ref, opSlots) : string();
            if (!op.empty()) {
                const bool step = op == "++" || op == "--";
                extra += opSlots;
                mark(out, " /*super update*/");
                openSuperAccess(out, "superSet", base, receiver, member);
                out += ',';
                openSuperAccess(out, "superGet", base, receiver, member);
                out += ')';
                if (step) {
                    out += op[0];
                    out += "1)";
                    return out;
                }
                out += op;
                out += '(';
                valueFrom(static_cast<size_t>(ref->index) + 1 + static_cast<size_t>(opSlots), out);
                out += "))";
                return out;
            }
            mark(out, " /*super get*/");
            openSuperAccess(out, "superGet", base, receiver, member);
            out += ')';
            if (restAt != npos) out.append(word, restAt, npos);
            return out;
        }
    }

    mark(out, " /*SUPER*/");
    out += ref->thisReceiver();
    out.append(word, 5, npos);
    return out;
}

}  // namespace

const char* Token::thisReceiver() {
    TokenFunction* owner = capturedThisOwner(this);
    if (!owner) return "this";
    owner->addThisUse();
    return "_$this";
}

std::string Token::jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int& extra,
                                    TokenHeadMsg& msg) {
    if (!ref) ref = this;
    if (!word.empty()) {
        switch (word[0]) {
            case 't':
                if (head == "this") return formatThis(word, ref, msg);
                break;
            case '.': {
                msg.headKind = -1;
                std::string out;
                mark(out, " /*this1-2*/");
                out += word;
                return out;
            }
            case 's':
                if (head == "super" && word.size() > 5) return formatSuper(word, ref, mode, extra);
                break;
            default:
                break;
        }
    }
    if (parent) return parent->jsFormatProperty(word, head, ref, mode, extra, msg);
    Parse* file = ref->root ? ref->root : root;
    TokenPackage* package = file ? file->package : nullptr;
    if (package && package != this) return package->jsFormatProperty(word, head, ref, mode, extra, msg);
    return word;
}

std::string Token::getSelfValue() {
    std::string name = getValue();
    // Statics live on the class function, where no super class's member
    // can clash with them.
    if (!(modifierFlags & TOKEN_FLAG_PRIVATE) || isStatic()) return name;
    TokenClass* cls = getTokenClass();
    if (!cls) return name;
    if (!willAdjustName && !cls->superHasThisVar(name.c_str())) return name;
    willAdjustName = 1;
    std::string out = "_$";
    out += std::to_string(cls->inheritDepth);
    out += '_';
    out += name;
    return out;
}

std::string Token::getThisSelfValue(const char* text) {
    if (!text) text = "";
    const std::string name = getValue();
    if (strncmp(text, name.c_str(), name.size()) == 0) {
        std::string out = getSelfValue();
        out += text + name.size();
        return out;
    }
    if (MsgBox) {
        std::string message = "!ERR,Class no this value:";
        message += text;
        message += " file:";
        if (root) message += root->path;
        MsgBox(message.c_str(), "Error");
    }
    return std::string();
}

bool Token::isInSelFunction(std::string& name, TokenClass* cls) {
    int steps = 0;
    for (TokenClass* k = cls; k && steps < kMaxSuperSteps; k = k->resolvedSuperClass(), ++steps) {
        auto it = k->instanceMembers.find(name);
        if (it == k->instanceMembers.end() || !it->second || it->second->type != TOKEN_FUNCTION) continue;
        TokenFunction* fn = dynamic_cast<TokenFunction*>(it->second);
        if (fn) return fn->accessorKind == 0;
    }
    return false;
}

std::string __getSuperClassFunc__(std::string className, std::string word, std::string member, int depth, bool ownHas) {
    const char* tail = word.size() > 5 ? word.c_str() + 5 : "";
    std::string name = std::move(className);
    for (int steps = 0; steps < kMaxSuperSteps; ++steps, ++depth) {
        TokenClass* k = TokenClass::GetTokenClass(name.c_str());
        if (!k) return std::string();
        if (k->instanceMembers.count(member)) {
            if (!ownHas) return "this" + std::string(tail);
            if (depth > 0) return k->fullName + ".prototype" + tail;
            if (__ISTOTS) return word;
            return "_super.prototype" + std::string(tail);
        }
        if (k->staticMembers.count(member)) return (depth == 0 ? std::string("_super") : k->fullName) + tail;
        if (k->superName.empty()) return std::string();
        name = k->superName;
    }
    return std::string();
}
