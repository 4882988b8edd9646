// Identifier qualification: the base link of the jsFormatProperty chain
// (this, super and leading-point words), the receiver inside nested
// functions, and the names under which members are written.
#include <cstring>
#include <string>

#include "TranslateSettings.h"
#include "Parse.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "tokenutil.h"

namespace {

using std::string;
// Writes the JavaScript text of words that start with this, super or a point, and chooses the
// names that members carry in the output. jsFormatProperty begins at the token being written,
// handles the forms it knows and passes other words up the parent tokens to the file's package,
// with the first token carried along as ref. The returned text is not the whole result: ref can
// receive its declaration, type or super call mark, msg the type of the head, and extra the number
// of following slots already written. Super calls are resolved by walking up the class chain,
// under a step limit.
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
    if (f->name.empty() && f->varName.empty() && !f->xmlFilter) return nullptr;
    return f->parent ? f->parent->getClassTokenFunction() : nullptr;
}

// The member named after a prefix of `skip` characters: up to the next point.
string memberAfter(const string& word, size_t skip) {
    // Keeps substr within range for a word that ends at its prefix. With skip 5, "this.a.b" gives
    // "a" and "this.ab" gives "ab".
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
    // A variable inherited from a super class: its declaration, for the
    // writers that convert what is stored into it.
    int steps = 0;
    for (TokenClass* y = cls->resolvedSuperClass(); y && steps < kMaxSuperSteps;
         y = y->resolvedSuperClass(), ++steps) {
        auto s = y->instanceMembers.find(memberAfter(word, 5));
        if (s == y->instanceMembers.end()) continue;
        if (s->second && s->second->type == TOKEN_DECLARED_NAME && !tokenutil::hasWithAncestor(ref)) {
            ref->refToken = s->second;
            ref->refType = s->second->toTypeDeclaration(ref->root);
        }
        break;
    }
    mark(out, " /*this1-no*/");
    out += receiver;
    out.append(word, 4, npos);
    return out;
}

// The run-time's super accessor call up to the member's quoted name, as in
// "Quor.superGet(Base,this,'name'" ("Ts." in TypeScript output).
void openSuperAccess(string& out, const char* fn, const TokenClass* base, const char* receiver, const string& member) {
    // The call is left open after the quoted name: the caller adds the closing parenthesis, for a
    // set after a comma and the value.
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
    if (op->value == "++" || op->value == "--") return op->leadingText.find('\n') == npos ? op->value.str() : string();
    op = tokenutil::assignmentAfter(ref, slots);
    if (!op || op->type != TOKEN_OPERATOR) return string();
    const string& v = op->value;
    return slots == 1 ? v.substr(0, v.size() - 1) : v;
}

bool isObjectMethod(const string& name) {
    return name == "toString" || name == "toLocaleString" || name == "valueOf" || name == "hasOwnProperty" ||
           name == "isPrototypeOf" || name == "propertyIsEnumerable";
}

// The accessor function that declares a member, or null.
const TokenFunction* accessorOf(const Token* d) {
    if (!d || d->type != TOKEN_FUNCTION) return nullptr;
    const TokenFunction* fn = static_cast<const TokenFunction*>(d);
    return fn->accessorKind != 0 ? fn : nullptr;
}

// A super.member... reference being written.
struct SuperRef {
    string& word;
    Token* ref;
    int mode;
    int& extra;
    TokenClass* cls;
    const string member;
    const size_t restAt;
    Token* next;
    const bool call;
    // Called, or listed as an argument or declarator.
    const bool listed;
};

// A method of the super class, taken from its prototype: called on the
// instance, or bound to it as a value.
void writeSuperMethod(const SuperRef& s, string& out, const char* marker, const char* proto) {
    const char* receiver = s.ref->thisReceiver();
    mark(out, marker);
    const bool bound = s.restAt == npos && !s.call && translateSettings().autoBind;
    if (bound) {
        out += "__bind(";
        out += receiver;
        out += ',';
    }
    out += proto;
    out.append(s.word, 5, npos);
    if (bound) out += ')';
    // Called on the receiver, in TypeScript too.
    if (s.restAt == npos && s.call) s.ref->superCallMark = 2;
}

