// Extends and implements clauses: the super class and the implemented
// interfaces of the class being declared. A super class's file is parsed on
// the spot, so a super class is always parsed before its subclass goes on.
#include "TokenExtends.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "As3ToScript.h"
#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "tokenutil.h"
#include "xstringmethod.h"

const char* __sytemtclass__ = "|Boolean|Object|Array|RegExp|FileSystem|Date|String|Function|Error|Worker|";

namespace {

using tokenutil::inSlot;

using xstringmthod::startsWith;

bool inWordList(const char* list, const std::string& word) {
    if (word.empty()) return false;
    return strstr(list, ("|" + word + "|").c_str()) != nullptr;
}

void flashToOskel(std::string& name) {
    if (startsWith(name, "flash.")) name.replace(0, 5, "oskel");
}

const std::string* importRow(TokenPackage* package, const std::string& name) {
    if (!package) return nullptr;
    auto it = package->importMap.find(name);
    return it == package->importMap.end() ? nullptr : &it->second;
}

// The package name, a point and name; empty in the unnamed package or for a
// name that has a point already.
std::string samePackageName(TokenPackage* package, const std::string& name) {
    if (!package || package->packageName.empty() || name.find('.') != std::string::npos) return std::string();
    return package->packageName + "." + name;
}

// A super class named in an extends clause: a class of the same package
// first, then an import.
std::string resolveSuperName(TokenPackage* package, const std::string& name) {
    const std::string full = samePackageName(package, name);
    if (!full.empty() && TokenClass::_classMap_().count(full)) return full;
    if (const std::string* row = importRow(package, name)) return *row;
    return name;
}

// An implemented interface: an import first, then the same package.
std::string resolveInterfaceName(TokenPackage* package, const std::string& name) {
    if (const std::string* row = importRow(package, name)) return *row;
    const std::string full = samePackageName(package, name);
    if (full.empty()) return name;
    if (TokenClass::GetTokenClass(full.c_str())) return full;
    if (TokenClass::_classMap_().count(name)) return name;
    return full;
}

// A class declared earlier in the same file, after its main class.
TokenClass* internalClass(TokenPackage* package, const std::string& name) {
    if (!package || name.find('.') != std::string::npos) return nullptr;
    auto it = package->internalClasses.find(name);
    return it == package->internalClasses.end() ? nullptr : it->second;
}

const char* pathOf(const Token* t, Parse* fallback) { return diagnosticPath(t, t && t->root ? t->root : fallback); }

// Links k to its super class; an interface is no super class of a class.
void linkSuper(TokenClass* k, TokenClass* super, Token* name, Parse* p) {
    if (super->isInterface && !k->isInterface) {
        const std::string text = diagText<Diag::ExtendsInterface>(k->fullName, super->fullName);
        std::string unused;
        name->scriptErr(unused, p, text.c_str(), true);
        Warning(name, text);  // fails the build
        k->superName.clear();
        k->superClass = nullptr;
        return;
    }
    k->linkSuperClass(super);
}

// Whether the declaring file of name went to a translator: without one (a
// file parsed on its own) the super class is simply not parsed yet.
bool handedToTranslator(TokenClass* k, const std::string& name) {
    auto it = ScriptFile::GlobalClassWidthFileMap.find(name);
    if (it != ScriptFile::GlobalClassWidthFileMap.end() && it->second && it->second->isLoaded) return true;
    return k->root && k->root->owner;
}

}  // namespace

int TokenExtends::pretreatment(Parse* p) {
    TokenPackage* package = p ? p->package : nullptr;
    ownerClass = package ? package->currentClass : nullptr;
    if (type == TOKEN_EXTENDS)
        pretreatmentExtends(p);
    else
        pretreatmentImplements(p);
    return 0;
}

int TokenExtends::toJsScript(std::string&, Parse*, int, int) { return 0; }

