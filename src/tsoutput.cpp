#include "tsoutput.h"

#include <string>
#include <string_view>
#include <vector>

#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "xstringmethod.h"

namespace {

std::vector<std::string> splitAt(const std::string& s, char c) {
    std::vector<std::string> parts;
    xstringmthod::splitstr(s.c_str(), c, parts);
    return parts;
}

bool safePart(const std::string& p) {
    if (p.empty() || p == "." || p == "..") return false;
    for (unsigned char c : p)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

}  // namespace

std::string typeToTsType(std::string t, const char*) {
    if (t.empty()) return t;
    if (t == "int" || t == "uint" || t == "Number") return "number";
    if (t == "Boolean") return "boolean";
    if (t == "String") return "string";
    if (t == "Array") return "Array<any>";
    if (t == "XmlDom") return "XMLDocument";
    // An AS3 Function is called, and passed as a callback, with any
    // arguments; TypeScript's Function is neither.
    if (t == "Object" || t == "*" || t == "Class" || t == "Function") return "any";
    if (t.compare(0, 7, "Vector.") == 0) return "Array<any>";
    if (t.compare(0, 5, "quor.") == 0) return "quor." + t.substr(t.rfind('.') + 1);
    // The module declares a project class by its mini name only.
    if (t.find('.') != std::string::npos)
        if (const TokenClass* k = TokenClass::GetTokenClass(t.c_str())) return k->miniName;
    return t;
}

std::string tsCastType(const Token* word) { return word ? tsClassName(word->value, word) : std::string(); }

const TokenClass* tsClassAt(const std::string& v, const Token* where) {
    const TokenPackage* package = where && where->root ? where->root->package : nullptr;
    const TokenClass* k = TokenClass::GetTokenClass(v.c_str());
    if (!k && package) {
        auto it = package->importMap.find(v);
        if (it != package->importMap.end()) k = TokenClass::GetTokenClass(it->second.c_str());
        if (!k && !package->packageName.empty())
            k = TokenClass::GetTokenClass((package->packageName + "." + v).c_str());
    }
    return k;
}

std::string tsClassName(const std::string& v, const Token* where) {
    const TokenClass* k = tsClassAt(v, where);
    return k ? k->miniName : std::string();
}

std::string toTsVarType(Token* token, const char*) {
    if (!__ISTOTS || !token || !token->typeToken || token->typeToken->value.empty()) return std::string();
    const std::string& v = token->typeToken->value;
    // A short class name, as the file sees it, by the class's mini name.
    if (v.find('.') == std::string::npos) {
        const std::string mini = tsClassName(v, token);
        if (!mini.empty()) return ":" + mini;
    }
    return ":" + typeToTsType(v);
}

std::string tsPromiseType(Token* token) {
    std::string t = toTsVarType(token);
    if (t.empty()) return t;
    t.insert(1, "Promise<");
    t += '>';
    return t;
}

std::string inlinedConstant(const std::string& literal) {
    if (!__ISTOTS || literal.empty()) return literal;
    const char c = literal[0];
    const char* type = c == '"' || c == '\'' ? " as string)"
                       : (c >= '0' && c <= '9') || c == '.' ? " as number)"
                                                          : nullptr;
    if (!type) return literal;  // a regular expression keeps its own type
    std::string out = "(";
    out += literal;
    out += type;
    return out;
}

bool tsReservedLocal(std::string_view name) {
    static const char* const words[] = {"implements", "interface", "let",    "package", "private",
                                        "protected",  "public",    "static", "yield"};
    for (const char* w : words)
        if (name == w) return true;
    return false;
}

std::string tsPackageOpening(const std::string& package) {
    std::string out = "module quor{\n";
    if (!package.empty()) {
        out += "export namespace ";
        out += package;
        out += "{\n";
    }
    return out;
}

std::string tsPackageClosing(const std::string& package) { return package.empty() ? "\n}\n" : "\n}\n}\n"; }

std::string getPriveOrProtect(Token* token, const char*) {
    if (!__ISTOTS || !token) return std::string();
    if (token->modifierFlags & TOKEN_FLAG_PRIVATE) return "private ";
    if (token->modifierFlags & TOKEN_FLAG_PROTECTED) return "protected ";
    return std::string();
}

std::string getConstStr(Token* token, const char*) {
    if (!__ISTOTS || !token || !(token->modifierFlags & TOKEN_FLAG_CONST)) return std::string();
    return token->isStatic() ? "/*const*/ " : "readonly ";
}

std::string toTsClassName(const std::string& name) {
    TokenClass* k = TokenClass::GetTokenClass(name.c_str());
    return k ? k->miniName : name;
}

std::string toTsClassNameS(const std::string& names) {
    if (names.find(',') == std::string::npos) return toTsClassName(names);
    std::string out;
    bool first = true;
    for (const std::string& piece : splitAt(names, ',')) {
        if (!first) out += ',';
        first = false;
        out += toTsClassName(piece);
    }
    return out;
}

std::string tsReferencePath(const std::string& from, const std::string& to) {
    const std::vector<std::string> a = splitAt(from, '.');
    const std::vector<std::string> b = splitAt(to, '.');
    // Folders shared from the root: a's folders are all its parts but the
    // last, b's likewise.
    const size_t aFolders = a.size() - 1;
    const size_t bFolders = b.size() - 1;
    size_t m = 0;
    while (m < aFolders && m < bFolders && a[m] == b[m]) ++m;
    std::string path;
    for (size_t i = m; i < aFolders; ++i) path += "../";
    for (size_t i = m; i < bFolders; ++i) {
        path += b[i];
        path += '/';
    }
    path += b.back();
    return path;
}

std::string tsOutputRoot(const std::string& outputDir) {
    if (outputDir.empty()) return std::string();
    // The parent: up to the last "/" before the folder's own trailing one.
    const size_t k = outputDir.size() >= 2 ? outputDir.rfind('/', outputDir.size() - 2) : std::string::npos;
    std::string base = k == std::string::npos ? outputDir : outputDir.substr(0, k);
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return outputDir[0] == '/' ? "/ts/src/" : "ts/src/";
    return base + "/ts/src/";
}

std::string tsFileName(const std::string& declaredFullName) {
    if (declaredFullName.empty()) return std::string();
    for (const std::string& part : splitAt(declaredFullName, '.'))
        if (!safePart(part)) return std::string();
    std::string name = declaredFullName;
    xstringmthod::replacechr(&name[0], static_cast<int>(name.size()), '.', '/');
    return name;
}

void ScriptFile::saveToTsFile() {
    const TokenClass* k = packageToken ? packageToken->currentClass : nullptr;
    if (!k && tsName.empty()) return;
    const std::string& declared = k ? k->declaredFullName : tsName;
    if (declared.empty()) return;  // a class without name, reported when parsed
    const std::string root = tsOutputRoot(_ompilerOptions_.outputDir);
    if (root.empty()) return;
    const std::string name = tsFileName(declared);
    if (name.empty()) {
        report<Diag::TsFileRefused>(path.c_str(), 0, declared, root);
        return;
    }
    const std::string file = root + name + ".ts";
    if (!ScriptFile::write(file.c_str(), scriptDec)) {
        report<Diag::TsFileNotWritten>(file.c_str(), 0, file);
        OneScriptFile::WriteFailed = true;
    }
}

const char* const kTsRuntimeName = "vellox";

namespace {

// One declaration per run-time name; a name the project declares as a class
// keeps the project's.
const std::pair<const char*, const char*> kRuntimeNames[] = {
    {"Quor", "declare var Quor: any;"},
    {"Ts", "declare var Ts: any;"},
    {"__bind", "declare function __bind(receiver: any, method: any): any;"},
    {"__newvec", "declare function __newvec(size: number, value?: any): Array<any>;"},
    {"__DEBUGTYPE__", "declare function __DEBUGTYPE__(value: any, type: string): boolean;"},
    {"__DEBUGAS__", "declare function __DEBUGAS__(value: any, type: any): any;"},
    {"trace", "declare function trace(...values: any[]): void;"},
    {"int", "declare function int(value: any): number;"},
    {"uint", "declare function uint(value: any): number;"},
    {"Dictionary", "declare class Dictionary { constructor(weakKeys?: boolean); [key: string]: any; }"},
    // E4X values: their children, attributes and methods are reached by name.
    {"XML", "declare class XML { constructor(value?: any); [name: string]: any; }"},
    {"XMLList", "declare class XMLList { constructor(value?: any); [name: string]: any; }"},
    {"ArgumentError", "declare class ArgumentError extends Error { constructor(message?: any, id?: any); }"},
    {"DefinitionError", "declare class DefinitionError extends Error { constructor(message?: any, id?: any); }"},
    {"SecurityError", "declare class SecurityError extends Error { constructor(message?: any, id?: any); }"},
    {"VerifyError", "declare class VerifyError extends Error { constructor(message?: any, id?: any); }"},
    {"UninitializedError",
     "declare class UninitializedError extends Error { constructor(message?: any, id?: any); }"},
};

// What the runtime adds to the host's own objects.
const char* const kRuntimeAdditions =
    "interface Error { errorID: number; getStackTrace(): string; }\n"
    "interface ErrorConstructor { new (message?: any, id?: any): Error; (message?: any, id?: any): Error; }\n"
    "interface Array<T> { fixed: boolean; sortOn(names: any, options?: any): any; sort(options: number): any;"
    " sort(compare: (a: T, b: T) => number, options: number): any; }\n"
    "interface ArrayConstructor { CASEINSENSITIVE: number; DESCENDING: number; UNIQUESORT: number;"
    " RETURNINDEXEDARRAY: number; NUMERIC: number; }\n"
    "interface Date { fullYear: number; month: number; date: number; hours: number; minutes: number;"
    " seconds: number; milliseconds: number; readonly day: number; time: number;"
    " readonly timezoneOffset: number; fullYearUTC: number; monthUTC: number; dateUTC: number;"
    " hoursUTC: number; minutesUTC: number; secondsUTC: number; millisecondsUTC: number;"
    " readonly dayUTC: number; }\n";

}  // namespace

std::string tsRuntimeDeclarations() {
    std::string out = "// Run-time names of the Quor engine that the TypeScript output calls.\n";
    for (const auto& d : kRuntimeNames) {
        if (TokenClass::GetTokenClass(d.first)) continue;
        out += d.second;
        out += '\n';
    }
    // Embedded assets of a standalone build test for the library by name.
    if (!_ompilerOptions_.useOskel) out += "declare var oskel: any;\n";
    out += kRuntimeAdditions;
    return out;
}

void saveTsRuntimeDeclarations() {
    const std::string root = tsOutputRoot(_ompilerOptions_.outputDir);
    if (root.empty()) return;
    std::string text = tsRuntimeDeclarations();
    ScriptFile::write((root + kTsRuntimeName + ".d.ts").c_str(), text);
}
