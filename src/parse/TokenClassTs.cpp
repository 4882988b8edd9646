// TypeScript class emission: reference lines, the class inside "module quor"
// with fields, constructor, methods, accessors and statics, the file's other
// classes, and the registration on the run-time object Ts.
#include <string>

#include "CompilerOptions.h"
#include "GetSetFunction.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "scriptfile.h"
#include "tokenutil.h"
#include "tsoutput.h"

namespace {

constexpr size_t npos = std::string::npos;

using tokenutil::sortedKeys;

// A constructor's mode-4 text: the parameter part, and the body after the
// brace that follows the end marker.
void splitConstructor(const std::string& text, std::string& params, std::string& body) {
    const char kEnd[] = "--##END";
    const size_t k = text.find(kEnd);
    params.assign(text, 0, k);
    const size_t brace = k == npos ? npos : text.find('{', k + sizeof kEnd - 1);
    if (brace == npos)
        body.clear();
    else
        body.assign(text, brace + 1, npos);
}

// Whether name is a function or variable that a package declares.
bool isPackageMember(const std::string& name) {
    if (ScriptFile::GlobalFunctionWidthFileMap.count(name)) return true;
    const size_t dot = name.rfind('.');
    const std::string pkg = dot == npos ? std::string() : name.substr(0, dot);
    const auto& packages = TokenPackage::GetPakageMap();
    auto it = packages.find(pkg);
    return it != packages.end() && it->second && it->second->packageMembers.count(name.substr(dot + 1)) != 0;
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
    Parse* file = root ? root : parse;
    const bool internal = mode == EMIT_INTERNAL_CLASS;
    if (!internal && !(modifierFlags & TOKEN_FLAG_PUBLIC)) return 0;
    if (file && !file->enabled) return 0;
    if (shortName.empty()) return 0;  // reported by pretreatment
    TokenPackage* package = file ? file->package : nullptr;
    if (package) package->currentClass = this;

    settleSuperClass(package, true);

    const bool isPublic = (modifierFlags & TOKEN_FLAG_PUBLIC) != 0;
    // Every class stands in the module, those of the unnamed package too, so
    // that all see each other.
    const bool inModule = true;
    const bool quorRoot = fullName == "Quor" && superName.empty();
    std::string T, M;

    T += internal || !inModule ? "\n" : "\nexport ";
    T += "class ";
    T += miniName;
    if (!superName.empty()) {
        T += " extends ";
        T += toTsClassNameS(superName);
    }
    if (!implementsMap.empty()) {
        T += " implements ";
        for (const std::string& name : sortedKeys(implementsMap)) {
            T += toTsClassName(name);
            T += ',';
        }
        T.pop_back();
    }
    T += "\n{\n";

    // The main class.
    if (file && isPublic && file->path == _ompilerOptions_.mainClassFile) {
        __pMainClass__ = this;
        if (file->scriptFile) ScriptFile::firstFiles[file->scriptFile->path] = file->scriptFile;
        if (!_ompilerOptions_.useOskel && _ompilerOptions_.wxApp.empty())
            _ompilerOptions_.mainStartCode = "\r\n\t/**QuorGameStart**/\r\n\tnew " + fullName + "();\r\n";
    }
    if (quorRoot) T += "//";

    // The file's other classes follow this one in the module.
    std::string P;
    if (isPublic && !internal && package && !package->internalClassList.empty()) {
        const auto& list = package->internalClassList;
        if (reportListedAsInternal(list, T, file)) return 0;
        for (TokenClass* k : list) {
            if (!k) continue;
            k->toTsScript(P, parse, -111, flag);
        }
        package->currentClass = this;
    }

    // Class-body statements: the static variables, with computed values
    // deferred.
    deferredStaticInits.clear();
    if (Token* block = tokenutil::firstChildOfType(this, TOKEN_BLOCK)) {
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
            const int used = c->toJsScript(dest, file, EMIT_TS_STATIC, flag);
            if (used > 0) i += static_cast<size_t>(used);
        }
        // The computed statics, set up inside the class, where its private
        // members may be named, and before the class-body code.
        if (!deferredStaticInits.empty()) {
            statements += "\nstatic {\n";
            statements += deferredStaticInits;
            statements += "}";
        }
        if (code.find_first_not_of(" \t\r\n;") != std::string::npos) {
            statements += "\nstatic {";
            statements += code;
            statements += "\n}";
        }
        if (!statements.empty()) {
            T += statements;
            T += '\n';
        }
    }

    // Fields: declarations with literal values or defaults, then those with
    // computed values.
    if (!instanceVars.empty()) {
        writeFieldList(T, file, EMIT_TS_LITERAL_FIELDS, flag);
        writeFieldList(M, file, EMIT_TS_COMPUTED_FIELDS, flag);
    }

