// Interface declarations: naming and registration, the extended interfaces,
// and the emission as a runtime registration (or a TypeScript interface).
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenExtends.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "tokenutil.h"
#include "tsnames.h"

namespace {

using tokenutil::inSlot;
using tokenutil::isClassName;

// Declarations that never belong to an interface head: a missing body does
// not swallow them.
bool endsHead(const Token* t) {
    switch (t->type) {
        case TOKEN_CLASS:
        case TOKEN_INTERFACE:
        case TOKEN_FUNCTION:
        case TOKEN_VAR:
        case TOKEN_CONST:
        case TOKEN_IMPORT:
        case TOKEN_PACKAGE:
            return true;
        default:
            return false;
    }
}

// An extended interface named n: one of the file's package, an import, or
// the name as written.
std::string extendedName(TokenPackage* package, const std::string& n) {
    // A class of the same package wins over an import of the same name, but only once it is in
    // _classMap_, so the answer depends on what has been registered so far. In package "a.b",
    // "IFoo" gives "a.b.IFoo" if that is registered, else the import's full name, else "IFoo".
    std::string full = n;
    if (package) {
        const std::string same = package->packageName.empty() ? n : package->packageName + "." + n;
        auto imp = package->importMap.find(n);
        if (TokenClass::_classMap_().count(same))
            full = same;
        else if (imp != package->importMap.end())
            full = imp->second;
    }
    // Six characters are compared but five replaced, so the point stays: "flash.events.IFoo"
    // becomes "oskel.events.IFoo", while a name such as "flashy.IFoo" is left alone.
    if (full.compare(0, 6, "flash.") == 0) full.replace(0, 5, "oskel");
    return full;
}

// Compares whole entries, so "a.IFoo" is not found in "a.IFooBar". An empty list counts as one
// empty entry, which an empty name would match; appendName rejects empty names before asking.
bool listHas(const std::string& list, const std::string& name) {
    size_t from = 0;
    while (from <= list.size()) {
        size_t end = list.find(',', from);
        if (end == std::string::npos) end = list.size();
        if (list.compare(from, end - from, name) == 0) return true;
        from = end + 1;
    }
    return false;
}

// Keeps the list free of blanks, empty entries and duplicates; toJsScript splits it at the bare
// commas.
void appendName(std::string& list, const std::string& name) {
    if (name.empty() || listHas(list, name)) return;
    if (!list.empty()) list += ',';
    list += name;
}

}  // namespace

// Weighs each byte by its position, so that "ab" and "ba" differ: "ab" sums to 97*1 + 98*2 = 293
// and gives 0.9999999/294, about 0.0034. The result stays above 0 and below 1, and an empty name
// gives 0.9999999.
double TokenInterface::nameWeight(const std::string& fullName) {
    uint32_t sum = 0;
    for (size_t i = 0; i < fullName.size(); ++i)
        sum += static_cast<uint32_t>(static_cast<unsigned char>(fullName[i])) * static_cast<uint32_t>((i + 1) % 200);
    uint32_t h = (1u + sum) & 0x7fffffffu;
    // The masked sum can wrap to 0, which would divide by zero below.
    if (h == 0) h = 1;
    return 0.9999999 / static_cast<double>(h);
}

