// The settings of one build.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class CompilerOptions {
public:
    std::unordered_map<std::string, std::string> defines;
    bool enable3D = false;
    bool onlyPlayer = false;
    bool autoBind = true;
    bool useOskel = true;
    bool outEngineLib = false;
    bool enableDic = true;
    bool useMsgBox = false;
    bool closures = true;
    bool showFileIndex = false;
    int32_t quickCompile = 0;
    std::string language;
    std::string projectDir;
    std::string outputName;
    std::string outFile;
    std::string outputDir;
    std::string mainStartCode;
    std::string postBuildCommand;
    std::string mainClassFile;
    std::string width = "-1";
    std::string height = "-1";
    std::string oskelSourceDir;
    std::string startHtml = "index.html";
    std::string subPath = "h5/";
    std::string wxApp;
    bool isFDProject = false;
    std::vector<std::string> classPaths;
    std::vector<std::string> excludePaths;

    static bool ReservedComment;

    CompilerOptions();
    void read(const char* request, const char* oskelLibraryFolder);
};

extern CompilerOptions _ompilerOptions_;
extern std::string projectFileNBame;
