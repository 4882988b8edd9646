// The class-name registries.
#include <string>
#include <unordered_map>

#include "TokenClass.h"
#include "TokenPackage.h"
#include "namespaces.h"
#include "ScriptFile.h"

// Holds the program-wide tables of class names, each reached through an accessor, plus two shared
// class pointers. Registering a class goes through _addToOnlyClassNameMap_, which records its full
// name under its short name and marks its top package; seedBuiltinNames enters the built-in names
// the same way. Nothing here locks, so the pre-scan makes its changes inside parallel::shared.
TokenClass* TokenClass::__pMainClass__ = nullptr;
TokenClass* TokenClass::writingBodyOf = nullptr;

// Each accessor creates its map on first use; the maps are never freed.
std::unordered_map<std::string, std::string>& TokenClass::_interfacesMap_() {
    static auto* map = new std::unordered_map<std::string, std::string>();
    return *map;
}

std::unordered_map<std::string, int>& TokenClass::_MiniClassMap_() {
    static auto* map = new std::unordered_map<std::string, int>();
    return *map;
}

std::unordered_map<std::string, std::string>& TokenClass::_onlyTopPathMap_() {
    static auto* map = new std::unordered_map<std::string, std::string>();
    return *map;
}

std::unordered_map<std::string, std::string>& TokenClass::_onlyClassNameMap_() {
    static auto* map = new std::unordered_map<std::string, std::string>();
    return *map;
}

std::unordered_map<std::string, std::string>& TokenClass::_classAndMiniNameMap_() {
    static auto* map = new std::unordered_map<std::string, std::string>();
    return *map;
}

// One short name can gather several full names: X from a.X and b.X gives ";a.X;;b.X;", and the top
// paths a and b are marked.
void TokenClass::_addToOnlyClassNameMap_(std::string shortName, std::string fullName) {
    const size_t dot = fullName.find('.');
    if (dot != std::string::npos && dot > 0) _onlyTopPathMap_()[fullName.substr(0, dot)] = "1";

    std::string entry;
    entry.reserve(fullName.size() + 2);
    entry += ';';
    entry += fullName;
    entry += ';';
    std::string& list = _onlyClassNameMap_()[std::move(shortName)];
    // The semicolons on both sides make the search match whole names, so a.X is not mistaken for
    // part of ;a.XY; and a repeat adds nothing.
    if (list.find(entry) == std::string::npos) list += entry;
}

bool TokenClass::HasClassAndMiniName(const char* name) {
    if (!name) return false;
    auto& map = _classAndMiniNameMap_();
    // Uses find because operator[] would insert the name being asked about.
    return map.find(name) != map.end();
}

void TokenClass::seedBuiltinNames(bool useOskel) {
    auto& mini = _MiniClassMap_();
    // Assigns 1 outright, so a higher number already handed out for these names would be lost.
    for (const char* name : {"MC", "XML", "XMLList", "Window", "Document", "WebSocket", "Audio"}) mini[name] = 1;
    // MC, XML and XMLList are listed under "Image", so a class of that short
    // name is always numbered.
    static const char* const pairs[][2] = {
        {"MC", "Image"},         {"XML", "Image"},           {"XMLList", "Image"}, {"Window", "Window"},
        {"Document", "Document"}, {"WebSocket", "WebSocket"}, {"Audio", "Audio"},
    };
    for (const auto& p : pairs) _addToOnlyClassNameMap_(p[0], p[1]);
    if (useOskel) {
        mini["Image"] = 1;
        _addToOnlyClassNameMap_("Image", "Image");
    }
}
