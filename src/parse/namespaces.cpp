// Members in custom namespaces: the qualifier word is dropped, so a member
// that shares its name with another member of the class is written under
// the name ns$name, and the qualified names that reach it follow.
#include "namespaces.h"

#include <unordered_map>
#include <unordered_set>

#include "Parse.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "BuildState.h"
#include "tokenutil.h"

namespace nsmember {
namespace {

// Keys have the form "ns::name" without a class, so one renamed member affects that pair wherever
// it is written in the build.
std::unordered_set<std::string>& renamed() { return buildState().renamedMembers; }

// The original text of words written with "::", kept until resolveQualified consumes the entry.
std::unordered_map<const Token*, std::string>& qualifiedWords() { return buildState().qualifiedWords; }

std::unordered_map<const Token*, BuildState::Namespaced>& qualifiedDeclarations() {
    return buildState().namespacedDeclarations;
}

using tokenutil::isWordOrDeclaredName;

// Moves i to the next slot that is not null; at the end i equals the size and the result is null.
Token* nextIn(const TokenVector_t& v, long& i) {
    for (++i; i < static_cast<long>(v.size()); ++i)
        if (v[i]) return v[i];
    return nullptr;
}

// The token that holds the declared name of decl (a function or var in its
// parent's slots), or null; fn is set to a function already pretreated.
Token* nameToken(Token* decl, TokenFunction*& fn) {
    fn = nullptr;
    const bool isVar = decl->type == TOKEN_VAR || decl->type == TOKEN_CONST;
    // The first child that is not null decides: if it is not a name, there is no result.
    if (isVar && !decl->childs.empty()) {
        for (Token* c : decl->childs)
            if (c) return isWordOrDeclaredName(c) ? c : nullptr;
        return nullptr;
    }
    if (!isVar && decl->type != TOKEN_FUNCTION) return nullptr;
    if (!decl->parent || decl->index < 0) return nullptr;
    auto* f = isVar ? nullptr : dynamic_cast<TokenFunction*>(decl);
    // A pretreated function has its name in fn->name, so there is no token to hand back; callers
    // must look at fn when the result is null.
    if (f && f->pretreated) {
        fn = f;
        return nullptr;
    }
    // Not pretreated yet: the name is the next word.
    const TokenVector_t& v = decl->parent->childs;
    long i = decl->index;
    Token* w = nextIn(v, i);
    if (!isWordOrDeclaredName(w)) return nullptr;
    // In "get size" the name is "size". When no word follows, as in a method that is itself called
    // "get", that word is the name.
    if (!isVar && (w->value == "get" || w->value == "set")) {
        long j = i;
        Token* n = nextIn(v, j);
        if (isWordOrDeclaredName(n)) return n;
    }
    return w;
}

std::string declaredName(Token* decl) {
    // The record comes first because the word itself may already read ns$name, while clashes are
    // judged by the name as declared.
    auto q = qualifiedDeclarations().find(decl);
    if (q != qualifiedDeclarations().end()) return q->second.name;
    TokenFunction* fn = nullptr;
    Token* n = nameToken(decl, fn);
    if (fn) return fn->name;
    return n ? n->value.str() : std::string();
}

// The namespace written before the declaration at slot i, or empty.
std::string spaceBefore(const TokenVector_t& v, long i, TokenPackage* package) {
    auto q = qualifiedDeclarations().find(v[i]);
    if (q != qualifiedDeclarations().end()) return q->second.space;
    for (long k = i - 1; k >= 0; --k) {
        const Token* t = v[k];
        if (!t) continue;
        // A semicolon without a source position is stepped over. The first other token settles the
        // answer, so a namespace word further back is not taken.
        if (t->type == TOKEN_SEMICOLON && t->position == 0 && t->line == 0) continue;
        if (t->type == TOKEN_WORD && namespaceNamed(package, t->value)) return t->value;
        break;
    }
    return std::string();
}

bool declaresMember(int type) { return type == TOKEN_FUNCTION || type == TOKEN_VAR || type == TOKEN_CONST; }

// The class body also declares name outside the namespace space.
bool clashesInBody(const TokenVector_t& v, const Token* decl, const std::string& space, const std::string& name,
                   TokenPackage* package) {
    for (long i = 0; i < static_cast<long>(v.size()); ++i) {
        Token* d = v[i];
        if (!d || d == decl || !declaresMember(d->type)) continue;
        // The same name in the same namespace is no clash, which lets a getter and setter pair
        // stand together. A plain x has an empty space and so clashes with x in namespace a.
        if (declaredName(d) == name && spaceBefore(v, i, package) != space) return true;
    }
    return false;
}

// A member of the same name that the class has taken already, from outside
// the namespace space.
bool clashesInClass(TokenClass* cls, const std::string& space, const std::string& name) {
    for (const TokenVarMap* m : {&cls->instanceMembers, &cls->staticMembers}) {
        auto it = m->find(name);
        if (it == m->end()) continue;
        auto q = qualifiedDeclarations().find(it->second);
        // A table entry without a record was declared without a namespace and counts as outside.
        if (q == qualifiedDeclarations().end() || q->second.space != space) return true;
    }
    return false;
}

// Looks for a superclass that already has a member under the ns$name form, so that an overriding
// member takes the same name. The class itself is not examined, and 64 steps bound a superclass
// chain that loops.
bool renamedAbove(TokenClass* cls, const std::string& member) {
    int steps = 0;
    for (TokenClass* k = cls ? cls->resolvedSuperClass() : nullptr; k && steps < 64;
         k = k->resolvedSuperClass(), ++steps)
        if (k->instanceMembers.count(member) || k->staticMembers.count(member)) return true;
    return false;
}

}  // namespace

// Finds the namespace that w means in this package and returns its full name as held in
// NameSpaceMap. An explicit import decides alone: if it names something other than a namespace,
// the result is null and no other place is tried. Then come the package itself ("ns" in package
// a.b is looked up as "a.b.ns") and the wildcard imports.
const std::string* namespaceNamed(TokenPackage* package, const std::string& w) {
    if (!package || w.empty()) return nullptr;
    auto& spaces = TokenClass::NameSpaceMap;
    auto imp = package->importMap.find(w);
    if (imp != package->importMap.end()) {
        auto it = spaces.find(imp->second);
        return it == spaces.end() ? nullptr : &it->first;
    }
    auto own = spaces.find(package->packageName.empty() ? w : package->packageName + "." + w);
    if (own != spaces.end()) return &own->first;
    for (const auto& p : package->wildcardPackages) {
        auto it = spaces.find(p.first + "." + w);
        if (it != spaces.end()) return &it->first;
    }
    return nullptr;
}

void qualifyMember(Token* ns, Token* decl) {
    TokenClass* cls = decl->ownerClass ? decl->ownerClass : ns->ownerClass;
    if (!cls || !decl->parent || decl->index < 0 || !declaresMember(decl->type)) return;
    TokenFunction* fn = nullptr;
    Token* word = nameToken(decl, fn);
    // A function already pretreated ends here too, neither recorded nor renamed.
    if (!word) return;
    const std::string name = word->value;
    const std::string& space = ns->value;
    // Recorded even if the member keeps its name, because later declarations are compared with it
    // in the clash tests.
    qualifiedDeclarations()[decl] = {space, name};
    // A variable's table entry is its name token.
    qualifiedDeclarations()[word] = {space, name};
    TokenPackage* package = ns->root ? ns->root->package : nullptr;
    const std::string member = space + "$" + name;
    // A pair renamed before is renamed again without a clash, since references are matched by the
    // pair alone. Otherwise one clash in the class tables, the body or a superclass is enough: log
    // in namespace debug becomes debug$log.
    if (!renamed().count(space + "::" + name) && !clashesInClass(cls, space, name) &&
        !clashesInBody(decl->parent->childs, decl, space, name, package) &&
        !renamedAbove(cls, member))
        return;
    renamed().insert(space + "::" + name);
    word->value = member;
}

void noteQualified(Token* t, std::string original) { qualifiedWords()[t] = std::move(original); }

// Rewrites the noted text of t by the renames known at this moment and drops the note, so the
// members it refers to must have gone through qualifyMember first. With ns::a renamed,
// "this.ns::a.b" is read as "this.", "ns::a." and "b" and becomes "this.ns$a.b".
void resolveQualified(Token* t) {
    auto& words = qualifiedWords();
    if (words.empty()) return;
    auto it = words.find(t);
    if (it == words.end()) return;
    const std::string& v = it->second;
    const auto& set = renamed();
    std::string out;
    bool changed = false;
    for (size_t i = 0; i < v.size();) {
        const size_t dot = v.find('.', i);
        const size_t end = dot == std::string::npos ? v.size() : dot + 1;
        std::string part = v.substr(i, end - i);
        const size_t q = part.rfind("::");
        if (q != std::string::npos) {
            const bool point = part.back() == '.';
            std::string name = part.substr(q + 2, part.size() - q - 2 - (point ? 1 : 0));
            // With several qualifiers only the last one counts: in "a::b::c" q is 4, the earlier
            // "::" is at 1, and the space is "b". A part that starts with "::" gets an empty
            // space.
            size_t from = part.rfind("::", q == 0 ? 0 : q - 1);
            from = from == std::string::npos || from >= q ? 0 : from + 2;
            const std::string space = part.substr(from, q - from);
            if (set.count(space + "::" + name)) {
                part = space + "$" + name + (point ? "." : "");
                changed = true;
            } else {
                // Dropping a qualifier does not set changed: if no part was renamed, the token
                // keeps its present value and out is discarded.
                part.erase(0, q + 2);
            }
        }
        out += part;
        i = end;
    }
    if (changed) t->value = std::move(out);
    words.erase(it);
}

}  // namespace nsmember
