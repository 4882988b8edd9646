// Class-level name resolution: the class's own name, instance members up
// the super chain, class-qualified statics and constants, and statics up
// the super chain.
#include <string>

#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "TranslateSettings.h"
#include "ScriptFile.h"
#include "tokenutil.h"
#include "tsnames.h"

namespace {

using std::string;
constexpr size_t npos = string::npos;

using tokenutil::hasWithAncestor;
using tokenutil::kMaxSuperSteps;
using tokenutil::mark;
using tokenutil::sibling;

// Returns a reference, so the fallback has to be a static that outlives the call. A token without
// a file or package counts as being in the unnamed package, and two such classes therefore compare
// as sharing one.
const string& packageNameOf(const Token* t) {
    static const string kNone;
    const Parse* file = t->root;
    return file && file->package ? file->package->packageName : kNone;
}

// Members that a subclass reaches: public and protected ones, and those
// without an access word (internal) when both classes share a package.
bool reachableFromSubclass(const Token* d, const TokenClass* owner, const TokenClass* from) {
    if (d->type == TOKEN_RAW) return true;  // built-in members (hasOwnProperty, push, ...)
    // This test comes before the private one, so a declaration that carries both kinds of flag
    // counts as reachable.
    if (d->modifierFlags & (TOKEN_FLAG_PUBLIC | TOKEN_FLAG_PROTECTED)) return true;
    if (d->modifierFlags & (TOKEN_FLAG_PRIVATE | TOKEN_FLAG_NAMESPACE)) return false;
    return packageNameOf(owner) == packageNameOf(from);
}

}  // namespace

// Links the super class on demand when only its name is known. A failed lookup stores nothing, so
// the next call tries again, and callers must accept null even when superName is set.
TokenClass* TokenClass::resolvedSuperClass() {
    if (superClass || superName.empty()) return superClass;
    TokenClass* s = GetTokenClass(superName.c_str());
    // A class can't have itself as super class, and a class that is not an interface does not get
    // an interface as one.
    if (!s || s == this || (s->isInterface && !isInterface)) return nullptr;
    // Linking s when this class is already above it would close a cycle, and linkSuperClass would
    // then cut a link and report it. The step limit also ends the walk when the chain of s loops
    // without passing through this class.
    int steps = 0;
    for (TokenClass* c = s->superClass; c; c = c->superClass)
        if (c == this || ++steps > kMaxSuperSteps) return nullptr;
    linkSuperClass(s);
    return superClass;
}

// ref names the static variable name of this class (alone or after the
// class name): its declaration, for the writers that truncate int values.
void TokenClass::noteStaticVariable(Token* ref, const std::string& name) {
    // K.m.x: the declaration of m.
    const size_t dot = name.find('.');
    // Only the part before the first dot is looked up: for "m.x" that is "m", and for plain "m"
    // the whole name.
    auto it = staticMembers.find(dot == std::string::npos ? name : name.substr(0, dot));
    // Static functions and null entries leave ref untouched, so a type it already holds is kept.
    if (it == staticMembers.end() || !it->second || it->second->type != TOKEN_DECLARED_NAME) return;
    ref->refToken = it->second;
    ref->refType = it->second->toTypeDeclaration(ref->root);
}

