// The root token of one source file; constructing it runs the front end.
#pragma once

#include <string>
#include <vector>

#include "Token.h"

class As3ToScript;
class ScriptFile;
class TokenPackage;

class Parse : public Token {
public:
    std::string folder;
    // The class-path folder that holds the file's package folders.
    std::string sourceRoot;
    std::string path;
    std::string jsText;
    std::string text;
    int flashOnly = 0;
    TokenPackage* package = nullptr;
    ScriptFile* scriptFile = nullptr;
    uint8_t forcedCompile = 0;
    As3ToScript* owner;
    uint8_t usesXml = 0;
    std::vector<Token*> fileFunctions;
    TokenFunction* packageFunction = nullptr;

    Parse(As3ToScript* owner, const char* text, const char* path);

    void _format_head(char* text);
    bool _format_ifdef(char* text);
    void setPath(const char* path);
    void toPretreatment(char* text);
    void toJavaScript();
};