int TokenExtends::pretreatmentExtends(Parse* p) {
    TokenClass* k = ownerClass;
    // Only a clause of the class being declared (the class adopts its
    // clauses); a stray one elsewhere is left alone.
    if (!k || parent != k || !inSlot(this)) return 0;
    TokenPackage* package = p ? p->package : nullptr;
    Token* s = parent->childAt(this, 1);
    if (!s || s->type == TOKEN_BLOCK) return 0;

    std::string x;
    if (s->type == TOKEN_SYSTEM) {
        // A built-in class has no token, no depth and no file.
        if (inWordList(__sytemtclass__, s->value)) {
            k->superName = s->value;
            return 0;
        }
        // A built-in type word only counts when an import names it as a
        // class (import flash.utils.Dictionary).
        const std::string* row = importRow(package, s->value);
        if (!row) return 0;
        x = *row;
    } else if (s->type != TOKEN_WORD) {
        return 0;
    } else {
        x = s->value;
        if (TokenClass* internal = internalClass(package, x)) {
            baseName = x;
            k->superName = x;
            linkSuper(k, internal, s, p);
            return 0;
        }
        x = resolveSuperName(package, x);
    }
    flashToOskel(x);
    baseName = x;
    k->superName = x;
    if (x.empty()) return 0;

    if (k->compilerThisClassFile(x.c_str())) {
        if (TokenClass* super = TokenClass::GetTokenClass(x.c_str())) {
            linkSuper(k, super, s, p);
            return 0;
        }
        if (!handedToTranslator(k, x)) return 0;
        // The pre-scan named a file for the class, but that file declares
        // no such class.
        const std::string text = diagText<Diag::SuperClassMissingInFile>(x, pathOf(this, p));
        if (MsgBox) {
            MsgBox(text.c_str(), "Compile err");
        } else {
            fputs(text.c_str(), stderr);
            fflush(stderr);
        }
        tindle_fatal_error(2);
    }
    // A class registered without a known file is still the super class.
    if (!k->superClass) {
        if (TokenClass* super = TokenClass::GetTokenClass(x.c_str())) {
            linkSuper(k, super, s, p);
            return 0;
        }
    }
    if (k->superClass || k->isInterface) return 0;
    if (startsWith(x, "flash.") || x == "Object") return 0;
    // A host error class: built in, like Error.
    if (tokenutil::isNativeErrorClass(x, !translateSettings().useOskel)) return 0;

    Warning(this, diagText<Diag::SuperClassUndefined>(k->fullName, x));
    const char* path = pathOf(s, p);
    report<Diag::SuperNotDefined>(path, s->line + 1, k->fullName, x);
    report<Diag::SuperClassNotDefined>(path, s->line + 1, k->fullName, x, x);
    return 0;
}

int TokenExtends::pretreatmentImplements(Parse* p) {
    TokenClass* k = ownerClass;
    if (!k || k->isInterface || parent != k || !inSlot(this)) return 0;
    TokenPackage* package = p ? p->package : nullptr;
    TokenVector_t& v = parent->childs;
    for (size_t i = static_cast<size_t>(index) + 1; i < v.size(); ++i) {
        Token* s = v[i];
        if (!s) continue;
        if (s->type == TOKEN_BLOCK) break;
        if (s->type != TOKEN_WORD) {
            // Commas and built-in words are taken out of the class's list.
            v[i] = nullptr;
            push(s);
            continue;
        }
        if (s->value.empty()) continue;
        std::string x = resolveInterfaceName(package, s->value);
        flashToOskel(x);
        if (Token::RecordClassUse) Token::RecordClassUse(package, x.c_str());
        k->implementsMap[x] = x;
    }
    return 0;
}

bool TokenClass::compilerThisClassFile(const char* name) {
    if (!name) return false;
    auto it = ScriptFile::GlobalClassWidthFileMap.find(name);
    if (it == ScriptFile::GlobalClassWidthFileMap.end() || !it->second) return false;
    ScriptFile* file = it->second;
    if (file->isLoaded) return true;
    As3ToScript* owner = root ? root->owner : nullptr;
    // The translator marks the file before parsing it, so a file is never
    // parsed twice however the classes refer to each other.
    if (owner) owner->withFile(file->path.c_str());
    return true;
}

std::string TokenClass::toFullImplements() {
    std::string text;
    for (const auto& row : implementsMap) {
        text += '"';
        text += row.second;
        text += "\":true,";
    }
    if (text.size() >= 2) text.pop_back();
    return text;
}
