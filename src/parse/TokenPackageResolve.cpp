// Package-level name resolution, the last link of the identifier chain:
// package functions, constants, imports, package variables, classes of the
// own package, file-internal classes, XML names, browser globals and
// defines; a name that nothing declares is reported.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "UseClass.h"
#include "BuildState.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "tokenutil.h"
#include "tsnames.h"
#include "xstringmethod.h"

namespace {

using std::string;
using std::string_view;
constexpr size_t npos = string::npos;

using tokenutil::hasWithAncestor;
using tokenutil::mark;
using tokenutil::sibling;
using tokenutil::sortedKeys;

// Names the browser provides, each with a blank on either side.
const char* const kBrowserGlobals =
    " require console encodeURIComponent decodeURIComponent parseInt decodeURI debugger getTimer instanceof"
    " Infinity alert WebSocket Map JSON isFinite encodeURI NaN Infinity unescape escape parseFloat isNaN Error"
    " ArrayBuffer DataView Float32Array Float64Array Uint8Array Uint16Array Uint32Array Int8Array Int16Array"
    " Int32Array WebGLRenderingContext WebGLShader WebGLProgram WebGLBuffer WebGLTexture WebGLFrameBuffer"
    " setTimeout setInterval Promise TypeError RangeError ReferenceError SyntaxError EvalError URIError ";

bool isBrowserGlobal(string_view w) {
    static const std::unordered_set<string_view> words = [] {
        std::unordered_set<string_view> set;
        const string_view list(kBrowserGlobals);
        for (size_t i = 0; i < list.size();) {
            const size_t j = list.find(' ', i);
            const size_t end = j == npos ? list.size() : j;
            if (end > i) set.insert(list.substr(i, end - i));
            i = end + 1;
        }
        return set;
    }();
    return words.count(w) != 0;
}

const char* intLimit(const string& w) {
    if (w == "int.MAX_VALUE") return "2147483647";
    if (w == "int.MIN_VALUE") return "(-2147483648)";
    if (w == "uint.MAX_VALUE") return "4294967295";
    if (w == "uint.MIN_VALUE") return "0";
    return nullptr;
}

bool isPrimitiveName(const string& w) { return w == "int" || w == "uint" || w == "Number" || w == "String"; }

using xstringmthod::shortNameOf;

// name lies in package (or one of its sub-packages); every name lies in the
// unnamed package.
bool inPackage(const string& name, const string& package) {
    if (package.empty()) return true;
    return name.size() > package.size() && name.compare(0, package.size(), package) == 0 && name[package.size()] == '.';
}

// Records that file uses g (by its path).
void depend(ScriptFile* file, ScriptFile* g) {
    if (file && g) file->usedFiles[g->path] = g;
}

// Records that file uses the package function or variable full (by its full
// name), which may live in a file named after nothing it declares.
void dependOnPackageMember(ScriptFile* file, const string& full) {
    auto fn = ScriptFile::GlobalFunctionWidthFileMap.find(full);
    if (fn != ScriptFile::GlobalFunctionWidthFileMap.end() && fn->second && fn->second->parse)
        depend(file, fn->second->parse->scriptFile);
    const size_t dot = full.rfind('.');
    if (dot == npos || dot == 0) return;
    auto owner = TokenPackage::GetPakageMap().find(full.substr(0, dot));
    if (owner == TokenPackage::GetPakageMap().end() || !owner->second) return;
    auto m = owner->second->packageMembers.find(full.substr(dot + 1));
    if (m != owner->second->packageMembers.end() && m->second && m->second->root)
        depend(file, m->second->root->scriptFile);
}

ScriptFile* loadedFile(const string& path) {
    auto it = ScriptFile::LoadedFileMap.find(path);
    return it == ScriptFile::LoadedFileMap.end() ? nullptr : it->second;
}

string literalWithComment(const string& key, const string& literal) {
    string out = " /*";
    out += key;
    out += "*/";
    out += inlinedConstant(literal);
    return out;
}

// K.m (or K.m.x) with m a static variable of class K: the reference found
// m's declaration, and its type.
void noteStaticMember(Token* ref, const string& className, const string& A, const string& H) {
    if (!ref || A.size() <= H.size() + 1) return;
    TokenClass* k = TokenClass::GetTokenClass(className.c_str());
    if (!k) return;
    const size_t dot = A.find('.', H.size() + 1);
    auto it = k->staticMembers.find(A.substr(H.size() + 1, dot == npos ? npos : dot - H.size() - 1));
    if (it == k->staticMembers.end() || !it->second || it->second->type == TOKEN_FUNCTION) return;
    ref->refToken = it->second;
    ref->refType = it->second->toTypeDeclaration(it->second->root);
}

}  // namespace