int TokenInterface::pretreatment(Parse* parse) {
    if (pretreated) return 0;
    pretreated = 1;
    TokenPackage* package = parse ? parse->package : nullptr;
    forcedCompile = parse ? parse->forcedCompile : 0;
    if (package) package->currentClass = this;
    ownerClass = this;

    // The name, the extends clause and the body become the children.
    if (inSlot(this)) {
        TokenVector_t& v = parent->childs;
        for (size_t i = static_cast<size_t>(index) + 1; i < v.size(); ++i) {
            Token* t = v[i];
            if (!t) continue;
            if (endsHead(t)) break;
            v[i] = nullptr;
            push(t);
            if (t->type == TOKEN_BLOCK) break;
        }
    }
    Token* name = nullptr;
    for (Token* c : childs)
        if (c) {
            name = c;
            break;
        }
    if (!isClassName(name)) {
        std::string none;
        scriptErr(none, parse, diagText<Diag::InterfaceWithoutName>(), true);
        return 0;
    }

    // Registered before the extends clause runs, so that an interface file
    // parsed from there finds this one.
    shortName = name->value;
    const std::string pkg = package ? package->packageName : std::string();
    fullName = pkg.empty() ? shortName : pkg + "." + shortName;
    _interfacesMap_()[fullName] = fullName;
    if (parse) ScriptFile::RegClass(fullName.c_str(), parse->path.c_str());
    miniName = __ISTOTS ? shortName : fullName;
    _classMap_()[fullName] = this;

    bool listed = false;
    for (size_t i = 0; i < childs.size(); ++i) {
        Token* c = childs[i];
        if (!c || c == name) continue;
        if (c->type == TOKEN_BLOCK) break;
        if (c->type == TOKEN_EXTENDS) {
            c->pretreatment(parse);
            if (package) package->currentClass = this;
            auto* clause = dynamic_cast<TokenExtends*>(c);
            if (clause && !clause->baseName.empty() && extendsList.empty()) extendsList = clause->baseName;
            listed = !extendsList.empty();
        } else if (c->type == TOKEN_IMPLEMENTS) {
            listed = false;  // an interface implements nothing
        } else if (listed && c->type == TOKEN_WORD && !c->value.empty()) {
            appendName(extendsList, extendedName(package, c->value));
        }
    }

    declaredFullName = fullName;
    if (__ISTOTS) {
        // The signatures, as interface members.
        for (long i = 0; i < static_cast<long>(childs.size()); ++i) {
            Token* c = childs[i];
            if (!c || c->type == TOKEN_EXTENDS) continue;
            long r = c->pretreatment(parse);
            if (r < 0 && i < static_cast<long>(childs.size()) && childs[i] == c) r = 0;
            i += r;
            if (i < -1) i = -1;
        }
        if (package) package->currentClass = this;
        fullName = "quor." + miniName;
    }
    return 0;
}

int TokenInterface::toJsScript(std::string& out, Parse* parse, int, int flag) {
    Parse* file = root ? root : parse;
    if (file && !file->enabled) return 0;
    if (shortName.empty()) return 0;  // reported by pretreatment
    TokenPackage* package = file ? file->package : nullptr;

    // Interface files come before all others, ordered by their names.
    if (file) {
        if (ScriptFile* sf = ScriptFile::find(file->path)) {
            if (sf->weight < 1e9) sf->weight = 1e9;
            sf->weight += nameWeight(fullName);
        }
    }

    // The extended interfaces are used by this file, as a super class is.
    if (package) {
        size_t from = 0;
        while (from < extendsList.size()) {
            size_t end = extendsList.find(',', from);
            if (end == std::string::npos) end = extendsList.size();
            if (end > from) package->hasUseThisClass(extendsList.substr(from, end - from).c_str());
            from = end + 1;
        }
    }

    if (__ISTOTS) {
        const bool inModule = fullName != miniName;
        std::string t = addReferencePath(file);
        if (inModule) {
            const size_t dot = fullName.rfind('.');
            t += "module ";
            t.append(fullName, 0, dot);
            t += "{\n";
        }
        // The module holds every class and interface by its mini name, so
        // the extended ones are named so, and nothing is imported.
        if (inModule) t += "export ";
        t += "interface " + miniName + " ";
        if (!extendsList.empty()) t += "extends " + toTsClassNameS(extendsList);
        t += "{\n";
        Token* body = nullptr;
        for (Token* c : childs)
            if (c && c->type == TOKEN_BLOCK) body = c;
        if (body) {
            TokenVector_t& v = body->childs;
            for (size_t i = 0; i < v.size(); ++i) {
                Token* c = v[i];
                if (!c || c->type != TOKEN_FUNCTION) continue;
                if (TranslateSettings::ReservedComment) t += c->comment;
                const int r = c->toJsScript(t, file, EMIT_TS_DECLARATION, flag);
                if (r == EMIT_NOTHING) continue;  // a setter
                t += ";\n";
                if (r > 0) i += static_cast<size_t>(r);
            }
        }
        t += "\n}\n";
        out += t;
        if (inModule) out += "\n}\n";
    }

    out += '\n';
    if (!__ISTOTS) {
        out += "Quor.interface('";
        out += fullName;
        if (!extendsList.empty()) {
            out += "','";
            out += extendsList;
        }
        out += "');\n\n";
    }
    return 0;
}
