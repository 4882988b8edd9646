// Package-level name resolution, the last link of the identifier chain:
// package functions, constants, imports, package variables, classes of the
// own package, file-internal classes, XML names, browser globals and
// defines; a name that nothing declares is reported.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CompilerOptions.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "UseClass.h"
#include "buildstate.h"
#include "diagnostics.h"
#include "quickcache.h"
#include "scriptfile.h"
#include "tokenutil.h"
#include "tsoutput.h"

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

// The text after the last point; the whole name when it has none or only a
// leading one.
string shortNameOf(const string& name) {
    const size_t dot = name.rfind('.');
    return dot == npos || dot == 0 ? name : name.substr(dot + 1);
}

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

std::string TokenPackage::jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int&,
                                           TokenHeadMsg&) {
    if (!ref) ref = this;
    const string& A = word;
    const string& H = head;
    const string& N = packageName;
    Parse* file = parse ? parse : root;
    ScriptFile* sf = file ? file->scriptFile : nullptr;
    const Token* prev = sibling(ref, -1);
    const Token* next = sibling(ref, 1);
    const bool afterNew = prev && prev->type == TOKEN_NEW;
    const bool call = next && next->type == TOKEN_PAREN;
    string out;

    if (A == "Class" && !afterNew) return out;

    if (hasWithAncestor(ref)) {
        mark(out, " /*with*/");
        out += A;
        return out;
    }

    // A package function by its full name (or its bare name in the unnamed
    // package), called or last in its group.
    if (!next || call) {
        auto it = ScriptFile::GlobalFunctionWidthFileMap.find(A);
        if (it != ScriptFile::GlobalFunctionWidthFileMap.end()) {
            TokenPackage* g = it->second;
            if (g && g->parse) {
                g->parse->forcedCompile = 1;
                ScriptFile* gf = g->parse->scriptFile;
                depend(sf, gf);
                if (sf && A.find('.') == npos && !TokenClass::GetTokenClass(A.c_str())) {
                    UseCLass*& slot = sf->usedClasses[A];
                    if (!slot || slot->name != A || slot->file != gf) slot = new UseCLass(A, gf);
                }
            }
            mark(out, "/*package-3.1*/");
            out += A;
            return out;
        }
    }

    // Once per file: the wildcard imports bring in package variables and
    // namespaces, and the own package its namespaces. Rows go in name order,
    // so a short name that two packages share always ends the same way.
    if (!importsExpanded) {
        importsExpanded = 1;
        const std::vector<string> spaces = sortedKeys(TokenClass::NameSpaceMap);
        auto& packages = GetPakageMap();
        for (const string& w : sortedKeys(wildcardPackages)) {
            auto it = packages.find(w);
            TokenPackage* g = it == packages.end() ? nullptr : it->second;
            if (!g) continue;
            for (const string& v : sortedKeys(g->packageMembers))
                importMap[v] = packToFullName(g->packageName, v.c_str());
            for (const string& k : spaces)
                if (inPackage(k, g->packageName)) importMap[shortNameOf(k)] = k;
        }
        for (const string& k : spaces)
            if (inPackage(k, N)) importMap[shortNameOf(k)] = k;
    }

    auto& consts = GetConstMap();
    {
        auto c = consts.find(A);
        if (c != consts.end()) {
            PreScriptFile::constantInlined(A, sf);
            if (mode == EMIT_FLAG_BARE_CONSTANT || __ISRELEASE__) return inlinedConstant(c->second);
            return literalWithComment(A, c->second);
        }
    }

    // An imported short name.
    auto imported = importMap.find(A);
    if (imported != importMap.end()) {
        const string& I = imported->second;
        TokenClass* k = TokenClass::GetTokenClass(I.c_str());
        if (k && call && !afterNew && !isPrimitiveName(A) && A != "XMLDocument") {
            if (__ISTOTS) return "/*as to err*/" + k->miniName;
            mark(out, "/*as to*/");
            return out;
        }
        hasUseThisClass(I.c_str());
        dependOnPackageMember(sf, I);
        if (mode == EMIT_FLAG_STATIC_INIT && mainClass && k && k != mainClass) {
            // Used by a static initialiser: ordered after the main class.
            if (k->orderWeight < mainClass->orderWeight + 1) k->orderWeight = mainClass->orderWeight + 1;
            mark(out, "/*import 01*/");
            out += ConvertWithMinClassName(I);
            return out;
        }
        const string V = ConvertWithMinClassName(I);
        if (TokenClass::NameSpaceMap.count(V)) return "/*namespace*/";
        if (__ISRELEASE__ && file) {
            if (ScriptFile* g = loadedFile(file->folder + "/" + A + ".as")) {
                depend(sf, g);
                mark(out, "/*import -00*/");
                out += V;
                return out;
            }
            const string U = V.find('.') == npos && !N.empty() ? N + "." + V : V;
            string path = findThisNameInFile(U);
            if (!path.empty()) {
                depend(sf, loadedFile(path));
                mark(out, "/*import --01*/");
                out += V;
                return out;
            }
            if (U != V) path = findThisNameInFile(V);
            if (!path.empty()) {
                depend(sf, loadedFile(path));
                mark(out, "/*import--02*/");
                out += V;
                return out;
            }
        }
        mark(out, "/*import 0*/");
        out += V;
        return out;
    }

    // A package variable of the own package.
    {
        auto own = GetPakageMap().find(N);
        const TokenPackage* first = own == GetPakageMap().end() ? nullptr : own->second;
        // A variable of this file written outside its package block is a
        // name of the file's own scope, in any package.
        if (first && !N.empty()) {
            auto m = first->packageMembers.find(H);
            const Token* d = m == first->packageMembers.end() ? nullptr : m->second;
            if (d && d->root && d->root == ref->root && d->parent && d->parent->parent == d->root) {
                mark(out, "/*file var*/");
                out += A;
                return out;
            }
        }
        if ((first && first->packageMembers.count(H)) || packageMembers.count(H)) {
            ScriptFile* g = file ? loadedFile(file->folder + "/" + A + ".as") : nullptr;
            if (!N.empty()) {
                if (g) depend(sf, g);
                dependOnPackageMember(sf, N + "." + H);
                mark(out, g ? "/*package var -0*/" : "/*package var 0*/");
                out += N;
                out += '.';
                out += A;
                return out;
            }
            if (__ISRELEASE__ && g) {
                depend(sf, g);
                mark(out, "/*package var -1*/");
            } else {
                mark(out, "/*package var 1*/");
            }
            out += A;
            return out;
        }
    }

    // A member of an imported class: H.x.
    auto importedHead = importMap.find(H);
    if (importedHead != importMap.end()) {
        const string& I = importedHead->second;
        hasUseThisClass(I.c_str());
        const string r = TokenClass::_checkStaticGet_Set("", I, A, H);
        if (r.empty()) {
            string e = I;
            e.append(A, H.size(), npos);
            auto c = consts.find(e);
            if (c != consts.end()) return literalWithComment(e, c->second);
            mark(out, "/*import2*/");
            out += ConvertWithMinClassName(e);
            return out;
        }
        auto c = consts.find(r);
        if (c != consts.end()) {
            if (mode == EMIT_FLAG_BARE_CONSTANT || __ISRELEASE__) return inlinedConstant(c->second);
            return literalWithComment(r, c->second);
        }
        if (__ISTOTS) {
            // By the class's mini name, which may differ from its short one.
            mark(out, "/*import1-1*/");
            const TokenClass* k = TokenClass::GetTokenClass(I.c_str());
            out += k ? k->miniName : H;
            out.append(A, H.size(), npos);
            return out;
        }
        noteStaticMember(ref, I, A, H);
        mark(out, "/*import1*/");
        out += ConvertWithMinClassName(r);
        if (out.find("SWFTools.initClass") != npos) {
            if (file) file->forcedCompile = 1;
            if (sf) sf->visitMark = 0;
        }
        return out;
    }

    // A static member of a class of the own package.
    const string qh = packToFullName(N, H.c_str());
    TokenClass* own = TokenClass::GetTokenClass(qh.c_str());
    if (own) {
        hasUseThisClass(own->fullName.c_str());
        const string r = TokenClass::_checkStaticGet_Set("", qh, A, H);
        if (!r.empty()) {
            auto c = consts.find(r);
            if (c != consts.end()) {
                if (__ISRELEASE__) return inlinedConstant(c->second);
                return literalWithComment(r, c->second);
            }
            noteStaticMember(ref, qh, A, H);
            mark(out, "/*package 0*/");
            out += ConvertWithMinClassName(r);
            return out;
        }
    }

    if (internalClasses.count(H)) {
        mark(out, "/*package private class */");
        out += A;
        return out;
    }
    // A function of this file written outside its package block.
    if (const Parse* own = ref->root ? ref->root : file) {
        for (Token* f : own->fileFunctions) {
            if (f && f->getValue() == H) {
                mark(out, "/*file function*/");
                out += A;
                return out;
            }
        }
    }

    // X.m: a static member of a class of the unnamed package.
    {
        const size_t dot = A.find('.');
        if (dot != npos && dot > 0 && A.find('.', dot + 1) == npos) {
            const string x = A.substr(0, dot);
            const string m = A.substr(dot + 1);
            if (TokenClass* k = TokenClass::GetTokenClass(x.c_str())) {
                const string r = TokenClass::_checkStaticGet_Set("", x, m, m);
                if (!r.empty()) {
                    hasUseThisClass(k->fullName.c_str());
                    mark(out, "/*package 2*/");
                    out += ConvertWithMinClassName(r);
                    return out;
                }
            }
        }
    }

    // A cast to a class of the own package.
    if (call && !afterNew && !isPrimitiveName(A) && TokenClass::GetTokenClass(packToFullName(N, A.c_str()).c_str())) {
        mark(out, "/*as to 2*/");
        return out;
    }

    if (own) {
        hasUseThisClass(own->fullName.c_str());
        if (A == H) {
            mark(out, "/*package 3.8*/");
            out += own->miniName;
        } else {
            mark(out, "/*package 3.80*/");
            out += own->miniName;
            out.append(A, H.size(), npos);
        }
        return out;
    }

    if (A == "oskel.xml.XMLElement" || A == "XMLElement" || A == "XML") {
        hasUseThisClass("oskel.xml.XMLElement");
        if (call && !afterNew) {
            mark(out, "/*XML*/");
            out += "new XML";
            return out;
        }
    }
    if (A == "XMLList") {
        hasUseThisClass("oskel.xml.XMLElementList");
        mark(out, "/*XMLList*/");
        out += "XMLList";
        return out;
    }
    if (A == "XML") {
        mark(out, "/*XML*/");
        out += "XML";
        return out;
    }
    if (A == "trace") return "console.log";

    if (isBrowserGlobal(A)) {
        mark(out, "/*system*/");
        out += A;
        return out;
    }

    {
        const auto& defines = _ompilerOptions_.defines;
        auto d = defines.find(A);
        if (d != defines.end()) {
            mark(out, "/*-define*/");
            out += d->second;
            return out;
        }
    }

    if (H == "BREVANE" || H == "window" || H == "JSON" || H == "Error" || H == "Audio") return A;

    if (isBrowserGlobal(H)) {
        mark(out, "/*first*/");
        out += A;
        return out;
    }

    // A package function of the own package used as a value.
    if (ScriptFile::GlobalFunctionWidthFileMap.count(qh)) {
        dependOnPackageMember(sf, qh);
        mark(out, "/*fun*/");
        out += packToFullName(N, A.c_str());
        return out;
    }

    // A dotted name that begins with a class's full name.
    {
        string x;
        if (InClassMap(A, x)) {
            hasUseThisClass(x.c_str());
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
            return out;
        }
    }

    // The constants of int and uint.
    if (const char* limit = intLimit(A)) return limit;
    if (tokenutil::isNativeErrorClass(H, !_ompilerOptions_.useOskel)) {
        mark(out, "/*system*/");
        out += A;
        return out;
    }

    // In an E4X filter predicate a name that nothing binds is the element's.
    if (TokenFunction* f = ref->getTokenFunction(); f && f->xmlFilter) {
        mark(out, "/*e4x*/");
        out += "this.";
        out += A;
        return out;
    }
    Parse* at = ref->root ? ref->root : file;
    report<Diag::NotDefined>(diagnosticPath(ref, at), ref->line + 1, A);
    out = "/*no*/this.";
    out += A;
    return out;
}
