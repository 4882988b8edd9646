// Pretreatment of ( ) groups: parameter lists become default-value records,
// a rest parameter and a parameter count.
#include <string>

#include "Parse.h"
#include "TokenFunction.h"
#include "TokenFunctionDefaultValue.h"
#include "TokenPackage.h"
#include "TokenParent.h"
#include "diagnostics.h"
#include "tokenutil.h"
#include "tsnames.h"

namespace {

using tokenutil::markNoDefaultUpward;

// step's result when a pretreatment would lead before the first slot.
constexpr long kBeforeFirstSlot = -2;

// Pretreats the token at slot i and returns the next slot to visit, or
// kBeforeFirstSlot.
long step(Parse* file, TokenVector_t& v, long i) {
    Token* c = v[i];
    if (c->noDefaultValue) markNoDefaultUpward(c);
    long r = c->pretreatment(file);
    // A token that asks to be revisited while still in its slot is not run
    // again and again.
    if (r < 0 && i < static_cast<long>(v.size()) && v[i] == c) r = 0;
    if (i + r < -1) return kBeforeFirstSlot;
    return i + r + 1;
}

bool startsWithDots(const std::string& s) { return s.compare(0, 3, "...") == 0; }

// list.(predicate), other than the one-attribute form: the predicate moves
// into a function of its own, "return (predicate)", so that its names are
// resolved as in a nested function and the runtime can call it on each
// element.
bool wrapFilterPredicate(TokenParent* g) {
    if (!isFilterReceiver(tokenutil::sibling(g, -1))) return false;
    bool any = false;
    for (const Token* c : g->childs) any = any || c;
    if (!any || isAttributeFilter(g->childs)) return false;
    auto* fn = new TokenFunction(TOKEN_FUNCTION, "function", g->position, g->line, nullptr);
    fn->root = g->root;
    fn->ownerClass = g->ownerClass;
    fn->pretreated = 1;
    fn->xmlFilter = 1;
    fn->paramList = new TokenParent(TOKEN_PAREN, "", g->position, g->line, fn);
    fn->paramList->root = g->root;
    fn->body = new Token(TOKEN_BLOCK, "", g->position, g->line, fn);
    fn->body->root = g->root;
    fn->body->push(new Token(TOKEN_RAW, "return ", g->position, g->line, nullptr));
    auto* predicate = new TokenParent(TOKEN_PAREN, "", g->position, g->line, nullptr);
    fn->body->push(predicate);
    for (Token* c : g->childs)
        if (c) predicate->push(c);
    g->childs.clear();
    g->push(fn);
    return true;
}

// The default value after the "=" at v[i] of fn's parameter list; returns
// the slot to resume after (the ',' before the next parameter).
long takeDefaultValue(TokenFunction* fn, TokenVector_t& v, long i) {
    const long n = static_cast<long>(v.size());
    Token* before = i > 0 ? v[i - 1] : nullptr;
    Token* after = i + 1 < n ? v[i + 1] : nullptr;
    // "=" without a name before it or a value after it makes no record.
    if (!after || after->type == TOKEN_COMMA || !tokenutil::hasNameText(before)) return i;
    TokenFunctionDefaultValue* d = new TokenFunctionDefaultValue();
    d->name = before->value;
    long j = i + 1;
    for (; j < static_cast<long>(v.size()); ++j) {
        Token* t = v[j];
        if (t && t->type == TOKEN_COMMA) break;
        if (!t) continue;
        d->valueTokens.push_back(t);
        if (!__ISTOTS) v[j] = nullptr;
    }
    fn->defaultValues.push_back(d);
    return j - 1;
}

// fn's rest parameter ...name: a local of the body, renamed in JavaScript.
void takeRestParameter(TokenFunction* fn, Token* rest) {
    fn->restType = rest->typeToken ? rest->typeToken->value.str() : std::string();
    fn->restParam = rest->value;
    if (rest->value == "...") {
        // TypeScript wants a name, which the body cannot see.
        if (__ISTOTS)
            rest->value = "...$rest";
        else
            rest->value.clear();
        return;
    }
    if (!__ISTOTS && rest->value == "...arguments") rest->value = fn->restParam = "...__";
    std::string name = rest->value.substr(3);
    fn->varMap[name] = rest;
    if (!__ISTOTS) rest->value = "__" + name;
    // Strict code (a class) cannot name a parameter arguments or
    // static; the body's uses follow the new name.
    if (__ISTOTS && (name == "arguments" || tsReservedLocal(name))) rest->value = "...$" + name;
}

}  // namespace

int TokenParent::pretreatment(Parse* file) {
    TokenPackage* package = file ? file->package : nullptr;
    if (package) ownerClass = package->currentClass;
    if (noDefaultValue) markNoDefaultUpward(this);

    TokenVector_t& v = childs;
    TokenFunction* fn = parent && parent->type == TOKEN_FUNCTION ? dynamic_cast<TokenFunction*>(parent) : nullptr;
    if ((!fn || fn->paramList != this) && tokenutil::inSlot(this) && wrapFilterPredicate(this)) {
        auto* predicate = static_cast<TokenFunction*>(v[0]);
        TokenFunction::Pretreating self(predicate);
        predicate->body->childs[1]->pretreatment(file);
        return 0;
    }
    if (!fn || fn->paramList != this) {
        for (long i = 0; i < static_cast<long>(v.size());) {
            if (!v[i]) {
                ++i;
                continue;
            }
            Token* c = v[i];
            long next = step(file, v, i);
            if (next == kBeforeFirstSlot) {
                c->errorText = diagText<Diag::ParameterListBroken>();
                break;
            }
            i = next;
        }
        return 0;
    }

    // First walk: every slot once (type annotations leave the list here).
    for (long i = 0; i < static_cast<long>(v.size());) {
        if (!v[i]) {
            ++i;
            continue;
        }
        long next = step(file, v, i);
        if (next == kBeforeFirstSlot) break;
        i = next;
    }

    // Second walk: defaults, commas and the rest parameter.
    int commas = 0;
    bool any = false;
    Token* rest = nullptr;
    for (long i = 0; i < static_cast<long>(v.size()); ++i) {
        Token* c = v[i];
        if (!c) continue;
        any = true;
        const long n = static_cast<long>(v.size());
        if (i == n - 1 && startsWithDots(c->value)) {
            rest = c;
            break;
        }
        if (c->type == TOKEN_COMMA) {
            ++commas;
            continue;
        }
        if (c->type != TOKEN_ASSIGN || c->value != "=") {
            long next = step(file, v, i);
            if (next == kBeforeFirstSlot) break;
            i = next - 1;
            continue;
        }
        i = takeDefaultValue(fn, v, i);
    }

    if (rest) takeRestParameter(fn, rest);
    fn->paramCount = any ? commas + (rest ? 0 : 1) : 0;
    return 0;
}