std::string packToFullName(const std::string& packageName, const char* name) {
    if (!name) name = "";
    if (packageName.empty()) return name;
    std::string out = packageName;
    out += '.';
    out += name;
    return out;
}

std::string findThisNameInFile(std::string name) {
    std::string pattern;
    pattern.reserve(name.size() + 4);
    pattern += '/';
    for (char c : name) pattern += c == '.' ? '/' : c;
    pattern += ".as";

    // Found paths are kept while their file stays registered.
    auto& found = buildState().foundClassFiles;
    auto hit = found.find(pattern);
    if (hit != found.end()) {
        if (ScriptFile::LoadedFileMap.count(hit->second)) return hit->second;
        found.erase(hit);
    }
    // The smallest matching path, whatever the walk order of the registry.
    const std::string* best = nullptr;
    for (const auto& row : ScriptFile::LoadedFileMap) {
        const std::string& p = row.first;
        if (p.size() < pattern.size()) continue;
        const size_t at = p.find(pattern);
        if (at == npos || at + pattern.size() != p.size()) continue;
        if (!best || p < *best) best = &p;
    }
    if (!best) return std::string();
    found[pattern] = *best;
    return *best;
}

std::string TokenPackage::ConvertWithMinClassName(const std::string& name) {
    auto& table = GetConversionTable();
    const size_t first = name.find('.');
    std::string key = name;
    // The whole name, then shorter prefixes of whole parts, never the first
    // part alone.
    for (;;) {
        auto it = table.find(key);
        if (it != table.end()) {
            std::string out = it->second;
            out.append(name, key.size(), npos);
            return out;
        }
        if (first == npos) return name;
        const size_t dot = key.rfind('.');
        if (dot == npos || dot <= first) return name;
        key.resize(dot);
    }
}

bool TokenPackage::InClassMap(const std::string& name, std::string& found) {
    auto& classes = TokenClass::_classMap_();
    std::string key = name;
    for (;;) {
        if (classes.count(key)) {
            found = key;
            return true;
        }
        const size_t dot = key.rfind('.');
        if (dot == npos) return false;
        key.resize(dot);
    }
}

