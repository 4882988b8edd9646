#include "ScriptFile.h"

#include <sys/stat.h>

#include "diagnostics.h"
#include "xfilemethod.h"

std::unordered_map<std::string, ScriptFile*> ScriptFile::LoadedFileMap;
std::unordered_map<std::string, ScriptFile*> ScriptFile::GlobalClassWidthFileMap;
std::unordered_map<std::string, TokenPackage*> ScriptFile::GlobalFunctionWidthFileMap;
std::unordered_map<std::string, ScriptFile*> ScriptFile::firstFiles;

ScriptFile::ScriptFile(const char* path_, const char* text_)
    : path(path_ ? path_ : ""), text(text_ ? text_ : ""), visitMark(__ISRELEASE__ ? -1 : 0) {
    usedFiles.max_load_factor(1.0f);
    usedClasses.max_load_factor(1.0f);
}

std::string ScriptFile::FormatFileName(const char* path) {
    std::string p(path ? path : "");
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

ScriptFile* ScriptFile::find(const std::string& path) {
    auto it = LoadedFileMap.find(path);
    return it == LoadedFileMap.end() ? nullptr : it->second;
}

uint64_t ScriptFile::ModifyTime(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_mtime) : 0;
}

void ScriptFile::ReadSource(const std::string& path, Source& out) {
    parallel::Deferral deferral(out.effects);
    out.mtime = ModifyTime(path);
    xfilemethod::readwholetext(path.c_str(), out.text);
    out.read = true;
}

void ScriptFile::setScriptDec(const char* path, const char* text) {
    if (ScriptFile* f = find(path ? path : "")) f->scriptDec = text ? text : "";
}

bool ScriptFile::RegClass(const char* fullName, const char* path) {
    if (!fullName || !path) return false;
    ScriptFile* file = find(path);
    if (!file) return false;
    GlobalClassWidthFileMap[fullName] = file;
    return true;
}
