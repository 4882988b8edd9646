// Diagnostics: editor lines, warnings, recorded compile errors and the log.
#pragma once

#include <string>
#include <vector>

class Token;
class Parse;

// Global build switches, all off at start.
extern bool __ISDEBUG__;
extern bool __ISRELEASE__;
extern bool __SHOWDEBUG__;
extern bool __ISTOTS;

// Message-box hook; null unless message boxes are enabled.
typedef void (*MsgBoxFn)(const char* text, const char* title);
extern MsgBoxFn MsgBox;

class ScriptErr {
public:
    Token* token;
    Parse* parse;
    std::string message;
    bool annotate;
    static std::vector<ScriptErr*> __ERRS;
};

extern int ERRCOUNT;
extern std::string AS3ERR;
extern std::string CompileWarning;

void fdOut(const char* file, int line, int third, int level, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void Warning(Token* t, std::string text);
// A compile error on t that also fails the build: the text written for t is
// known to be broken.
void brokenOutput(Token* t, Parse* file, const std::string& text);
// A warning of file for line (counted from 0) of the file at path.
void recordWarning(Parse* file, const char* path, int line, const std::string& text);
// The file a diagnostic on t names: the included file t's text came from, or
// file's path.
const char* diagnosticPath(const Token* t, const Parse* file);
void outAllErr();
void __MYPRINTF__(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string _DEBUF_(const char* text);
[[noreturn]] void tindle_fatal_error(int status);
