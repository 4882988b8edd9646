// The settings of one build.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "TranslateSettings.h"

// The part the translator reads is its base.
class CompilerOptions : public TranslateSettings {
public:
    bool onlyPlayer = false;
    bool outEngineLib = false;
    bool useMsgBox = false;
    bool closures = true;
    bool showFileIndex = false;
    std::string outputName;
    std::string outFile;
    std::string outputDir;
    std::string postBuildCommand;
    std::string oskelSourceDir;
    std::string startHtml = "index.html";
    std::string subPath = "h5/";
    bool isFDProject = false;

    // Project kinds, for the rules that differ between the readers.
    enum ProjectKind { FD_PROJECT, JSON_PROJECT, FB_PROJECT };

    CompilerOptions();

    // Fills the settings from a build request (project path, then the option
    // string from the first ';'); oskelLibraryFolder may be null. Ends the
    // process when the project cannot be used.
    void read(const char* request, const char* oskelLibraryFolder);
    // Directives "*[COMPILER WXAPP:" and "*[COMPILER OPTIONS:" of the
    // document class file.
    void readCompilerOptions();
    // Compiler arguments: "-define=" / "-define+=" and "-default-size".
    void _addDefines(std::string arguments);
    // FlashDevelop's compiler constants: one "NAME,value" a line.
    void addCompilerConstants(std::string constants);
    // True when path begins with any exclude entry.
    bool excludeThisFile(const char* path);

    // Project readers; each ends the process with status 1 on a project it
    // cannot use.
    void readFDFile(const char* projectPath, std::string oskelFolder, std::string ulmetFolder,
                    std::string quorMiniFolder);
    void readJSONFile(const char* projectPath, std::string oskelFolder, std::string ulmetFolder,
                      std::string quorMiniFolder);
    void readFBFile(const char* projectPath, std::string oskelFolder, std::string ulmetFolder,
                    std::string quorMiniFolder);

    // Chooses the project reader by the project path's name; a path that
    // names no existing file ends the build with status 1.
    void readProject(const char* projectPath, const std::string& oskelFolder, const std::string& ulmetFolder,
                     const std::string& quorMiniFolder);
    // The project path made absolute (a relative one against the
    // installation folder) and normalised.
    static std::string projectFile(const char* projectPath);
    // One class-path value of a project at position (from 0) in its list.
    void addClassPath(std::string value, const std::string& projectFolder, int position, ProjectKind kind);
    // The library exclusions shared by the readers.
    void addLibraryExcludes(const std::string& oskelFolder, const std::string& ulmetFolder);
    // outputName from ";out=": a relative name lies in the project folder.
    void outFileAsOutputName(const std::string& projectFolder);
    void normaliseExcludes();
};

// Minimal XML reader: the attribute of tag (subtag null), or of the first
// subtag element inside tag that has it; with values, every such attribute
// is appended and the result is empty.
std::string readFromeXML(std::string& text, const char* tag, const char* subtag, const char* attribute,
                         std::vector<std::string>* values);

// Checks and resolves the document class file; ends the process with status
// 3, 4 or 5 when it is unusable. text gets the class text without blanks.
bool loadMainClass(std::string& mainClassFile, std::string& text);

// The Flash Builder workspace folder that "${DOCUMENTS}" stands for; empty
// until readDOCUMENTSPATH finds it in the editor's preferences (by the
// project's "version": 10 for Flash Builder 4.5, falling back to 4.6, else
// 4.7), then kept for the run.
extern std::string DOCUMENTSPATH;
void readDOCUMENTSPATH(std::string& projectText);

extern CompilerOptions _ompilerOptions_;
extern std::string projectFileNBame;
