// What the translator reads of a build's settings, and the few it sets for
// the driver; and the services of the driver it calls. The driver's options
// are these settings (CompilerOptions derives from TranslateSettings); the
// driver connects them, and its services, before any build.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ScriptFile.h"

struct TranslateSettings {
    std::unordered_map<std::string, std::string> defines;
    bool autoBind = true;
    bool useOskel = true;
    bool enableDic = true;
    int32_t quickCompile = 0;
    std::string language;
    std::string projectDir;
    std::string mainClassFile;
    std::string width = "-1";
    std::string height = "-1";
    std::string wxApp;
    std::vector<std::string> classPaths;

    // Set while translating: the start code of the document class, whether
    // it imports the 3D context, and the files left out of the output.
    std::string mainStartCode;
    bool enable3D = false;
    std::vector<std::string> excludePaths;

    static bool ReservedComment;

    // The settings of the build in progress; see connectDriver.
    static TranslateSettings* current;
};

// The driver's side of the build that the translator calls.
class DriverServices {
public:
    // The text of the source file at path, registering the file; empty for a
    // Flash-only file. source: the file read ahead (ScriptFile::ReadSource).
    virtual std::string loadSource(const char* path, ScriptFile::Source* source = nullptr) = 0;
    // The quick-compile cache's record of constants (see quickcache.h).
    virtual void constantDeclared(const std::string& key, const std::string& path) = 0;
    virtual void constantInlined(const std::string& key, ScriptFile* user) = 0;

    static DriverServices* current;

protected:
    ~DriverServices() = default;
};

inline TranslateSettings& translateSettings() { return *TranslateSettings::current; }
inline DriverServices& driverServices() { return *DriverServices::current; }
// Hands the translator the driver's settings and services.
inline void connectDriver(TranslateSettings& settings, DriverServices& services) {
    TranslateSettings::current = &settings;
    DriverServices::current = &services;
}