namespace {

// What the rules below share about one name being resolved: A is the whole
// dotted name, H its first part.
struct NameQuery {
    TokenPackage& pkg;
    const string& A;
    const string& H;
    Token* ref;
    int mode;
    Parse* file;
    ScriptFile* sf;
    bool afterNew;
    bool call;
    bool last;
    std::unordered_map<string, string>& consts;
};

bool resolveInWith(const NameQuery& q, string& out) {
    if (!hasWithAncestor(q.ref)) return false;
    mark(out, " /*with*/");
    out += q.A;
    return true;
}

// A package function by its full name (or its bare name in the unnamed
// package), called or last in its group.
bool resolveAsPackageFunction(const NameQuery& q, string& out) {
    if (!q.last && !q.call) return false;
    const string& A = q.A;
    auto it = ScriptFile::GlobalFunctionWidthFileMap.find(A);
    if (it == ScriptFile::GlobalFunctionWidthFileMap.end()) return false;
    TokenPackage* g = it->second;
    if (g && g->parse) {
        g->parse->forcedCompile = 1;
        ScriptFile* gf = g->parse->scriptFile;
        depend(q.sf, gf);
        if (q.sf && A.find('.') == npos && !TokenClass::GetTokenClass(A.c_str())) {
            UseCLass*& slot = q.sf->usedClasses[A];
            if (!slot || slot->name != A || slot->file != gf) slot = new UseCLass(A, gf);
        }
    }
    mark(out, "/*package-3.1*/");
    out += A;
    return true;
}

// Once per file: the wildcard imports bring in package variables and
// namespaces, and the own package its namespaces. Rows go in name order,
// so a short name that two packages share always ends the same way.
void expandWildcardImports(TokenPackage& pkg) {
    if (pkg.importsExpanded) return;
    pkg.importsExpanded = 1;
    const std::vector<string> spaces = sortedKeys(TokenClass::NameSpaceMap);
    auto& packages = TokenPackage::GetPakageMap();
    for (const string& w : sortedKeys(pkg.wildcardPackages)) {
        auto it = packages.find(w);
        TokenPackage* g = it == packages.end() ? nullptr : it->second;
        if (!g) continue;
        for (const string& v : sortedKeys(g->packageMembers))
            pkg.importMap[v] = packToFullName(g->packageName, v.c_str());
        for (const string& k : spaces)
            if (inPackage(k, g->packageName)) pkg.importMap[shortNameOf(k)] = k;
    }
    for (const string& k : spaces)
        if (inPackage(k, pkg.packageName)) pkg.importMap[shortNameOf(k)] = k;
}

bool resolveAsConstant(const NameQuery& q, string& out) {
    auto c = q.consts.find(q.A);
    if (c == q.consts.end()) return false;
    driverServices().constantInlined(q.A, q.sf);
    out = q.mode == EMIT_FLAG_BARE_CONSTANT || __ISRELEASE__ ? inlinedConstant(c->second) : literalWithComment(q.A, c->second);
    return true;
}

// In release builds an imported name also makes this file depend on the
// file that declares it.
bool resolveImportedFile(const NameQuery& q, const string& V, string& out) {
    if (!__ISRELEASE__ || !q.file) return false;
    if (ScriptFile* g = loadedFile(q.file->folder + "/" + q.A + ".as")) {
        depend(q.sf, g);
        mark(out, "/*import -00*/");
        out += V;
        return true;
    }
    const string& N = q.pkg.packageName;
    const string U = V.find('.') == npos && !N.empty() ? N + "." + V : V;
    string path = findThisNameInFile(U);
    if (!path.empty()) {
        depend(q.sf, loadedFile(path));
        mark(out, "/*import --01*/");
        out += V;
        return true;
    }
    if (U != V) path = findThisNameInFile(V);
    if (!path.empty()) {
        depend(q.sf, loadedFile(path));
        mark(out, "/*import--02*/");
        out += V;
        return true;
    }
    return false;
}

// An imported short name.
bool resolveAsImportedName(const NameQuery& q, string& out) {
    TokenPackage& pkg = q.pkg;
    const string& A = q.A;
    auto imported = pkg.importMap.find(A);
    if (imported == pkg.importMap.end()) return false;
    const string& I = imported->second;
    TokenClass* k = TokenClass::GetTokenClass(I.c_str());
    if (k && q.call && !q.afterNew && !isPrimitiveName(A) && A != "XMLDocument") {
        if (__ISTOTS) {
            out = "/*as to err*/" + k->miniName;
            return true;
        }
        mark(out, "/*as to*/");
        return true;
    }
    pkg.hasUseThisClass(I.c_str());
    dependOnPackageMember(q.sf, I);
    TokenClass* mainClass = pkg.mainClass;
    if (q.mode == EMIT_FLAG_STATIC_INIT && mainClass && k && k != mainClass) {
        // Used by a static initialiser: ordered after the main class.
        if (k->orderWeight < mainClass->orderWeight + 1) k->orderWeight = mainClass->orderWeight + 1;
        mark(out, "/*import 01*/");
        out += TokenPackage::ConvertWithMinClassName(I);
        return true;
    }
    const string V = TokenPackage::ConvertWithMinClassName(I);
    if (TokenClass::NameSpaceMap.count(V)) {
        out = "/*namespace*/";
        return true;
    }
    if (resolveImportedFile(q, V, out)) return true;
    mark(out, "/*import 0*/");
    out += V;
    return true;
}

// A package variable of the own package.
bool resolveAsPackageVariable(const NameQuery& q, string& out) {
    const string& A = q.A;
    const string& H = q.H;
    const string& N = q.pkg.packageName;
    auto own = TokenPackage::GetPakageMap().find(N);
    const TokenPackage* first = own == TokenPackage::GetPakageMap().end() ? nullptr : own->second;
    // A variable of this file written outside its package block is a
    // name of the file's own scope, in any package.
    if (first && !N.empty()) {
        auto m = first->packageMembers.find(H);
        const Token* d = m == first->packageMembers.end() ? nullptr : m->second;
        if (d && d->root && d->root == q.ref->root && d->parent && d->parent->parent == d->root) {
            mark(out, "/*file var*/");
            out += A;
            return true;
        }
    }
    if (!(first && first->packageMembers.count(H)) && !q.pkg.packageMembers.count(H)) return false;
    ScriptFile* g = q.file ? loadedFile(q.file->folder + "/" + A + ".as") : nullptr;
    if (!N.empty()) {
        if (g) depend(q.sf, g);
        dependOnPackageMember(q.sf, N + "." + H);
        mark(out, g ? "/*package var -0*/" : "/*package var 0*/");
        out += N;
        out += '.';
        out += A;
        return true;
    }
    if (__ISRELEASE__ && g) {
        depend(q.sf, g);
        mark(out, "/*package var -1*/");
    } else {
        mark(out, "/*package var 1*/");
    }
    out += A;
    return true;
}

// A member of an imported class: H.x.
bool resolveAsMemberOfImportedClass(const NameQuery& q, string& out) {
    const string& A = q.A;
    const string& H = q.H;
    auto importedHead = q.pkg.importMap.find(H);
    if (importedHead == q.pkg.importMap.end()) return false;
    const string& I = importedHead->second;
    q.pkg.hasUseThisClass(I.c_str());
    const string r = TokenClass::_checkStaticGet_Set("", I, A, H);
    if (r.empty()) {
        string e = I;
        e.append(A, H.size(), npos);
        auto c = q.consts.find(e);
        if (c != q.consts.end()) {
            out = literalWithComment(e, c->second);
            return true;
        }
        mark(out, "/*import2*/");
        out += TokenPackage::ConvertWithMinClassName(e);
        return true;
    }
    auto c = q.consts.find(r);
    if (c != q.consts.end()) {
        out = q.mode == EMIT_FLAG_BARE_CONSTANT || __ISRELEASE__ ? inlinedConstant(c->second) : literalWithComment(r, c->second);
        return true;
    }
    if (__ISTOTS) {
        // By the class's mini name, which may differ from its short one.
        mark(out, "/*import1-1*/");
        const TokenClass* k = TokenClass::GetTokenClass(I.c_str());
        out += k ? k->miniName : H;
        out.append(A, H.size(), npos);
        return true;
    }
    noteStaticMember(q.ref, I, A, H);
    mark(out, "/*import1*/");
    out += TokenPackage::ConvertWithMinClassName(r);
    if (out.find("SWFTools.initClass") != npos) {
        if (q.file) q.file->forcedCompile = 1;
        if (q.sf) q.sf->visitMark = 0;
    }
    return true;
}

// A static member of own, a class of the own package named by H (qh).
bool resolveAsStaticOfOwnPackageClass(const NameQuery& q, TokenClass* own, const string& qh, string& out) {
    if (!own) return false;
    q.pkg.hasUseThisClass(own->fullName.c_str());
    const string r = TokenClass::_checkStaticGet_Set("", qh, q.A, q.H);
    if (r.empty()) return false;
    auto c = q.consts.find(r);
    if (c != q.consts.end()) {
        out = __ISRELEASE__ ? inlinedConstant(c->second) : literalWithComment(r, c->second);
        return true;
    }
    noteStaticMember(q.ref, qh, q.A, q.H);
    mark(out, "/*package 0*/");
    out += TokenPackage::ConvertWithMinClassName(r);
    return true;
}

// A class of this file written outside its package block, or a function
// written there.
bool resolveAsFileScopeName(const NameQuery& q, string& out) {
    if (q.pkg.internalClasses.count(q.H)) {
        mark(out, "/*package private class */");
        out += q.A;
        return true;
    }
    if (const Parse* own = q.ref->root ? q.ref->root : q.file) {
        for (Token* f : own->fileFunctions) {
            if (f && f->getValue() == q.H) {
                mark(out, "/*file function*/");
                out += q.A;
                return true;
            }
        }
    }
    return false;
}

// X.m: a static member of a class of the unnamed package.
bool resolveAsStaticOfUnnamedPackageClass(const NameQuery& q, string& out) {
    const string& A = q.A;
    const size_t dot = A.find('.');
    if (dot == npos || dot == 0 || A.find('.', dot + 1) != npos) return false;
    const string x = A.substr(0, dot);
    const string m = A.substr(dot + 1);
    TokenClass* k = TokenClass::GetTokenClass(x.c_str());
    if (!k) return false;
    const string r = TokenClass::_checkStaticGet_Set("", x, m, m);
    if (r.empty()) return false;
    q.pkg.hasUseThisClass(k->fullName.c_str());
    mark(out, "/*package 2*/");
    out += TokenPackage::ConvertWithMinClassName(r);
    return true;
}

// A cast to a class of the own package.
bool resolveAsCastToOwnPackageClass(const NameQuery& q, string& out) {
    if (!q.call || q.afterNew || isPrimitiveName(q.A) ||
        !TokenClass::GetTokenClass(packToFullName(q.pkg.packageName, q.A.c_str()).c_str()))
        return false;
    mark(out, "/*as to 2*/");
    return true;
}

bool resolveAsOwnPackageClass(const NameQuery& q, TokenClass* own, string& out) {
    if (!own) return false;
    q.pkg.hasUseThisClass(own->fullName.c_str());
    if (q.A == q.H) {
        mark(out, "/*package 3.8*/");
        out += own->miniName;
    } else {
        mark(out, "/*package 3.80*/");
        out += own->miniName;
        out.append(q.A, q.H.size(), npos);
    }
    return true;
}

bool resolveAsXmlClass(const NameQuery& q, string& out) {
    const string& A = q.A;
    if (A == "oskel.xml.XMLElement" || A == "XMLElement" || A == "XML") {
        q.pkg.hasUseThisClass("oskel.xml.XMLElement");
        if (q.call && !q.afterNew) {
            mark(out, "/*XML*/");
            out += "new XML";
            return true;
        }
    }
    if (A == "XMLList") {
        q.pkg.hasUseThisClass("oskel.xml.XMLElementList");
        mark(out, "/*XMLList*/");
        out += "XMLList";
        return true;
    }
    if (A == "XML") {
        mark(out, "/*XML*/");
        out += "XML";
        return true;
    }
    return false;
}

// trace, a browser global, a define, or a member of a host object.
bool resolveAsHostName(const NameQuery& q, string& out) {
    const string& A = q.A;
    const string& H = q.H;
    if (A == "trace") {
        out = "console.log";
        return true;
    }
    if (isBrowserGlobal(A)) {
        mark(out, "/*system*/");
        out += A;
        return true;
    }
    const auto& defines = translateSettings().defines;
    auto d = defines.find(A);
    if (d != defines.end()) {
        mark(out, "/*-define*/");
        out += d->second;
        return true;
    }
    if (H == "BREVANE" || H == "window" || H == "JSON" || H == "Error" || H == "Audio") {
        out = A;
        return true;
    }
    if (isBrowserGlobal(H)) {
        mark(out, "/*first*/");
        out += A;
        return true;
    }
    return false;
}

// A package function of the own package (qh) used as a value.
bool resolveAsOwnPackageFunctionValue(const NameQuery& q, const string& qh, string& out) {
    if (!ScriptFile::GlobalFunctionWidthFileMap.count(qh)) return false;
    dependOnPackageMember(q.sf, qh);
    mark(out, "/*fun*/");
    out += packToFullName(q.pkg.packageName, q.A.c_str());
    return true;
}

// A dotted name that begins with a class's full name.
bool resolveAsClassPrefix(const NameQuery& q, string& out) {
    const string& A = q.A;
    string x;
    if (!TokenPackage::InClassMap(A, x)) return false;
    q.pkg.hasUseThisClass(x.c_str());
    TokenClass* k = TokenClass::GetTokenClass(x.c_str());
    if (!k) {
        // Known by name only: the name is already a full one.
        mark(out, "/*package 3-*/");
        out += A;
    } else if (A == x) {
        mark(out, "/*package 3-1*/");
        out += __ISTOTS ? k->miniName : k->fullName;
    } else {
        mark(out, "/*package 3-0*/");
        out += k->miniName;
        out.append(A, x.size(), npos);
    }
    return true;
}

// The constants of int and uint, and the native error classes.
bool resolveAsBuiltin(const NameQuery& q, string& out) {
    if (const char* limit = intLimit(q.A)) {
        out = limit;
        return true;
    }
    if (!tokenutil::isNativeErrorClass(q.H, !translateSettings().useOskel)) return false;
    mark(out, "/*system*/");
    out += q.A;
    return true;
}

// In an E4X filter predicate a name that nothing binds is the element's.
bool resolveAsXmlFilterName(const NameQuery& q, string& out) {
    TokenFunction* f = q.ref->getTokenFunction();
    if (!f || !f->xmlFilter) return false;
    mark(out, "/*e4x*/");
    out += "this.";
    out += q.A;
    return true;
}

void reportUndefined(const NameQuery& q, string& out) {
    Parse* at = q.ref->root ? q.ref->root : q.file;
    report<Diag::NotDefined>(diagnosticPath(q.ref, at), q.ref->line + 1, q.A);
    out = "/*no*/this.";
    out += q.A;
}

}  // namespace

