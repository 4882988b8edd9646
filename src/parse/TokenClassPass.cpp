// Class declarations: naming and registration, adoption of the clauses and
// the body, the accessor tables and the walks up the super chain.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "tokenutil.h"

namespace {

using tokenutil::inSlot;
using tokenutil::isClassName;

// Calls f on each class up the stored super chain of k (k excluded), nearest
// first, until f answers true. A chain that comes back on itself ends there:
// lag trails at half speed and meets the walk only on a repeated class.
template <class F>
bool anySuper(TokenClass* k, F f) {
    TokenClass* lag = k;
    bool move = false;
    for (TokenClass* c = k->superClass; c && c != k; c = c->superClass) {
        if (move && lag) lag = lag->superClass;
        move = !move;
        if (c == lag) break;
        if (f(c)) return true;
    }
    return false;
}

const char* nameOf(const TokenClass* k) { return k->fullName.empty() ? k->shortName.c_str() : k->fullName.c_str(); }

// The mini name of a main class whose short and full names are set; writes
// the name-conversion row.
std::string chooseMiniName(TokenClass* k) {
    const std::string& shortName = k->shortName;
    const std::string& fullName = k->fullName;
    auto& conversion = TokenPackage::GetConversionTable();
    auto& classes = TokenClass::_classMap_();
    std::string mini;
    if (!TokenClass::_OnlyClassNameMapHasOtherClass_(k, shortName, fullName)) {
        mini = shortName;
        conversion[fullName] = shortName;
    } else if (shortName == fullName) {
        mini = fullName;
    } else {
        auto& numbers = TokenClass::_MiniClassMap_();
        auto it = numbers.find(shortName);
        int n;
        if (it != numbers.end()) {
            if (it->second < INT_MAX) ++it->second;
            n = it->second;
        } else {
            n = classes.count(shortName) ? 1 : 0;
            numbers.emplace(shortName, n);
        }
        mini = shortName;
        if (n > 0) {
            mini += '$';
            mini += std::to_string(n);
        }
        // A numbered name that is taken falls back to the full name; other
        // files must then write the full name too.
        if (classes.count(mini)) mini = fullName;
        conversion[fullName] = mini;
    }
    // The runtime owns these globals.
    if (mini == "XML" || mini == "XMLList" || mini == "MC") {
        mini = fullName;
        conversion[fullName] = fullName;
    }
    return mini;
}

}  // namespace

bool TokenClass::_OnlyClassNameMapHasOtherClass_(Token*, const std::string& shortName, const std::string& fullName) {
    if (_onlyTopPathMap_().count(shortName)) return true;
    auto& names = _onlyClassNameMap_();
    auto it = names.find(shortName);
    if (it == names.end()) return false;
    std::string entry;
    entry.reserve(fullName.size() + 2);
    entry += ';';
    entry += fullName;
    entry += ';';
    const std::string& list = it->second;
    if (list.find(entry) == std::string::npos) return false;
    return entry.size() < list.size();
}

int TokenClass::pretreatment(Parse* parse) {
    if (pretreated) return 0;
    pretreated = 1;
    const bool editable = inSlot(this);
    Token* name = editable ? parent->childAt(this, 1) : nullptr;
    if (!isClassName(name)) {
        // The keyword is left out; what follows it stays where it is.
        std::string none;
        scriptErr(none, parse, diagText<Diag::ClassWithoutName>(), true);
        return 0;
    }
    shortName = name->value;

    ownerClass = this;
    instanceMembers["hasOwnProperty"] = new Token(TOKEN_RAW, "hasOwnProperty", 0, 0, this);
    TokenPackage* package = parse ? parse->package : nullptr;
    forcedCompile = parse ? parse->forcedCompile : 0;
    if (package) package->currentClass = this;

    if (package && package->mainClass && package->mainClass != this) {
        fullName = shortName;
        miniName = shortName;
        isFileInternal = 1;
        package->internalClasses[fullName] = this;
        package->internalClassList.push_back(this);
    } else {
        modifierFlags |= TOKEN_FLAG_PUBLIC;
        if (parse && parse->scriptFile) parse->scriptFile->mainClass = this;
        if (package) package->mainClass = this;
        static const std::string kUnnamed;
        const std::string& pkg = package ? package->packageName : kUnnamed;
        if (pkg.empty()) {
            fullName = shortName;
        } else {
            fullName.reserve(pkg.size() + 1 + shortName.size());
            fullName = pkg;
            fullName += '.';
            fullName += shortName;
        }
        if (parse) ScriptFile::RegClass(fullName.c_str(), parse->path.c_str());
        miniName = chooseMiniName(this);
        _classAndMiniNameMap_()[miniName] = fullName;
        _classAndMiniNameMap_()[fullName] = fullName;
        _classMap_()[fullName] = this;
    }
    parent->clearNextToken(this, 1);

    // The extends and implements clauses and the body become the children.
    {
        TokenVector_t& v = parent->childs;
        for (size_t i = static_cast<size_t>(index) + 1; i < v.size(); ++i) {
            Token* t = v[i];
            if (!t) continue;
            v[i] = nullptr;
            push(t);
            if (t->type == TOKEN_BLOCK) break;
        }
    }
    childsPretreatment(parse, childs);
    breakSuperCycle();

    if (superName == "Array" || superName == "Dictionary" || superName == "oskel.utils.Dictionary") {
        // A member the class declares itself keeps its token.
        for (const char* m : {"push", "length", "concat", "join", "pop", "reverse", "shift", "slice", "splice",
                              "unshift"})
            instanceMembers.try_emplace(m, new Token(TOKEN_RAW, m, 0, 0, this));
    } else if (!superClass && tokenutil::isNativeErrorClass(superName, !translateSettings().useOskel)) {
        for (const char* m : {"message", "name", "errorID", "getStackTrace", "toString"})
            instanceMembers.try_emplace(m, new Token(TOKEN_RAW, m, 0, 0, this));
    }
    declaredFullName = fullName;
    return 0;
}

