// The package token's passes: binding to the file, the source root, the
// package body, and the import lines of the declaration stub.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "Parse.h"
#include "TokenPackage.h"
#include "ScriptFile.h"
#include "diagnostics.h"
#include "tokenutil.h"

namespace {

using tokenutil::inSlot;

bool sameLetters(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The folder above the package's folders: folder without its trailing package
// path ("/p/src/a/b" and "a.b" give "/p/src"). A folder that does not end with
// the package path (letter case aside, as on the file systems of macOS) is
// its own root.
std::string sourceRootOf(const std::string& folder, const std::string& packageName) {
    if (packageName.empty()) return folder;
    std::string sub = packageName;
    std::replace(sub.begin(), sub.end(), '.', '/');
    if (folder.size() < sub.size()) return folder;
    const size_t at = folder.size() - sub.size();
    if (!std::equal(sub.begin(), sub.end(), folder.begin() + at, sameLetters)) return folder;
    if (at == 0) return ".";  // a relative folder that is the package path
    if (folder[at - 1] != '/') return folder;
    if (at == 1) return "/";  // the package folders lie at the top of the disk
    return folder.substr(0, at - 1);
}

}  // namespace

int TokenPackage::pretreatment(Parse* p) {
    // Inside a block or an expression the keyword would take over the file's
    // package and drop what follows it.
    if (p && parent != p) {
        std::string none;
        scriptErr(none, p, diagText<Diag::PackageNotAtTop>(), true);
        return 0;
    }
    parse = p;
    if (p && p->usesXml) hasUseThisClass("oskel.xml.XMLElement");
    if (p) {
        if (p->scriptFile) p->scriptFile->packageToken = this;
        p->package = this;
    }

    // The package name is the plain word after the keyword.
    const bool editable = inSlot(this);
    if (editable) {
        Token* name = parent->childAt(this, 1);
        if (name && name->typeIsText()) {
            value = name->value;
            parent->clearNextToken(this, 1);
        }
    }

    if (p) p->sourceRoot = sourceRootOf(p->folder, value);
    GetPakageMap().try_emplace(value, this);
    packageName = value;
    ToConversionTable(packageName.c_str(), true);
    if (p) ParsePackageAllFileForClass(p->sourceRoot.c_str(), packageName.c_str());

    // The body is the block that directly follows the name; a block further
    // on belongs to a later declaration (package a.b without braces, then a
    // class).
    if (!editable) return 0;
    TokenVector_t& v = parent->childs;
    Token* block = nullptr;
    for (size_t i = static_cast<size_t>(index) + 1; i < v.size(); ++i) {
        if (!v[i]) continue;
        if (v[i]->type == TOKEN_BLOCK) {
            block = v[i];
            v[i] = nullptr;
        }
        break;
    }
    if (!block) return 0;
    for (Token* c : block->childs)
        if (c) push(c);
    childsPretreatment(p, childs);
    return 0;
}

int TokenPackage::toJsScript(std::string& text, Parse* p, int mode, int flag) {
    if (p && p->scriptFile) p->scriptFile->packageToken = this;
    // Imports write nothing but may report a refusal; their leading text is
    // written once, with the body.
    std::string none;
    for (size_t i = 0; i < importTokens.size(); ++i)
        if (importTokens[i]) importTokens[i]->toJsScript(none, p, mode, flag);
    _childsToJs_(text, p, childs, EMIT_PLAIN, nullptr, flag, 0);
    return 0;
}

std::string TokenPackage::importToAs3Script() {
    std::vector<std::pair<std::string, std::string>> rows(importMap.begin(), importMap.end());
    std::sort(rows.begin(), rows.end());
    std::string out;
    for (const auto& row : rows) {
        if (row.second == "int") continue;
        out += "import ";
        out += row.second;
        out += ";\r\n";
    }
    return out;
}
