// TypeScript class emission: reference lines, the class inside "module quor"
// with fields, constructor, methods, accessors and statics, the file's other
// classes, and the registration on the run-time object Ts.
#include <string>

#include "TranslateSettings.h"
#include "GetSetFunction.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "tokenutil.h"
#include "tsnames.h"

namespace {

constexpr size_t npos = std::string::npos;

using tokenutil::sortedKeys;

// Whether name is a function or variable that a package declares.
bool isPackageMember(const std::string& name) {
    if (ScriptFile::GlobalFunctionWidthFileMap.count(name)) return true;
    const size_t dot = name.rfind('.');
    const std::string pkg = dot == npos ? std::string() : name.substr(0, dot);
    const auto& packages = TokenPackage::GetPakageMap();
    auto it = packages.find(pkg);
    return it != packages.end() && it->second && it->second->packageMembers.count(name.substr(dot + 1)) != 0;
}

// The state of one class's TypeScript emission: T the class head and the
// whole class, M its members, P the file's other classes after it.
struct TsClassEmit {
    TokenClass& cls;
    Parse* parse;
    Parse* file;
    TokenPackage* package;
    int flag;
    bool internal;
    bool isPublic;
    bool quorRoot;
    std::string T, M, P;
};

// "class M extends S implements I,J" and the opening brace.
void writeClassHead(TsClassEmit& e) {
    TokenClass& c = e.cls;
    std::string& T = e.T;
    T += e.internal ? "\n" : "\nexport ";
    T += "class ";
    T += c.miniName;
    if (!c.superName.empty()) {
        T += " extends ";
        T += toTsClassNameS(c.superName);
    }
    if (!c.implementsMap.empty()) {
        T += " implements ";
        for (const std::string& name : sortedKeys(c.implementsMap)) {
            T += toTsClassName(name);
            T += ',';
        }
        T.pop_back();
    }
    T += "\n{\n";
}

// The file's other classes follow this one in the module. False when one of
// them is this class itself.
bool writeFileInternalClasses(TsClassEmit& e) {
    TokenPackage* package = e.package;
    if (!e.isPublic || e.internal || !package || package->internalClassList.empty()) return true;
    const auto& list = package->internalClassList;
    if (e.cls.reportListedAsInternal(list, e.T, e.file)) return false;
    for (TokenClass* k : list) {
        if (!k) continue;
        k->toTsScript(e.P, e.parse, EMIT_INTERNAL_CLASS, e.flag);
    }
    package->currentClass = &e.cls;
    return true;
}

// Class-body statements: the static variables, with computed values
// deferred.
void writeBodyStatements(TsClassEmit& e) {
    TokenClass& cls = e.cls;
    cls.deferredStaticInits.clear();
    Token* block = tokenutil::firstChildOfType(&cls, TOKEN_BLOCK);
    if (!block) return;
    TokenVector_t& v = block->childs;
    std::string statements;
    // Other class-body code runs once with the class: a static block, as
    // TypeScript allows no statement among the members.
    std::string code;
    for (size_t i = 0; i < v.size(); ++i) {
        Token* c = v[i];
        if (!c || c->type == TOKEN_FUNCTION || (c->type == TOKEN_VAR && !c->isStatic())) continue;
        std::string& dest = c->type == TOKEN_VAR ? statements : code;
        dest += c->leadingText;
        c->addTypeDeclarationClassUse();
        if (!c->enabled) continue;
        const int used = c->toJsScript(dest, e.file, EMIT_TS_STATIC, e.flag);
        if (used > 0) i += static_cast<size_t>(used);
    }
    // The computed statics, set up inside the class, where its private
    // members may be named, and before the class-body code.
    if (!cls.deferredStaticInits.empty()) {
        statements += "\nstatic {\n";
        statements += cls.deferredStaticInits;
        statements += "}";
    }
    if (code.find_first_not_of(" \t\r\n;") != npos) {
        statements += "\nstatic {";
        statements += code;
        statements += "\n}";
    }
    if (!statements.empty()) {
        e.T += statements;
        e.T += '\n';
    }
}

// Fields: declarations with literal values or defaults, then those with
// computed values. Then the constructor: a class with an extends clause
// must call super(), so one is put at the top of a constructor that does
// not.
void writeFieldsAndConstructor(TsClassEmit& e) {
    TokenClass& c = e.cls;
    std::string& M = e.M;
    if (!c.instanceVars.empty()) {
        c.writeFieldList(e.T, e.file, EMIT_TS_LITERAL_FIELDS, e.flag);
        c.writeFieldList(M, e.file, EMIT_TS_COMPUTED_FIELDS, e.flag);
    }
    if (c.constructorFunction) {
        M += "constructor ";
        c.writeOwnConstructor(M, !c.superName.empty() && !c.constructorCallsSuper(), "\nsuper();\n", e.file, e.flag);
    }
    if (M.empty()) {
        M = "constructor (){\n";
        if (!c.superName.empty()) M += "super();\n";
        M += "}\n";
    }
}

// Methods: "name=function(...)" becomes "name(...)".
void writeMethods(TsClassEmit& e) {
    TokenClass& c = e.cls;
    if (c.methods.empty()) return;
    std::string& M = e.M;
    for (Token* m : c.methods) {
        if (!m) continue;
        if (TranslateSettings::ReservedComment) M += m->comment;
        std::string s;
        m->toJsScript(s, e.file, EMIT_MEMBER, e.flag);
        const size_t p = s.find('=');
        if (p != npos && p > 0 && s.compare(p, 9, "=function") == 0) {
            M += '\n';
            M += getPriveOrProtect(m);
            M.append(s, 0, p);
            M.append(s, p + 9, npos);
        } else {
            M += s;
        }
    }
    M += '\n';
}

// A half that only the super class declares: TypeScript's own accessor would
// hide it, so it is written to call the super's.
void writeSuperAccessorHalf(TsClassEmit& e, const TokenClass* base, const std::string& name, TokenFunction* written,
                            bool wantSet) {
    if (!e.cls.superClass->hasThisGetOrSetFun(name.c_str(), wantSet ? "set" : "get")) return;
    std::string& M = e.M;
    M += '\n';
    M += getPriveOrProtect(written);
    if (wantSet)
        M += "set " + name + " (value" + toTsVarType(written) + "){Ts.superSet(" + base->miniName + ",this,'" + name +
             "',value);}";
    else
        M += "get " + name + " (){return Ts.superGet(" + base->miniName + ",this,'" + name + "');}";
}

// Accessors, instance ones first: "get name(...)" from the accessor's
// function text.
void writeAccessors(TsClassEmit& e) {
    TokenClass& c = e.cls;
    std::string& M = e.M;
    for (auto* map : {&c.getSetMap, &c.staticGetSetMap}) {
        for (const auto& entry : TokenClass::accessorsInOrder(*map)) {
            TokenFunction* getter = entry.second->getter;
            TokenFunction* setter = entry.second->setter;
            const bool isStaticPair = getter ? getter->isStatic() : setter->isStatic();
            const std::string name = isStaticPair ? entry.first : c.accessorName(entry.first);
            TokenFunction* written = nullptr;
            bool both = true;
            for (TokenFunction* fn : {getter, setter}) {
                std::string s;
                if (fn) fn->toJsScript(s, e.file, EMIT_ACCESSOR, e.flag);
                if (s.compare(0, 8, "function") != 0) {  // wrote nothing usable
                    both = false;
                    continue;
                }
                written = fn;
                if (TranslateSettings::ReservedComment) M += fn->comment;
                M += '\n';
                M += getPriveOrProtect(fn);
                if (isStaticPair) M += "static ";
                M += fn == getter ? "get " : "set ";
                M += name;
                M += ' ';
                M.append(s, 8, npos);
            }
            const TokenClass* base = c.superClass && !c.superClass->isInterface ? c.resolvedSuperClass() : nullptr;
            if (both || !written || isStaticPair || name != entry.first || !base) continue;
            writeSuperAccessorHalf(e, base, name, written, written == getter);
        }
    }
}

// [Bindable] variables: accessors over the stored value, as in JavaScript; a
// static one stays a plain static.
void writeBindables(TsClassEmit& e) {
    TokenClass& c = e.cls;
    for (const std::string& n : sortedKeys(c.bindableProps)) {
        if (c.bindableProps[n] != "0") continue;
        auto it = c.instanceMembers.find(n);
        const std::string varType = it == c.instanceMembers.end() ? std::string() : toTsVarType(it->second);
        e.M += "\nget " + n + " ()" + varType + "{return this._bind$_" + n + ";}";
        e.M += "\nset " + n + " (value" + varType + "){" + TokenClass::bindableStore(n) + "}";
    }
}

}  // namespace