    // The constructor. A class with an extends clause must call super(),
    // so one is put at the top of a constructor that does not.
    if (TokenFunction* ctor = constructorFunction) {
        std::string c;
        if (superName.empty() || constructorCallsSuper()) {
            c = "constructor ";
            ctor->toJsScript(c, file, EMIT_CONSTRUCTOR, flag);
            c += '\n';
        } else {
            std::string t, params, rest;
            ctor->toJsScript(t, file, EMIT_CONSTRUCTOR_SPLIT, flag);
            splitConstructor(t, params, rest);
            c = "constructor " + params + "\n{\n" + "\nsuper();\n" + rest + "\n";
        }
        M += c;
        if (CompilerOptions::ReservedComment && !ctor->comment.empty()) M.insert(0, ctor->comment);
    }
    if (M.empty()) {
        M = "constructor (){\n";
        if (!superName.empty()) M += "super();\n";
        M += "}\n";
    }

    // Methods: "name=function(...)" becomes "name(...)".
    if (!methods.empty()) {
        for (Token* m : methods) {
            if (!m) continue;
            if (CompilerOptions::ReservedComment) M += m->comment;
            std::string s;
            m->toJsScript(s, file, EMIT_MEMBER, flag);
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

    // Accessors, instance ones first: "get name(...)" from the accessor's
    // function text.
    for (auto* map : {&getSetMap, &staticGetSetMap}) {
        for (const auto& entry : accessorsInOrder(*map)) {
            TokenFunction* getter = entry.second->getter;
            TokenFunction* setter = entry.second->setter;
            const bool isStaticPair = getter ? getter->isStatic() : setter->isStatic();
            const std::string name = isStaticPair ? entry.first : accessorName(entry.first);
            TokenFunction* written = nullptr;
            bool both = true;
            for (TokenFunction* fn : {getter, setter}) {
                std::string s;
                if (fn) fn->toJsScript(s, file, EMIT_ACCESSOR, flag);
                if (s.compare(0, 8, "function") != 0) {  // wrote nothing usable
                    both = false;
                    continue;
                }
                written = fn;
                if (CompilerOptions::ReservedComment) M += fn->comment;
                M += '\n';
                M += getPriveOrProtect(fn);
                if (isStaticPair) M += "static ";
                M += fn == getter ? "get " : "set ";
                M += name;
                M += ' ';
                M.append(s, 8, npos);
            }
            // A half that only the super class declares: TypeScript's own
            // accessor would hide it, so it is written to call the super's.
            const TokenClass* base = superClass && !superClass->isInterface ? resolvedSuperClass() : nullptr;
            if (both || !written || isStaticPair || name != entry.first || !base) continue;
            const bool wantSet = written == getter;
            if (!superClass->hasThisGetOrSetFun(name.c_str(), wantSet ? "set" : "get")) continue;
            M += '\n';
            M += getPriveOrProtect(written);
            if (wantSet)
                M += "set " + name + " (value" + toTsVarType(written) + "){Ts.superSet(" + base->miniName + ",this,'" +
                     name + "',value);}";
            else
                M += "get " + name + " (){return Ts.superGet(" + base->miniName + ",this,'" + name + "');}";
        }
    }

    // [Bindable] variables: accessors over the stored value, as in
    // JavaScript; a static one stays a plain static.
    for (const std::string& n : sortedKeys(bindableProps)) {
        if (bindableProps[n] != "0") continue;
        auto it = instanceMembers.find(n);
        const std::string varType = it == instanceMembers.end() ? std::string() : toTsVarType(it->second);
        M += "\nget " + n + " ()" + varType + "{return this._bind$_" + n + ";}";
        M += "\nset " + n + " (value" + varType + "){" + bindableStore(n) + "}";
    }

    _childsToJs_(M, file, staticFunctions, EMIT_STATIC, "\n", flag, 0);

    T += M;
    T += "\n}";
    T += P;

    if (!internal) {
        if (package) package->importMap["Ts"] = "Ts";
        out += addReferencePath(file);
    }
    if (CompilerOptions::ReservedComment && !comment.empty()) {
        out += '\n';
        out += comment;
    }
    if (!internal) {
        if (inModule) out += "module quor{\n";
        out += "//Quor no need import.\n";
        // Functions written outside the package block: names of this file.
        if (file && !file->packageFunction) {
            for (Token* f : file->fileFunctions) {
                if (!f) continue;
                const size_t at = out.size();
                f->toJsScript(out, file, EMIT_FILE_FUNCTION, flag);
                if (out.size() > at) out += ";\n";
            }
        }

        // The registration.
        std::string R;
        if (inModule && !quorRoot) {
            // The class is known by its mini name in the module.
            const std::string& X = miniName;
            const std::string Q = isFileInternal ? std::string() : declaredFullName;
            const std::string S = toTsClassNameS(superName);
            std::string reg = "_class(" + X + ",'" + Q + "'";
            writeRegistrationArgs(reg, S, S, shortName != miniName);
            reg += ");\n\n";
            R += "Ts.";
            R += reg;
        }
        if (!R.empty()) {
            T += '\n';
            T += R;
            T += '\n';
        }
        if (inModule) T += "\n}\n";
    }

    out += T;
    if (package) package->currentClass = this;
    return 0;
}