// Without an extends clause the super class is Object: its methods, and a
// build error for any other member called.
bool resolveAsObjectSuper(const SuperRef& s, string& out) {
    if (!s.cls || !s.cls->superName.empty()) return false;
    if (isObjectMethod(s.member)) {
        writeSuperMethod(s, out, " /*super object*/", "Quor.__object");
        return true;
    }
    if (s.listed) {
        // A build error: the call could only fail at run time.
        const string message = diagText<Diag::SuperObjectMethod>(s.member, s.member);
        report(Diag::SuperObjectMethod, diagnosticPath(s.ref, s.ref->root), s.ref->line + 1, message);
        Warning(s.ref, message);
    }
    return false;
}

// A called or listed member d (own: the class's own member of that name),
// static members on the class that declares them (owner), and methods.
bool resolveAsSuperMember(const SuperRef& s, Token* d, Token* own, bool isStatic, TokenClass* owner, string& out) {
    const string& word = s.word;
    if (s.listed && !d) {
        if (s.ref->root && !__ISTOTS) {
            // A super class without a token of its own name (a host class,
            // a library that is not compiled): its prototype's member.
            writeSuperMethod(s, out, " /*no super*/", "_super.prototype");
            return true;
        }
        mark(out, " /*SUPER1-2*/");
        out += word;
        return true;
    }
    if (s.listed && __ISTOTS && isStatic && owner) {
        // A static member, which TypeScript's super does not reach: on the
        // class that declares it.
        mark(out, " /*SUPER1-3*/");
        out += owner->miniName;
        out.append(word, 5, npos);
        return true;
    }
    if (s.listed && __ISTOTS && !accessorOf(d) && !accessorOf(own)) {
        // A nested function has no super of its own: the super class's
        // prototype, called on the method's instance.
        const TokenClass* base =
            s.ref->isInlineFunction() && d && d->type == TOKEN_FUNCTION ? s.cls->resolvedSuperClass() : nullptr;
        if (base) {
            writeSuperMethod(s, out, " /*SUPER1-4*/", (base->miniName + ".prototype").c_str());
            return true;
        }
        mark(out, " /*SUPER1-1*/");
        out += word;
        return true;
    }
    if (s.listed && isStatic) {
        // A static member: on the class that declares it.
        mark(out, " /*SUPER1*/");
        out += owner == s.cls->resolvedSuperClass() ? string("_super") : owner->fullName;
        out.append(word, 5, npos);
        if (s.call && s.restAt == npos) s.ref->superCallMark = 1;
        return true;
    }
    if (d && !isStatic && d->type == TOKEN_FUNCTION && !accessorOf(d) && !__ISTOTS) {
        writeSuperMethod(s, out, " /*SUPER1*/", "_super.prototype");
        return true;
    }
    return false;
}

// The value from slot from of the reference's parent to the end of the
// expression; the emitter skips every slot written here.
void writeValueToEnd(const SuperRef& s, size_t from, string& value) {
    Token* p = s.ref->parent;
    for (size_t j = from; j < p->childs.size(); ++j) {
        Token* t = p->childs[j];
        if (t && (t->type == TOKEN_COMMA || t->type == TOKEN_SEMICOLON || t->type == TOKEN_RESERVED_40 ||
                  t->type == TOKEN_VAR))
            break;
        ++s.extra;
        if (!t) continue;
        const int used = t->toJsScript(value, s.ref->root, EMIT_PLAIN, s.mode);
        if (used > 0) {
            s.extra += used;
            j += static_cast<size_t>(used);
        }
    }
}

// An accessor of the super class, through the class system: set, updated
// or read.
void writeSuperAccessor(const SuperRef& s, string& out) {
    Token* ref = s.ref;
    const string& member = s.member;
    const char* receiver = ref->thisReceiver();
    TokenClass* base = s.cls->resolvedSuperClass();
    if (!base) {
        string none;
        ref->scriptErr(none, ref->root, diagText<Diag::SuperClassUnresolved>(), false);
        return;
    }
    if (s.next && s.next->type == TOKEN_ASSIGN && s.next->value == "=") {
        string value;
        ++s.extra;
        writeValueToEnd(s, static_cast<size_t>(ref->index) + 2, value);
        mark(out, " /*super set*/");
        openSuperAccess(out, "superSet", base, receiver, member);
        out += ',';
        out += value;
        out += ')';
        return;
    }
    // super.x op= v and super.x++: the setter gets the getter's value
    // combined with v (or 1).
    int opSlots = 0;
    const string op = s.restAt == npos ? compoundOperator(ref, opSlots) : string();
    if (!op.empty()) {
        const bool step = op == "++" || op == "--";
        s.extra += opSlots;
        mark(out, " /*super update*/");
        openSuperAccess(out, "superSet", base, receiver, member);
        out += ',';
        openSuperAccess(out, "superGet", base, receiver, member);
        out += ')';
        if (step) {
            out += op[0];
            out += "1)";
            return;
        }
        out += op;
        out += '(';
        writeValueToEnd(s, static_cast<size_t>(ref->index) + 1 + static_cast<size_t>(opSlots), out);
        out += "))";
        return;
    }
    mark(out, " /*super get*/");
    openSuperAccess(out, "superGet", base, receiver, member);
    out += ')';
    if (s.restAt != npos) out.append(s.word, s.restAt, npos);
}