std::string TokenClass::addReferencePath(Parse* parse) {
    Parse* file = root ? root : parse;
    TokenPackage* package = file ? file->package : nullptr;
    if (!package || package->importMap.empty()) return std::string();
    if (!isInterface) package->importMap["Ts"] = "Ts";
    std::string out;
    for (const std::string& key : sortedKeys(package->importMap)) {
        const std::string& v = package->importMap[key];
        if (v.empty()) continue;
        TokenClass* k = GetTokenClass(v.c_str());
        if (k == this) continue;
        if (!k && v == "Ts") {
            // The run-time object, declared beside the output.
            out += "///<reference path='" + tsReferencePath(declaredFullName, kTsRuntimeName) + ".d.ts' />\n";
            continue;
        }
        if (!k && !isPackageMember(v)) {
            out += "//reference err:" + v + "\n";
            continue;
        }
        const std::string path = tsReferencePath(declaredFullName, v);
        // Shorter paths are names of the own folder such as the runtime's Ts.
        if (path.size() >= 4) out += "///<reference path='" + path + ".ts' />\n";
    }
    return out;
}

int TokenClass::toTsScript(std::string& out, Parse* parse, int mode, int flag) {
    Parse* file = nullptr;
    TokenPackage* package = nullptr;
    if (!beginEmission(parse, mode, true, file, package)) return 0;

    const bool internal = mode == EMIT_INTERNAL_CLASS;
    const bool isPublic = (modifierFlags & TOKEN_FLAG_PUBLIC) != 0;
    TsClassEmit e{*this, parse, file, package, flag, internal, isPublic, isQuorRoot(), {}, {}, {}};
    writeClassHead(e);
    recordStartCode(file, false);
    if (e.quorRoot) e.T += "//";
    if (!writeFileInternalClasses(e)) return 0;
    writeBodyStatements(e);
    writeFieldsAndConstructor(e);
    writeMethods(e);
    writeAccessors(e);
    writeBindables(e);
    _childsToJs_(e.M, file, staticFunctions, EMIT_STATIC, "\n", flag, 0);

    std::string& T = e.T;
    T += e.M;
    T += "\n}";
    T += e.P;

    if (!internal) {
        if (package) package->importMap["Ts"] = "Ts";
        out += addReferencePath(file);
    }
    writeClassComment(out);
    if (!internal) {
        // Every class stands in the module, those of the unnamed package
        // too, so that all see each other.
        out += "module quor{\n";
        out += "//Quor no need import.\n";
        // Functions written outside the package block: names of this file.
        writeFileFunctions(out, file, file, flag);
        // The registration: the class is known by its mini name in the module.
        if (!e.quorRoot) {
            const std::string S = toTsClassNameS(superName);
            T += '\n';
            writeRegistration(T, "Ts._class(", miniName, declaredFullName, S, S, shortName != miniName);
            T += '\n';
        }
        T += "\n}\n";
    }

    out += T;
    if (package) package->currentClass = this;
    return 0;
}
