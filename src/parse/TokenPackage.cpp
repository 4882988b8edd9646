// The package token: its registries.
#include "TokenPackage.h"

#include <string>
#include <unordered_map>

// Each accessor creates its map on first use; the maps are never freed.
std::unordered_map<std::string, std::string>& TokenPackage::GetConversionTable() {
    static auto* map = new std::unordered_map<std::string, std::string>();
    return *map;
}

// Files that share a package name share one row: pretreatment adds with try_emplace, so the first
// token registered stays.
std::unordered_map<std::string, TokenPackage*>& TokenPackage::GetPakageMap() {
    static auto* map = new std::unordered_map<std::string, TokenPackage*>();
    return *map;
}

// The values are literal text, which jsFormatProperty writes in place of the constant's name.
std::unordered_map<std::string, std::string>& TokenPackage::GetConstMap() {
    static auto* map = new std::unordered_map<std::string, std::string>();
    return *map;
}

std::unordered_map<std::string, Token*>& TokenPackage::GetDefaultFunctionMap() {
    static auto* map = new std::unordered_map<std::string, Token*>();
    return *map;
}

// A null name gives an empty string. An existing row wins, so insert can't overwrite an output
// name recorded earlier.
std::string TokenPackage::ToConversionTable(const char* name, bool insert) {
    if (!name) return std::string();
    auto& table = GetConversionTable();
    auto it = table.find(name);
    if (it != table.end()) return it->second;
    // After pretreatment stores "a.b" as itself, ConvertWithMinClassName returns "a.b.Hero"
    // unchanged unless that longer name has its own row.
    if (insert) table.emplace(name, name);
    return name;
}
