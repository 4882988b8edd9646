// The function node's small operations: navigation, the local-name link of
// the identifier chain and the translation of parameter defaults.
#include "TokenFunction.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunctionDefaultValue.h"
#include "TokenPackage.h"
#include "TokenParent.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "tokenutil.h"
#include "tsnames.h"

namespace {

TokenFunction* outerFunction(const TokenFunction* f) {
    return f->parent ? f->parent->getTokenFunction() : nullptr;
}

// A member of the class or its super classes, instance or static.
bool classHasMember(TokenClass* cls, const std::string& name) {
    int steps = 0;
    for (TokenClass* k = cls; k && steps < tokenutil::kMaxSuperSteps; k = k->resolvedSuperClass(), ++steps)
        if (k->shortName == name || k->instanceMembers.count(name) || k->staticMembers.count(name)) return true;
    return false;
}

// A name the file's package level gives: a package variable or function,
// an imported or internal name, or a class.
bool packageHasName(TokenPackage* p, const std::string& name) {
    if (!p) return false;
    if (p->importMap.count(name) || p->internalClasses.count(name)) return true;
    auto& packages = TokenPackage::GetPakageMap();
    auto declares = [&](const std::string& pkg) {
        auto it = packages.find(pkg);
        if (it != packages.end() && it->second && it->second->packageMembers.count(name)) return true;
        const std::string full = packToFullName(pkg, name.c_str());
        return TokenClass::GetTokenClass(full.c_str()) != nullptr ||
               ScriptFile::GlobalFunctionWidthFileMap.count(full) != 0 || TokenPackage::GetConstMap().count(full) != 0;
    };
    if (declares(p->packageName) || (!p->packageName.empty() && declares(std::string()))) return true;
    for (const auto& w : p->wildcardPackages)
        if (declares(w.first)) return true;
    return false;
}

// Whether an earlier declarator of the var statement around w (in w's
// function) declares name: var a = 1, b = a reads the local a.
bool declaredEarlierInStatement(Token* w, const std::string& name) {
    Token* c = w;
    for (Token* p = w->parent; p && p->type != TOKEN_FUNCTION; c = p, p = p->parent) {
        if (p->type != TOKEN_VAR) continue;
        const Token* current = nullptr;
        bool atName = true;
        for (const Token* t : p->childs) {
            if (t == c) return false;
            if (!t) continue;
            if (t->type == TOKEN_COMMA) {
                if (current && current->value == name) return true;
                atName = true;
            } else if (atName) {
                current = t;
                atName = false;
            }
        }
        return false;
    }
    return false;
}

}  // namespace

// A function that is not a member passes the question to its parent, so one nested in a method can
// get that method as the answer. Null when there is no parent.
TokenFunction* TokenFunction::getClassTokenFunction() {
    if (isMember) return this;
    return parent ? parent->getClassTokenFunction() : nullptr;
}

std::string TokenFunction::jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int& extra,
                                            TokenHeadMsg& msg) {
    auto it = varMap.find(head);
    Token* d = it == varMap.end() ? nullptr : it->second;
    if (d && d->renamedLocal) {
        // Read before the var: what the name stands for without it. A
        // nested function looks its names up when it runs: it reads the var.
        if (ref && ref->readsBeforeLocal && ref->getTokenFunction() == this) d = nullptr;
        else {
            std::string renamed = localName(head);
            renamed.append(word, head.size(), std::string::npos);
            return formatLocal(d, renamed, ref, root, msg);
        }
    }
    if (!d) return parent ? parent->jsFormatProperty(word, head, ref, mode, extra, msg) : word;
    return formatLocal(d, word, ref, root, msg);
}

const std::string& TokenFunction::localName(const std::string& word) const {
    auto it = renamedLocals.find(word);
    return it == renamedLocals.end() ? word : it->second;
}

bool TokenFunction::hasParameter(const std::string& word) const {
    if (!paramList) return false;
    for (const Token* c : paramList->childs)
        if (c && c->value == word) return true;
    return false;
}

TokenFunction* TokenFunction::pretreating = nullptr;
int TokenFunction::openMultiVars = 0;

