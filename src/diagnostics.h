// Diagnostics: editor lines, warnings, recorded compile errors and the log.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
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

// The level of a diagnostic: fdOut's level number.
enum class DiagLevel { Info = 0, Warning = 1, Error = 2 };

// One id for each text of the catalogue, diagnostic_kind.def.
enum class Diag {
#define DIAGNOSTIC(id, level, text) id,
#include "diagnostic_kind.def"
#undef DIAGNOSTIC
};

namespace diagnostics {

struct Kind {
    DiagLevel level;
    const char* text;
    int arguments;  // the "%s" places of text
};

constexpr int countArguments(const char* s) {
    int n = 0;
    for (; *s; ++s)
        if (s[0] == '%' && s[1] == 's') ++n;
    return n;
}

inline constexpr Kind kKinds[] = {
#define DIAGNOSTIC(id, level, text) {DiagLevel::level, text, countArguments(text)},
#include "diagnostic_kind.def"
#undef DIAGNOSTIC
};

constexpr const Kind& kind(Diag d) { return kKinds[static_cast<size_t>(d)]; }

// Whether every '%' of the catalogue begins a "%s" place.
constexpr bool onlyStringPlaces() {
    for (const Kind& k : kKinds)
        for (const char* s = k.text; *s; ++s)
            if (*s == '%' && *++s != 's') return false;
    return true;
}
static_assert(onlyStringPlaces(), "a catalogue text holds a '%' that is not a \"%s\" place");

// The text of d with args in its "%s" places, in order.
std::string format(Diag d, std::initializer_list<std::string_view> args);

inline const char* cText(const char* s) { return s; }
inline const char* cText(const std::string& s) { return s.c_str(); }

}  // namespace diagnostics

// The text of diagnostic D, which takes no argument.
template <Diag D>
constexpr const char* diagText() {
    static_assert(diagnostics::kind(D).arguments == 0, "the diagnostic takes arguments");
    return diagnostics::kind(D).text;
}

// The text of diagnostic D with its arguments in place.
template <Diag D, class A, class... More>
std::string diagText(const A& first, const More&... more) {
    static_assert(diagnostics::kind(D).arguments == 1 + sizeof...(More), "wrong number of diagnostic arguments");
    return diagnostics::format(D, {std::string_view(first), std::string_view(more)...});
}

// text, formatted from diagnostic d, as an editor line at d's level.
inline void report(Diag d, const char* file, int line, const std::string& text) {
    fdOut(file, line, 0, static_cast<int>(diagnostics::kind(d).level), "%s", text.c_str());
}

// Diagnostic D as an editor line for file and line, at its own level.
template <Diag D, class... A>
void report(const char* file, int line, const A&... args) {
    fdOut(file, line, 0, static_cast<int>(diagnostics::kind(D).level), "%s", diagnostics::cText(diagText<D>(args...)));
}