// Returns the text to write for word, whose first segment is head. The first scope that knows the
// name wins: the class's own name, initialiser locals, instance members, statics qualified by the
// class name, plain statics up the chain, then the enclosing token. Moving a step changes which
// declaration a shadowed name gets.
std::string TokenClass::jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int& extra,
                                         TokenHeadMsg& msg) {
    if (!ref) ref = this;
    const string& x = shortName;
    string out;

    // The class names itself; X(y) is a cast, the operand alone stays.
    if (word == x) {
        // For these four names the name is written even before a parenthesis, since dropping it
        // would also drop the conversion the call performs.
        if (word != "int" && word != "uint" && word != "Number" && word != "String") {
            const Token* next = sibling(ref, 1);
            const Token* prev = sibling(ref, -1);
            // After new, the parenthesis holds constructor arguments and is no cast, so the class
            // name must stay.
            if (next && next->type == TOKEN_PAREN && !(prev && prev->type == TOKEN_NEW)) {
                mark(out, "/*as to 0*/");
                return out;
            }
        }
        mark(out, " /*thisclass*/");
        out += __ISTOTS ? miniName : x;
        return out;
    }

    // Outside the methods, a name of the static initialiser's own.
    if (!initLocals.empty() && !ref->getClassTokenFunction()) {
        auto it = initLocals.find(head);
        if (it != initLocals.end()) return TokenFunction::formatLocal(it->second, word, ref, root, msg);
    }

    TokenFunction* f = ref->getTokenFunction();
    // Instance members are tried before class-qualified names and statics, so an instance member
    // found here hides a static one called the same.
    if (jsFormatPropertyInVapMap(out, word, head, this, ref, f, mode, msg)) {
        if (!__SHOWDEBUG__) return out;
        return " /*class 1*/" + out;
    }

    if (head == x) {
        const string& pkg = packageNameOf(this);
        const string className = packToFullName(pkg, x.c_str());
        // An empty result means the class has no such static; the name then falls through to the
        // plain forms below.
        string r = _checkStaticGet_Set(" /*CLASS1*/", className, word, head);
        if (!r.empty()) {
            // For word "K.m.x" and head "K" this passes on "m.x". It has to run before word gets
            // its package prefix, which would shift the offset.
            if (word.size() > head.size()) noteStaticVariable(ref, word.substr(head.size() + 1));
            if (!pkg.empty()) {
                // The constant table is searched by full name: package "a.b" turns "K.MAX" into
                // "a.b.K.MAX". As word is a reference, the caller sees the longer form as well.
                word.insert(0, 1, '.');
                word.insert(0, pkg);
            }
            auto& consts = TokenPackage::GetConstMap();
            auto it = consts.find(word);
            if (it != consts.end()) {
                driverServices().constantInlined(word, root ? root->scriptFile : nullptr);
                if (!__ISRELEASE__) {
                    out = " /*CLASS CONST:" + word + "*/";
                } else {
                    mark(out, "/*CONST*/");
                }
                out += inlinedConstant(it->second);
                return out;
            }
            msg.headType = head;
            // TypeScript knows the class by its mini name only.
            if (__ISTOTS && miniName != className) {
                // The class name is searched for, not assumed at position 0, because a debug
                // marker may stand before it. With mini name "K$1", "a.b.K.m" becomes "K$1.m".
                const size_t at = r.find(className + '.');
                if (at != npos) r.replace(at, className.size(), miniName);
            }
            return r;
        }
        if (!(modifierFlags & TOKEN_FLAG_PUBLIC)) {
            mark(out, " /*INPRIVATECLASS*/");
            out += word;
        } else if (!__ISTOTS) {
            mark(out, " /*INCLASS*/");
            out += packToFullName(pkg, word.c_str());
        } else {
            mark(out, " /*INCLASS-0*/");
            out += word;
        }
        return out;
    }

    if (jsFormatPropertyInStaticMap(out, word, head, this, mode, msg)) {
        // The static variable at the head, of this class or a super class.
        int steps = 0;
        // Repeats the walk of the static lookup to find the declaring class, because that lookup
        // returns only text. The nearest class wins, as it does there.
        for (TokenClass* y = this; y && steps < kMaxSuperSteps; y = y->superClass, ++steps) {
            if (!y->staticMembers.count(head)) continue;
            y->noteStaticVariable(ref, head);
            break;
        }
        return out;
    }
    // Nothing in the class matched, so the enclosing token gets the same word and head; without a
    // parent the base version answers.
    if (parent) return parent->jsFormatProperty(word, head, ref, mode, extra, msg);
    return Token::jsFormatProperty(word, head, ref, mode, extra, msg);
}

// Looks head up among the instance members of this class and its super classes, nearest first, and
// fills out on a hit. False sends the caller on to the static lookups. It steps with
// resolvedSuperClass, so a super class known only by name is linked on the way.
bool TokenClass::jsFormatPropertyInVapMap(std::string& out, std::string& word, std::string& head, Token* cls,
                                          Token* ref, TokenFunction* f, int, TokenHeadMsg& msg) {
    // A function inside a method has its own this, so members are reached there through _$this,
    // and the enclosing class-level function is told through addThisUse.
    const bool nested = f && !f->isClassMember();
    TokenFunction* outer = nested && f->parent ? f->parent->getClassTokenFunction() : nullptr;
    int steps = 0;
    for (TokenClass* y = this; y && steps < kMaxSuperSteps; y = y->resolvedSuperClass(), ++steps) {
        auto it = y->instanceMembers.find(head);
        if (it == y->instanceMembers.end()) continue;
        Token* d = it->second;
        // In an E4X filter a host member (hasOwnProperty) is the element's.
        if (d && d->type == TOKEN_RAW && f && f->xmlFilter) return false;
        out.clear();
        // The member's declaration and type, for what is read from it.
        if (d && ref && y != cls && !hasWithAncestor(ref)) {
            ref->refToken = d;
            ref->refType = d->toTypeDeclaration(ref->root);
        }
        if (y == cls) {
            // Tested before the with case, so a nested function inside a with block still writes
            // _$this.
            if (nested) {
                if (outer) outer->addThisUse();
                ref->refToken = d;
                ref->refType = d ? d->toTypeDeclaration(ref->root) : string();
                mark(out, " /*self fn*/");
                out += "_$this.";
                out += d ? d->getThisSelfValue(word.c_str()) : word;
            } else if (hasWithAncestor(ref)) {
                // Inside a with block the bare name is written, since a this. prefix would bypass
                // the object of the with.
                msg.headType = y->fullName;
                mark(out, " /*self with*/");
                out += word;
            } else {
                msg.headType = y->fullName;
                string selfType = d ? d->toTypeDeclaration(ref->root) : string();
                ref->refToken = d;
                ref->refType = selfType;
                if (__SHOWDEBUG__) out += " /*self:" + selfType + "*/";
                out += "this.";
                out += d ? d->getThisSelfValue(word.c_str()) : word;
            }
            return true;
        }
        // An unreachable member ends the search; a class further up that declares the same name is
        // not asked.
        if (d && !reachableFromSubclass(d, y, static_cast<TokenClass*>(cls))) return false;
        if (nested) {
            if (outer) outer->addThisUse();
            mark(out, " /*super fn*/");
            out += "_$this.";
        } else {
            msg.headKind = 0;
            msg.headType = y->fullName;
            if (hasWithAncestor(ref)) {
                mark(out, " /*super with*/");
            } else {
                mark(out, " /*super*/");
                out += "this.";
            }
        }
        out += word;
        return true;
    }
    return false;
}