void TokenFunction::noteRead(Token* w) {
    const std::string& v = w->value;
    Token* p = w->parent;
    if (v.empty() || v[0] == '.' || isdigit(static_cast<unsigned char>(v[0])) || !p) return;
    // The names a var statement declares are no reads.
    if (p->type == TOKEN_VAR && w->index >= 0) {
        const Token* before = tokenutil::sibling(w, -1);
        if (w->index == 0 || (before && before->type == TOKEN_COMMA)) return;
    }
    TokenFunction* fn = pretreating;
    if (!fn || p == fn->paramList) return;
    const size_t dot = v.find('.');
    std::string cut;
    if (dot != std::string::npos) cut.assign(v, 0, dot);
    const std::string& head = dot == std::string::npos ? v : cut;  // no copy for a plain name
    if (fn->varMap.count(head) || fn->hasParameter(head)) return;
    if (openMultiVars && declaredEarlierInStatement(w, head)) return;
    w->readsBeforeLocal = 1;
    fn->readsBefore.insert(head);
}

void TokenFunction::noteLocal(Token* d) {
    const std::string& word = d->value;
    if (hasParameter(word)) return;
    auto it = varMap.find(word);
    const bool later = it == varMap.end() ? readsBefore.count(word) != 0
                                          : std::find(laterLocals.begin(), laterLocals.end(), it->second) !=
                                                laterLocals.end();
    if (later) laterLocals.push_back(d);
}

bool TokenFunction::namedOutside(const std::string& word) {
    for (TokenFunction* f = isMember ? nullptr : outerFunction(this); f; f = f->isMember ? nullptr : outerFunction(f))
        if (f->varMap.count(word)) return true;
    if (classHasMember(ownerClass, word)) return true;
    return packageHasName(root ? root->package : nullptr, word);
}

void TokenFunction::settleLaterLocals() {
    if (localsSettled) return;
    localsSettled = 1;
    // The first declarator of a name decides for its later ones.
    std::unordered_map<std::string, std::string> decided;
    for (Token* d : laterLocals) {
        auto it = decided.find(d->value);
        if (it == decided.end()) {
            std::string to;
            if (namedOutside(d->value)) {
                for (int n = 1; to.empty() || varMap.count(to); ++n) to = d->value + "$" + std::to_string(n);
                renamedLocals[d->value] = to;
            }
            it = decided.emplace(d->value, std::move(to)).first;
        }
        if (it->second.empty()) continue;
        d->value = it->second;
        d->renamedLocal = 1;
    }
}

namespace {

// r.m with r a local of the class that encloses ref and m a private member
// of that class: m under its written name (adjusted where a subclass
// declares a member of that name too); empty when there is none to adjust.
std::string adjustedPrivateMember(const Token* decl, const std::string& word, Token* ref) {
    const size_t dot = word.find('.');
    if (dot == std::string::npos || !decl || !decl->typeToken || !ref) return std::string();
    TokenClass* cls = ref->getTokenClass();
    if (!cls || annotatedClass(ref, decl->typeToken->value) != cls) return std::string();
    const size_t end = word.find('.', dot + 1);
    auto it = cls->instanceMembers.find(word.substr(dot + 1, end == std::string::npos ? end : end - dot - 1));
    if (it == cls->instanceMembers.end() || !it->second || !(it->second->modifierFlags & TOKEN_FLAG_PRIVATE))
        return std::string();
    std::string out = word.substr(0, dot + 1);
    out += it->second->getThisSelfValue(word.c_str() + dot + 1);
    return out;
}

}  // namespace

// A local name is written as it is referred to.
std::string TokenFunction::formatLocal(Token* decl, std::string& word, Token* ref, Parse* file, TokenHeadMsg& msg) {
    std::string type = decl ? decl->toTypeDeclaration(file) : std::string();
    if (ref) {
        ref->refToken = decl;
        ref->refType = type;
    }
    std::string out;
    if (__SHOWDEBUG__) out = _DEBUF_((" /*fun var: " + type + "*/").c_str());
    const std::string adjusted = adjustedPrivateMember(decl, word, ref);
    // A rest parameter or a name that strict code reserves, renamed for
    // TypeScript.
    if (__ISTOTS && decl &&
        (decl->value == "...$arguments" || tsReservedLocal(std::string_view(word).substr(0, word.find('.')))))
        out += '$';
    out += adjusted.empty() ? word : adjusted;
    out += tsVarType(ref);
    msg.headType = std::move(type);
    return out;
}

std::string TokenFunction::tsVarType(Token* t) { return toTsVarType(t); }

// Appends without clearing, so the caller must empty valueText before a second run. A positive
// result from toJsScript is the number of following tokens it has used up: 2 at index 0 makes the
// loop go on at index 3.
void TokenFunctionDefaultValue::makeValue(Parse* parse, int mode, int flag) {
    const size_t n = valueTokens.size();
    for (size_t i = 0; i < n; ++i) {
        Token* t = valueTokens[i];
        if (!t) continue;
        int used = t->toJsScript(valueText, parse, mode, flag);
        if (used > 0) i += static_cast<size_t>(used);
    }
}