double TokenClass::makeExtendsDeph() {
    breakSuperCycle();
    std::vector<TokenClass*> chain;
    for (TokenClass* c = this; c; c = c->superClass) chain.push_back(c);
    double weight = 0;
    for (size_t i = chain.size(); i-- > 0;) {
        TokenClass* c = chain[i];
        weight = c->superClass ? weight + 1.0 + c->classNumber : c->classNumber;
        c->extendsWeight = weight;
    }
    return extendsWeight;
}

void TokenClass::setPrivateWillAdjustName(const char* name) {
    if (!name) return;
    anySuper(this, [name](TokenClass* c) {
        auto it = c->instanceMembers.find(name);
        if (it != c->instanceMembers.end() && it->second && (it->second->modifierFlags & TOKEN_FLAG_PRIVATE))
            it->second->willAdjustName = 1;
        return false;
    });
}

bool TokenClass::superHasThisVar(const char* name) {
    if (!name) return false;
    return anySuper(this, [name](TokenClass* c) { return c->instanceMembers.count(name) != 0; });
}

std::unordered_map<std::string, GetSetFunction*>& TokenClass::getGetSetMap(TokenFunction* fn) {
    return fn && static_cast<Token*>(fn)->isInStatic() ? staticGetSetMap : getSetMap;
}

void TokenClass::add_set(const std::string& name, TokenFunction* fn) {
    GetSetFunction*& record = getGetSetMap(fn)[name];
    if (!record) record = new GetSetFunction();
    record->setter = fn;
}

void TokenClass::add_get(const std::string& name, TokenFunction* fn) {
    GetSetFunction*& record = getGetSetMap(fn)[name];
    if (!record) record = new GetSetFunction();
    record->getter = fn;
}

namespace {

bool hasAccessor(const std::unordered_map<std::string, GetSetFunction*>& map, const char* name, bool get, bool set) {
    auto it = map.find(name);
    if (it == map.end() || !it->second) return false;
    return (get && it->second->getter) || (set && it->second->setter);
}

}  // namespace

bool TokenClass::hasThisGetOrSetFun(const char* name, const char* kind) {
    if (!name || !kind) return false;
    const bool get = strcmp(kind, "get") == 0;
    const bool set = strcmp(kind, "set") == 0;
    TokenClass* lag = this;
    bool move = false;
    for (TokenClass* c = this;;) {
        if (hasAccessor(c->getSetMap, name, get, set) || hasAccessor(c->staticGetSetMap, name, get, set)) return true;
        if (c->superName.empty()) return false;
        if (!c->superClass) c->linkSuperClass(GetTokenClass(c->superName.c_str()));
        TokenClass* next = c->superClass;
        if (move && lag) lag = lag->superClass;
        move = !move;
        // Back at a class already asked: the chain is a cycle.
        if (!next || next == this || next == lag) return false;
        c = next;
    }
}

bool TokenClass::linkSuperClass(TokenClass* cls) {
    superClass = cls;
    if (!cls) return false;
    inheritDepth = cls->inheritDepth < INT32_MAX ? cls->inheritDepth + 1 : cls->inheritDepth;
    breakSuperCycle();
    return superClass == cls;
}

bool TokenClass::breakSuperCycle() {
    // Floyd: fast runs two links for each of slow's; they meet only on a cycle.
    TokenClass* slow = this;
    TokenClass* fast = this;
    bool cyclic = false;
    while (fast && fast->superClass) {
        slow = slow->superClass;
        fast = fast->superClass->superClass;
        if (slow == fast) {
            cyclic = true;
            break;
        }
    }
    if (!cyclic) return false;
    // The first class of the chain that lies on the cycle; this class when it
    // is on the cycle itself. Its own link is the one cut.
    slow = this;
    while (slow != fast) {
        slow = slow->superClass;
        fast = fast->superClass;
    }
    TokenClass* cut = slow;

    std::string chain = nameOf(cut);
    for (TokenClass* c = cut->superClass;; c = c->superClass) {
        chain += " extends ";
        chain += nameOf(c);
        if (c == cut) break;
    }
    Parse* file = cut->root;
    const std::string message = diagText<Diag::CyclicInheritance>(chain);
    Warning(cut, message);
    report(Diag::CyclicInheritance, diagnosticPath(cut, file), cut->line + 1, message);

    cut->superClass = nullptr;
    cut->superName.clear();
    cut->inheritDepth = 0;
    return true;
}

bool TokenClass::constructorCallsSuper() {
    TokenFunction* ctor = constructorFunction;
    if (!ctor) return false;
    std::vector<Token*> stack;
    stack.push_back(ctor->body);
    stack.push_back(ctor);
    while (!stack.empty()) {
        Token* t = stack.back();
        stack.pop_back();
        if (!t) continue;
        if (t->type == TOKEN_SUPER) return true;
        for (Token* c : t->childs)
            if (c) stack.push_back(c);
    }
    return false;
}