// Finds the nearest class that declares head as a static and writes the reference in one of three
// forms: accessor, constant or plain static. It follows stored links only and, unlike the instance
// walk, resolves no names.
bool TokenClass::jsFormatPropertyInStaticMap(std::string& out, std::string& word, std::string& head, Token* cls, int,
                                             TokenHeadMsg& msg) {
    int steps = 0;
    for (TokenClass* y = this; y && steps < kMaxSuperSteps; y = y->superClass, ++steps) {
        auto it = y->staticMembers.find(head);
        if (it == y->staticMembers.end()) continue;
        Token* d = it->second;
        out.clear();
        const TokenFunction* fn = d && d->type == TOKEN_FUNCTION ? dynamic_cast<TokenFunction*>(d) : nullptr;
        // The key uses the declaring class, not the one that refers to it: MAX read in a subclass
        // of a.B gives "a.B.MAX".
        string key = y->fullName;
        key += '.';
        key += word;
        // Accessors are handled before the constant lookup, so they are always written as a
        // reference and never as a value.
        if (fn && fn->accessorKind != 0) {
            // A super class is named as other code names it.
            mark(out, " /*static setget*/");
            if (y == cls) {
                out += __ISTOTS ? y->miniName : y->shortName;
                out += '.';
                out += word;
            } else {
                out += TokenPackage::ConvertWithMinClassName(key);
            }
            return true;
        }
        auto& consts = TokenPackage::GetConstMap();
        auto c = consts.find(key);
        if (c != consts.end()) {
            driverServices().constantInlined(key, cls && cls->root ? cls->root->scriptFile : nullptr);
            if (!__ISRELEASE__) {
                if (__SHOWDEBUG__) out += " /*class-" + key + "*/";
                out += inlinedConstant(c->second);
            } else if (!__ISTOTS) {
                mark(out, " /*class?1*/");
                out += c->second;
            } else {
                mark(out, " /*class?2*/");
                out += y->miniName;
                out += '.';
                out += word;
            }
        } else if (y == cls) {
            msg.headType = y->shortName;
            mark(out, " /*static1*/");
            // TypeScript has no alias of the class by its short name.
            out += __ISTOTS ? y->miniName : y->shortName;
            out += '.';
            out += word;
        } else {
            mark(out, " /*static super*/");
            out += TokenPackage::ConvertWithMinClassName(key);
        }
        return true;
    }
    return false;
}

// Builds the className-qualified form of a static, or an empty string when the class or the member
// is unknown. word is either head itself or head, a dot and a path; the caller must ensure this,
// as the prefix is not compared.
std::string TokenClass::_checkStaticGet_Set(const char* marker, const std::string& className, const std::string& word,
                                            const std::string& head) {
    TokenClass* k = GetTokenClass(className.c_str());
    if (!k) return string();
    string out;
    if (word == head) {
        if (!k->staticMembers.count(word)) return out;
        if (marker) mark(out, marker);
        out += className;
        out += '.';
        out += word;
        return out;
    }
    // Nothing follows the dot, as in "K." with head "K", so there is no member to look up.
    if (word.size() <= head.size() + 1) return out;
    const size_t from = head.size() + 1;
    // With head "K", word "K.m.x" and class name "a.K", the member starts at 2 and ends at 3. Only
    // "m" is checked, and ".x" is appended unchanged to give "a.K.m.x".
    const size_t end = word.find('.', from);
    const string member = word.substr(from, end == npos ? npos : end - from);
    if (!k->staticMembers.count(member)) return out;
    if (marker) mark(out, marker);
    out += className;
    out += '.';
    out += member;
    if (end != npos) out.append(word, end, npos);
    return out;
}
