// One loaded source file and the registries of loaded files.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "parallel.h"

class OneScriptFile;
class TokenClass;
class TokenPackage;
class UseCLass;

class ScriptFile {
public:
    std::string path;
    std::string text;
    std::string scriptDec;
    std::string endScript;
    // The dotted name of the ".ts" file of a file that declares no class but
    // a package function or variable.
    std::string tsName;
    OneScriptFile* oneScriptFile = nullptr;
    bool isLoaded = false;
    double weight = 0;
    TokenClass* mainClass = nullptr;
    TokenPackage* packageToken = nullptr;
    int32_t fileIndex = 0;
    std::vector<std::string> warnings;
    bool hasPackage = false;
    int32_t visitMark;
    std::unordered_map<std::string, ScriptFile*> usedFiles;
    std::unordered_map<std::string, UseCLass*> usedClasses;
    std::string cachedStub;
    std::string cachedJs;
    bool cacheable = true;
    uint64_t modifyTime = 0;

    ScriptFile(const char* path, const char* text);

    // A source read ahead of its registration.
    struct Source {
        bool read = false;
        uint64_t mtime = 0;
        std::string text;
        parallel::Effects effects;  // what reading it reported
    };
    // Reads the file at path (a formatted name) and its time into out;
    // touches no registry, so several run at once.
    static void ReadSource(const std::string& path, Source& out);
    // The modification time of the file at path; 0 when unknown.
    static uint64_t ModifyTime(const std::string& path);

    // The file registries.
    static std::string FormatFileName(const char* path);
    static void setScriptDec(const char* path, const char* text);
    // The file registered under exactly this path, or null; never inserts.
    static ScriptFile* find(const std::string& path);
    // Records the file registered under path as the one declaring fullName;
    // false, recording nothing, when no file is registered there.
    static bool RegClass(const char* fullName, const char* path);
    // The file's warnings as numbered lines (diagnostics.cpp); advances the
    // shared counter.
    std::string toWarning(int& counter);

    // The driver's side, defined in the driver library: loading
    // (DriverServices.cpp), output (OneScriptFile.cpp, tsoutput.cpp) and
    // ordering (ordering.cpp). The translator loads through DriverServices.
    // With source: read ahead by ReadSource.
    static std::string LoadFile(const char* path, Source* source = nullptr);
    // False for a Flash-only file: "/*[IF-FLASH]*/", blanks, then "package".
    static bool thisFileUse(std::string& text);
    // Writes text to path ("wb"), creating the missing folders first; false
    // when the file cannot be written (nothing is reported).
    static bool write(const char* path, std::string& text);
    // Writes scriptDec as the ".ts" file of the file's class (or package
    // function or variable), below the output folder's parent; nothing
    // without one.
    void saveToTsFile();
    // Release reachability: marks every file reached from firstFiles with the
    // number of files it uses; unreached files keep -1. Only in release builds.
    static void checkUseFile();
    void checkUse();

    static std::unordered_map<std::string, ScriptFile*> LoadedFileMap;
    // Class full name to the declaring file.
    static std::unordered_map<std::string, ScriptFile*> GlobalClassWidthFileMap;
    static std::unordered_map<std::string, TokenPackage*> GlobalFunctionWidthFileMap;
    static std::unordered_map<std::string, ScriptFile*> firstFiles;
};
