// The package token of one file.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Token.h"

class TokenClass;
class ScriptFile;

class TokenPackage : public Token {
public:
    std::string packageName;
    uint8_t hasError = 0;
    Parse* parse = nullptr;
    std::vector<Token*> importTokens;
    std::unordered_map<std::string, std::string> importMap;
    std::unordered_map<std::string, std::string> wildcardPackages;
    std::unordered_map<std::string, Token*> packageMembers;
    std::unordered_map<std::string, TokenClass*> internalClasses;
    std::vector<TokenClass*> internalClassList;
    uint8_t importsExpanded = 0;
    TokenClass* mainClass = nullptr;
    TokenClass* currentClass = nullptr;

    TokenPackage(int type_, const char* value_, int position_, int line_, Token* parent_)
        : Token(type_, value_, position_, line_, parent_) {}

    TokenClass* getTokenClass() override { return nullptr; }

    // Binds the token to its file, registers the package, pre-scans its
    // folder and adopts the package body as its children.
    int pretreatment(Parse* parse) override;
    // Writes the imports and the body; no text of its own.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
    // The import lines of the quick-compile declaration stub, by short name.
    std::string importToAs3Script();

    // Identifier chain, last link: imports, package members, constants,
    // browser globals and defines; always answers, reporting a name that
    // nothing declares.
    std::string jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int& extra,
                                 TokenHeadMsg& msg) override;
    // The output form of a dotted name: its longest prefix of two or more
    // parts (or the single part) that the conversion table has, replaced.
    static std::string ConvertWithMinClassName(const std::string& name);
    // Whether a prefix of whole parts of name is a key of the class map;
    // the longest is put in found.
    static bool InClassMap(const std::string& name, std::string& found);

    // Records that this file uses the class (or unnamed-package function)
    // name: a use record, and in release builds the file dependency.
    void hasUseThisClass(const char* name);
    // Does nothing; kept for the driver's forced-compile classes.
    void checkUseClassAndFile(ScriptFile* file);

    // Registries keyed by name; created on first use, never cleared.
    static std::unordered_map<std::string, std::string>& GetConversionTable();
    static std::unordered_map<std::string, TokenPackage*>& GetPakageMap();
    static std::unordered_map<std::string, std::string>& GetConstMap();
    static std::unordered_map<std::string, Token*>& GetDefaultFunctionMap();
    // The output name recorded for name; else name itself, stored as an
    // identity row when insert is set.
    static std::string ToConversionTable(const char* name, bool insert);

    // Word-level pre-scan. ParseOnlyClass scans one loaded file (text is its
    // own copy; the head is blanked in place); each file is scanned once.
    static void ParseOnlyClass(const char* path, std::string& text);
    // One class path: a single file, or a folder (".jas" files, then ".as").
    static void ParseOnlyClassEx(const char* path, bool isFolder);
    // The folder of one package under a class-path root; each folder once.
    static void ParsePackageAllFileForClass(const char* root, const char* packageName);
};

// packageName + "." + name, or name alone in the unnamed package.
std::string packToFullName(const std::string& packageName, const char* name);
// The path of a loaded file whose path ends with the dotted name as a
// path ("/a/b/Hero.as" for a.b.Hero); the smallest such path, or "".
std::string findThisNameInFile(std::string name);

// Appends the pre-scan words of text (up to its first NUL); text is unchanged.
void scriptClipToWords(char* text, std::vector<std::string>& words);
