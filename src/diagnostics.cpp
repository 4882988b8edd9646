#include "diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Parse.h"
#include "Token.h"
#include "TokenPackage.h"
#include "ScriptFile.h"
#include "xfilemethod.h"

bool __ISDEBUG__ = false;
bool __ISRELEASE__ = false;
bool __SHOWDEBUG__ = false;
bool __ISTOTS = false;
MsgBoxFn MsgBox = nullptr;

std::vector<ScriptErr*> ScriptErr::__ERRS;
int ERRCOUNT = 0;
std::string AS3ERR;
std::string CompileWarning;

// An upper bound of 10 MiB for one formatted text, counting the terminating zero; a longer result
// is cut.
static const size_t kPrintBufSize = 0xA00000;

// Formats into a text of at most kPrintBufSize - 1 bytes.
static std::string formatText(const char* format, va_list args) {
    // Short texts need one pass over this stack buffer. That pass uses a copy of args, because a
    // va_list cannot be read twice and longer texts are formatted again from args.
    char small[1024];
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, n);
    size_t len = static_cast<size_t>(n) < kPrintBufSize ? static_cast<size_t>(n) : kPrintBufSize - 1;
    std::string out(len + 1, '\0');
    vsnprintf(&out[0], len + 1, format, args);
    out.resize(len);
    return out;
}

// Editors read one diagnostic per line: line breaks at the ends of a message
// go, those inside become one blank each.
static void toOneLine(std::string& msg) {
    if (msg.find_first_of("\r\n") == std::string::npos) return;
    std::string out;
    out.reserve(msg.size());
    // A break is only noted here and becomes a blank when another character follows, so
    // "\r\na\r\n\r\nb\n" gives "a b".
    bool brk = false;
    for (char c : msg) {
        if (c == '\r' || c == '\n') {
            brk = true;
            continue;
        }
        if (brk && !out.empty()) out += ' ';
        brk = false;
        out += c;
    }
    msg.swap(out);
}

void fdOut(const char* file, int line, int, int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string msg = formatText(format, args);
    va_end(args);
    toOneLine(msg);
    if (level < 0) level = 0;
    const char* word = level == 0 ? "Info:" : level == 1 ? "Warning:" : "Error:";
    fprintf(level == 0 ? stdout : stderr, "%s(%d): %s %s\n", file ? file : "", line, word, msg.c_str());
}

std::string diagnostics::format(Diag d, std::initializer_list<std::string_view> args) {
    const char* text = kind(d).text;
    std::string out;
    auto arg = args.begin();
    for (const char* s = text; *s; ++s) {
        if (s[0] != '%' || s[1] != 's') {
            out += *s;
            continue;
        }
        if (arg != args.end()) {
            out.append(arg->data(), arg->size());
            ++arg;
        }
        ++s;
    }
    return out;
}

const char* diagnosticPath(const Token* t, const Parse* file) {
    if (const std::string* included = includedFrom(t)) return included->c_str();
    return file ? file->path.c_str() : "";
}

void recordWarning(Parse* file, const char* path, int line, const std::string& text) {
    if (!file || !file->scriptFile) return;
    char msg[1024];
    // Lines are counted from 0 inside the program and from 1 in messages. The buffer cuts a
    // warning at 1023 bytes.
    snprintf(msg, sizeof msg, "file:///%s (%d):warning:%s", path ? path : "", line + 1, text.c_str());
    file->scriptFile->warnings.push_back(msg);
}

void Warning(Token* t, std::string text) {
    if (!t || !t->root) return;
    recordWarning(t->root, diagnosticPath(t, t->root), t->line, text);
}

void brokenOutput(Token* t, Parse* file, const std::string& text) {
    if (!t) return;
    std::string none;
    t->scriptErr(none, file, text.c_str(), true);
    Warning(t, text);
}

std::string ScriptFile::toWarning(int& counter) {
    std::string out;
    for (const std::string& w : warnings) {
        ++counter;
        out += std::to_string(counter);
        out += ' ';
        out += w;
        out += "\r\n";
    }
    return out;
}

void Token::scriptErr(std::string&, Parse* file, const char* message, bool annotate) {
    if (!file) file = root;  // the token's own file
    // Nothing is printed or counted yet: the entry waits for outAllErr, while the package is
    // marked as failed at once.
    ScriptErr* e = new ScriptErr{this, file, message ? message : "", annotate};
    ScriptErr::__ERRS.push_back(e);
    if (file && file->package) file->package->hasError = 1;
}

void Token::_scriptErr(Parse* file, const char* message, bool) {
    if (!message) message = "";
    ++ERRCOUNT;
    const char* path = diagnosticPath(this, file);
    // AS3ERR gets the text of errors 1 to 9, the tenth adds "..." and later ones add nothing.
    // ERRCOUNT and the printed lines go on for all of them.
    if (ERRCOUNT < 10) {
        AS3ERR += message;
        AS3ERR += " file:";
        AS3ERR += path;
        AS3ERR += " line:";
        AS3ERR += std::to_string(line);
        AS3ERR += "\r\n";
    } else if (ERRCOUNT == 10) {
        AS3ERR += "...";
    }
    // Users see every processed error as an editor diagnostic.
    fdOut(path, line + 1, 0, 2, "%s", message);
}

void outAllErr() {
    for (size_t i = 0; i < ScriptErr::__ERRS.size(); ++i) {
        ScriptErr* e = ScriptErr::__ERRS[i];
        if (!e || !e->token) continue;
        // In release builds errors of files with a negative visitMark are dropped, so they do not
        // raise ERRCOUNT.
        if (__ISRELEASE__ && e->parse && e->parse->scriptFile && e->parse->scriptFile->visitMark < 0) continue;
        e->token->_scriptErr(e->parse, e->message.c_str(), e->annotate);
    }
}

static FILE* logStream = nullptr;
static bool logOpened = false;

void __MYPRINTF__(const char* format, ...) {
    if (!logOpened) {
        // Set before fopen, so a log file that cannot be opened is tried once and output then goes
        // to stdout alone.
        logOpened = true;
        std::string path = xfilemethod::getBinPath() + "/debug.txt";
        logStream = fopen(path.c_str(), "wb");
    }
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    fputs(text.c_str(), stdout);
    if (logStream) {
        fwrite(text.data(), 1, text.size(), logStream);
        fflush(logStream);
    }
}

std::string _DEBUF_(const char* text) { return __SHOWDEBUG__ && text ? std::string(text) : std::string(); }

void tindle_fatal_error(int status) {
    printf("Build failed.");
    fflush(stdout);
    exit(status);
}