std::string TokenPackage::jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int&,
                                           TokenHeadMsg&) {
    if (!ref) ref = this;
    Parse* file = parse ? parse : root;
    const Token* prev = sibling(ref, -1);
    const Token* next = sibling(ref, 1);
    const NameQuery q{*this, word, head, ref, mode, file, file ? file->scriptFile : nullptr,
                      prev && prev->type == TOKEN_NEW, next && next->type == TOKEN_PAREN, !next, GetConstMap()};
    string out;

    if (word == "Class" && !q.afterNew) return out;
    if (resolveInWith(q, out) || resolveAsPackageFunction(q, out)) return out;
    expandWildcardImports(*this);
    if (resolveAsConstant(q, out) || resolveAsImportedName(q, out) || resolveAsPackageVariable(q, out) ||
        resolveAsMemberOfImportedClass(q, out))
        return out;
    const string qh = packToFullName(packageName, head.c_str());
    TokenClass* own = TokenClass::GetTokenClass(qh.c_str());
    if (resolveAsStaticOfOwnPackageClass(q, own, qh, out) || resolveAsFileScopeName(q, out) ||
        resolveAsStaticOfUnnamedPackageClass(q, out) || resolveAsCastToOwnPackageClass(q, out) ||
        resolveAsOwnPackageClass(q, own, out) || resolveAsXmlClass(q, out) || resolveAsHostName(q, out) ||
        resolveAsOwnPackageFunctionValue(q, qh, out) || resolveAsClassPrefix(q, out) ||
        resolveAsBuiltin(q, out) || resolveAsXmlFilterName(q, out))
        return out;
    reportUndefined(q, out);
    return out;
}
