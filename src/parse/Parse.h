// The root token of one source file; constructing it runs the front end.
#pragma once

#include <string>
#include <vector>

#include "Token.h"

class As3ToScript;
class ScriptFile;
class TokenPackage;

// What the tokenizer keeps while it reads one file and the files it
// includes.
struct TokenizerState {
    struct Include {
        std::string path;
        std::string folder;
    };
    // The texts being read, outermost first: a call on a text that is not
    // the last one here is the outermost call on that text.
    std::vector<const char*> texts;
    // The included files being read, innermost last.
    std::vector<Include> includes;
    // Look-ahead that may still be spent on scans that find nothing and on
    // XML tests: broken or odd input stays linear.
    long long lookahead = 0;
    // Text read from included files.
    size_t includedBytes = 0;
    int includeCount = 0;
    // Syntax faults reported for the file.
    size_t syntaxWarnings = 0;
    // Nesting of groups, included files and embedded XML expressions.
    int depth = 0;
    bool aborting = false;
};

// Scratch of the JavaScript writer while it writes the file's tokens.
struct EmitState {
    // Attribute targets whose new value is being written; a target met again
    // inside its own value (a ||= b stands as a = a || b with one token
    // twice) is read there.
    std::vector<const Token*> assignedTargets;
    // A "++" or "--" that wrote nothing because its word writes the update;
    // buf and pos tell where it would have stood.
    struct Prefix {
        Token* op = nullptr;
        Token* word = nullptr;
        const std::string* buf = nullptr;
        size_t pos = 0;
    };
    std::vector<Prefix> pendingPrefixes;
};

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
    TokenizerState tokenizer;
    EmitState emit;

    // Without pretreat only the file's own work is done (cleaning and
    // tokenizing), which touches no record shared with other files;
    // pretreatment() follows.
    Parse(As3ToScript* owner, const char* text, const char* path, bool pretreat = true);

    void _format_head(char* text);
    bool _format_ifdef(char* text);
    void setPath(const char* path);
    void tokenize(char* text);
    void toPretreatment(char* text);
    // Without format the text is left for formatJavaScript().
    void toJavaScript(bool format = true);
    void formatJavaScript();
};