// super.member...: the super class's method on the instance, its accessor
// through the class system, or a field of the instance.
string formatSuper(string& word, Token* ref, int mode, int& extra) {
    TokenClass* cls = ref->getTokenClass();
    Token* next = sibling(ref, 1);
    const bool call = next && next->type == TOKEN_PAREN;
    const SuperRef s{word,
                     ref,
                     mode,
                     extra,
                     cls,
                     memberAfter(word, 6),
                     word.find('.', 6),
                     next,
                     call,
                     call || (next && (next->type == TOKEN_COMMA || next->type == TOKEN_AS))};
    string out;

    bool isStatic = false;
    TokenClass* owner = nullptr;
    Token* d = cls ? superMemberOf(cls, s.member, isStatic, &owner) : nullptr;
    Token* own = nullptr;
    if (cls) {
        auto it = cls->instanceMembers.find(s.member);
        if (it != cls->instanceMembers.end()) own = it->second;
    }
    if (resolveAsObjectSuper(s, out) || resolveAsSuperMember(s, d, own, isStatic, owner, out)) return out;
    if (cls && !cls->superName.empty() && !isStatic && (accessorOf(own) || accessorOf(d))) {
        writeSuperAccessor(s, out);
        return out;
    }

    mark(out, " /*SUPER*/");
    out += ref->thisReceiver();
    out.append(word, 5, npos);
    return out;
}

}  // namespace

// Has a side effect: the owner is told that its captured this is needed. Call it when the receiver
// really goes into the output.
const char* Token::thisReceiver() {
    TokenFunction* owner = capturedThisOwner(this);
    if (!owner) return "this";
    owner->addThisUse();
    return "_$this";
}

std::string Token::jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int& extra,
                                    TokenHeadMsg& msg) {
    // Outer calls may omit ref. The recursive calls pass it on, so that class, receiver and
    // siblings are those of the original word and not of an ancestor.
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
                // A bare super has no member to resolve and goes up the parents like other words.
                if (head == "super" && word.size() > 5) return formatSuper(word, ref, mode, extra);
                break;
            default:
                break;
        }
    }
    if (parent) return parent->jsFormatProperty(word, head, ref, mode, extra, msg);
    Parse* file = ref->root ? ref->root : root;
    TokenPackage* package = file ? file->package : nullptr;
    // The comparison with this ends the recursion when the package itself is the topmost token;
    // the word then comes back unchanged.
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
    // Remembered, so later calls skip the search of the super classes and give the same name. A
    // private count at inheritDepth 2 becomes "_$2_count".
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
        const std::string message = diagText<Diag::NoSuchMember>(text, root ? root->path : std::string());
        MsgBox(message.c_str(), "Error");
    }
    return std::string();
}

// The nearest function of that name decides: true for a plain method, false for an accessor.
// Members that are not functions are passed over and the search goes on upwards. The step limit
// also ends a circular chain.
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

Token* superMemberOf(TokenClass* cls, const std::string& member, bool& isStatic, TokenClass** owner) {
    isStatic = false;
    int steps = 0;
    for (TokenClass* k = cls ? cls->resolvedSuperClass() : nullptr; k && steps < kMaxSuperSteps;
         k = k->resolvedSuperClass(), ++steps) {
        auto it = k->instanceMembers.find(member);
        if (it == k->instanceMembers.end() || !it->second) {
            it = k->staticMembers.find(member);
            if (it == k->staticMembers.end() || !it->second) continue;
            isStatic = true;
        }
        if (owner) *owner = k;
        return it->second;
    }
    return nullptr;
}
