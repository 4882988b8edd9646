/*
 * Turns ActionScript type, class and package names into the text that TypeScript output needs. A
 * name written in the source is resolved by tsClassAt against the class registry, with the imports
 * and package of the token's file as context; tsClassName reduces the class found to its mini
 * name, and toTsVarType falls back to the fixed names of typeToTsType when no class is found.
 * Several functions read the global switch __ISTOTS and give an empty or unchanged text without
 * it, so callers can append the result in either output mode. The path functions work on plain
 * strings alone.
 */
#include "tsnames.h"

#include <string>
#include <string_view>
#include <vector>

#include "Parse.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "xstringmethod.h"

namespace {

std::vector<std::string> splitAt(const std::string& s, char c) {
    std::vector<std::string> parts;
    xstringmthod::splitstr(s.c_str(), c, parts);
    return parts;
}

// Bytes are taken as unsigned: as signed chars, the bytes of a UTF-8 name from 0x80 up would be
// negative, count as below 0x20 and be refused.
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
    // The element type is dropped, so "Vector.<int>" gives "Array<any>" and not "Array<number>".
    if (t.compare(0, 7, "Vector.") == 0) return "Array<any>";
    // Keeps the last segment only: "quor.a.B" gives "quor.B". It stands before the registry
    // lookup, which would give a registered class its mini name without "quor." before it.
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
    // The name as written wins over an import, and an import over the file's own package. An
    // import whose class is not registered still falls through to the package, where "B" in
    // package a.b is tried as "a.b.B".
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
        // The registry is asked before the fixed names, so a project class that shares a name with
        // a built-in type keeps its own mini name.
        const std::string mini = tsClassName(v, token);
        if (!mini.empty()) return ":" + mini;
    }
    return ":" + typeToTsType(v);
}

std::string tsPromiseType(Token* token) {
    std::string t = toTsVarType(token);
    if (t.empty()) return t;
    // Position 1 is just behind the colon: ":number" becomes ":Promise<number>".
    t.insert(1, "Promise<");
    t += '>';
    return t;
}

std::string inlinedConstant(const std::string& literal) {
    if (!__ISTOTS || literal.empty()) return literal;
    const char c = literal[0];
    // The first character alone decides: 5 gives "(5 as number)" and .5 gives "(.5 as number)",
    // while true, null or a literal with a leading minus sign comes back unchanged.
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

// Closes as many braces as tsPackageOpening opened for the same package: one for the module and a
// second for a named package's namespace.
std::string tsPackageClosing(const std::string& package) { return package.empty() ? "\n}\n" : "\n}\n}\n"; }

std::string getPriveOrProtect(Token* token, const char*) {
    if (!__ISTOTS || !token) return std::string();
    // Private is tested first and wins when both bits are set.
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

// From "a.b.C" to "a.d.E" the shared folder is a, so m is 1; one "../" leaves b, then "d/" and "E"
// follow, giving "../d/E". Both names must yield at least one part, since the last part is taken
// as the file name.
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
    // "bin/js/" gives "bin/ts/src/". A folder without a "/" before its last part, such as "js/",
    // serves as the base itself and gives "js/ts/src/".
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
    // Swaps one character for another in place, so the length stays right: "a.b.C" becomes
    // "a/b/C". The parts are checked before this, while points still separate them.
    xstringmthod::replacechr(&name[0], static_cast<int>(name.size()), '.', '/');
    return name;
}

// A const at namespace scope has internal linkage by default; the extern declaration in tsnames.h,
// included above, is what lets other sources link to it.
const char* const kTsRuntimeName = "vellox";
