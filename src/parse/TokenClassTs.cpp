// TypeScript class emission: reference lines, the class inside "module quor"
// with fields, constructor, methods, accessors and statics, the file's other
// classes, and the registration on the run-time object Ts.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CompilerOptions.h"
#include "GetSetFunction.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "scriptfile.h"
#include "tsoutput.h"

namespace {

constexpr size_t npos = std::string::npos;

template <class Map>
std::vector<std::string> sortedKeys(const Map& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& e : map) keys.push_back(e.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Accessor pairs in declaration order (the first half's source position),
// ties by name.
std::vector<std::pair<std::string, GetSetFunction*>> pairsInOrder(
    const std::unordered_map<std::string, GetSetFunction*>& map) {
    std::vector<std::pair<std::string, GetSetFunction*>> out;
    for (const auto& e : map)
        if (e.second && (e.second->getter || e.second->setter)) out.emplace_back(e.first, e.second);
    auto first = [](const GetSetFunction* g) {
        if (!g->getter) return g->setter->position;
        if (!g->setter) return g->getter->position;
        return std::min(g->getter->position, g->setter->position);
    };
    std::sort(out.begin(), out.end(), [&](const auto& x, const auto& y) {
        const int px = first(x.second), py = first(y.second);
        return px != py ? px < py : x.first < y.first;
    });
    return out;
}

bool hasMethod(const std::vector<Token*>& methods, const char* name) {
    for (Token* m : methods)
        if (m && m->getValue() == name) return true;
    return false;
}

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
        if (!k) {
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
    const bool internal = mode == -111;
    if (!internal && !(modifierFlags & TOKEN_FLAG_PUBLIC)) return 0;
    if (file && !file->enabled) return 0;
    if (shortName.empty()) return 0;  // reported by pretreatment
    TokenPackage* package = file ? file->package : nullptr;
    if (package) package->currentClass = this;

    // The super class; Object and Function are none, nor is an interface.
    if (superName == "Object" || superName == "Function") {
        superName.clear();
        superClass = nullptr;
    }
    if (!superName.empty() || superClass) {
        if (!superClass) linkSuperClass(GetTokenClass(superName.c_str()));
        if (superClass) {
            if (package) package->hasUseThisClass(superClass->fullName.c_str());
            inheritDepth = superClass->inheritDepth + 1;
            if (superClass->isInterface) {
                superClass = nullptr;
                superName.clear();
            }
        }
    }

    const bool isPublic = (modifierFlags & TOKEN_FLAG_PUBLIC) != 0;
    const bool inModule = fullName != miniName;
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
    std::string internalStatics;
    if (isPublic && !internal && package && !package->internalClassList.empty()) {
        const auto& list = package->internalClassList;
        if (std::find(list.begin(), list.end(), this) != list.end()) {
            std::string message = "This Class[" + fullName + "] file err:" + (file ? file->path : std::string());
            scriptErr(T, file, message.c_str(), true);
            if (MsgBox) MsgBox(message.c_str(), "compile err");
            fdOut(file ? file->path.c_str() : "", line + 1, 0, 2, "%s", message.c_str());
            Warning(this, message);
            return 0;
        }
        for (TokenClass* k : list) {
            if (!k) continue;
            k->toTsScript(P, parse, -111, flag);
            // Their computed statics run with this class's.
            internalStatics += k->deferredStaticInits;
        }
        package->currentClass = this;
    }

    // Class-body statements: the static variables, with computed values
    // deferred.
    deferredStaticInits.clear();
    Token* block = nullptr;
    for (Token* c : childs)
        if (c && c->type == TOKEN_BLOCK) {
            block = c;
            break;
        }
    if (block) {
        TokenVector_t& v = block->childs;
        std::string statements;
        for (size_t i = 0; i < v.size(); ++i) {
            Token* c = v[i];
            if (!c || c->type == TOKEN_FUNCTION || (c->type == TOKEN_VAR && !c->isStatic())) continue;
            statements += c->leadingText;
            c->addTypeDeclarationClassUse();
            if (!c->enabled) continue;
            const int used = c->toJsScript(statements, file, 201, flag);
            if (used > 0) i += static_cast<size_t>(used);
        }
        if (!statements.empty()) {
            T += statements;
            T += '\n';
        }
    }

    // Fields: declarations with literal values or defaults, then those with
    // computed values.
    if (!instanceVars.empty()) {
        for (int pass = 0; pass < 2; ++pass) {
            std::string& into = pass == 0 ? T : M;
            std::string piece;
            for (size_t i = 0; i < instanceVars.size(); ++i) {
                Token* v = instanceVars[i];
                if (!v) continue;
                piece.clear();
                const int used = v->toJsScript(piece, file, pass == 0 ? 100 : 101, flag);
                if (!piece.empty() && CompilerOptions::ReservedComment) into += v->comment;
                into += piece;
                if (used > 0) i += static_cast<size_t>(used);
            }
            into += '\n';
        }
    }

    // The constructor. A class with an extends clause must call super(),
    // so one is put at the top of a constructor that does not.
    if (TokenFunction* ctor = constructorFunction) {
        std::string c;
        if (superName.empty() || constructorCallsSuper()) {
            c = "constructor ";
            ctor->toJsScript(c, file, 5, flag);
            c += '\n';
        } else {
            std::string t, params, rest;
            ctor->toJsScript(t, file, 4, flag);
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

    const char* D = _ompilerOptions_.enableDic && !hasMethod(methods, "toString") ? "true" : "false";

    // Methods: "name=function(...)" becomes "name(...)".
    if (!methods.empty()) {
        for (Token* m : methods) {
            if (!m) continue;
            if (CompilerOptions::ReservedComment) M += m->comment;
            std::string s;
            m->toJsScript(s, file, 1, flag);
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
        for (const auto& entry : pairsInOrder(*map)) {
            TokenFunction* getter = entry.second->getter;
            TokenFunction* setter = entry.second->setter;
            const bool isStaticPair = getter ? getter->isStatic() : setter->isStatic();
            for (TokenFunction* fn : {getter, setter}) {
                if (!fn) continue;
                std::string s;
                fn->toJsScript(s, file, 3, flag);
                if (s.compare(0, 8, "function") != 0) continue;  // wrote nothing usable
                if (CompilerOptions::ReservedComment) M += fn->comment;
                M += '\n';
                M += getPriveOrProtect(fn);
                if (isStaticPair) M += "static ";
                M += fn == getter ? "get " : "set ";
                M += entry.first;
                M += ' ';
                M.append(s, 8, npos);
            }
        }
    }

    _childsToJs_(M, file, staticFunctions, 2, "\n", flag, 0);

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

        // The computed statics (the file's other classes' as well) and the
        // registration; a class outside the module has no registration but
        // keeps its statics.
        std::string R = deferredStaticInits + internalStatics;
        if (inModule && !quorRoot) {
            // The class is known by its mini name in the module.
            const std::string& X = miniName;
            const std::string Q = isFileInternal ? std::string() : declaredFullName;
            const std::string S = toTsClassNameS(superName);
            const bool dic = _ompilerOptions_.enableDic;
            const bool dicTrue = D[0] == 't';
            std::string reg = "_class(" + X + ",'" + Q;
            if (superName == "Array" || superName == "Dictionary" || superName == "oskel.utils.Dictionary" ||
                superName == "Error") {
                reg += '\'';
                if (dic) {
                    reg += ',';
                    reg += D;
                }
                reg += ',';
                if (superName == "Error")
                    reg += S;
                else
                    reg += dic || superName == "Array" ? "Array" : "Map";
            } else {
                if (dic) {
                    const bool plain = !superClass || superClass->shortName == "Object" ||
                                       superClass->shortName == "Array";
                    reg += dicTrue && plain ? "',true" : "',false";
                } else {
                    reg += '\'';
                }
                if (shortName != miniName) {
                    reg += superClass ? "," + S + ",'" : std::string(",null,'");
                    reg += miniName;
                    reg += '\'';
                } else if (superClass) {
                    reg += ',';
                    reg += S;
                }
            }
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
