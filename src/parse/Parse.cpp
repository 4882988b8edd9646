// The root of one source file: text cleaning, conditional-compilation
// markers, tokenizing and the first pass.
#include "Parse.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "TranslateSettings.h"
#include "formatScript.h"
#include "ScriptFile.h"
#include "sourcescan.h"
#include "xstringmethod.h"

namespace {

using xstringmthod::isBlank;
using xstringmthod::startsWith;

// Spaces over s[from, to); line breaks stay, so every token keeps the line
// it has in the source file.
void blank(char* s, long from, long to) {
    // The test of s[k] stops at the terminator, so to may lie beyond the end of the text.
    for (long k = from; k < to && s[k]; ++k)
        if (s[k] != '\n' && s[k] != '\r') s[k] = ' ';
}

const char kFlashLine[] = "/*[IF-FLASH]*/";
const char kScriptBegin[] = "/*[IF-SCRIPT-BEGIN]";
const char kScriptEnd[] = "[IF-SCRIPT-END]*/";
const char kFlashBegin[] = "/*[IF-FLASH-BEGIN]*/";
const char kFlashEnd[] = "/*[IF-FLASH-END]*/";
const char kNoEnumeration[] = "/*[NOENUMERATION]*/";
const char kScriptLine[] = "//[IF-SCRIPT]";

constexpr long len(const char* s) { return static_cast<long>(std::char_traits<char>::length(s)); }

}  // namespace

Parse::Parse(As3ToScript* owner_, const char* source, const char* path_, bool pretreat)
    : Token(TOKEN_WORD, "", 0, 0, nullptr), owner(owner_) {
    std::string buf(source ? source : "");
    _format_head(&buf[0]);

    // Lone CRs become line feeds, the CR of every CRLF goes; the text
    // before the first CR stays where it is.
    size_t w = std::min(buf.find('\r'), buf.size());
    for (size_t r = w; r < buf.size(); ++r) {
        if (buf[r] == '\r') {
            if (r + 1 < buf.size() && buf[r + 1] == '\n') continue;
            buf[w++] = '\n';
        } else {
            buf[w++] = buf[r];
        }
    }
    buf.resize(w);

    if (!_format_ifdef(&buf[0])) flashOnly = 1;
    buf.resize(strlen(buf.c_str()));
    root = this;
    setPath(path_);
    text = buf;
    if (flashOnly) return;
    tokenize(&buf[0]);
    if (pretreat) pretreatment(this);
}

// Blanks what stands before the first comment or the first "pa", the start of "package", such as a
// byte order mark. A text with neither is blanked to its end.
void Parse::_format_head(char* s) {
    if (!s) return;
    long stop = 0;
    while (s[stop]) {
        char a = s[stop], b = s[stop + 1];
        if ((a == '/' && (b == '*' || b == '/')) || (a == 'p' && b == 'a')) break;
        ++stop;
    }
    blank(s, 0, stop);
}

bool Parse::_format_ifdef(char* s) {
    if (!s) return true;
    const std::string langLine = "//[IF-" + translateSettings().language + "]";
    // Quoted text, regular expressions and XML literals are passed over
    // whole, so that a quote inside them starts no string.
    long long budget = sourcescan::budgetFor(strlen(s));
    long i = 0;
    while (s[i]) {
        // Other characters start no span.
        const char c = s[i];
        if (c != '"' && c != '\'' && c != '/' && c != '<') {
            ++i;
            continue;
        }
        size_t spanEnd = 0;
        const sourcescan::Span span = sourcescan::spanAt(s, static_cast<size_t>(i), spanEnd, budget);
        if (span != sourcescan::LINE_COMMENT && span != sourcescan::BLOCK_COMMENT) {
            i = static_cast<long>(spanEnd);
            continue;
        }
        int lines = 0;
        long end = xstringmthod::getAnnotationText(s, static_cast<int>(i), lines);
        long next = s[end] ? end + 1 : end;
        const char* m = s + i;
        if (startsWith(m, kFlashLine)) {
            long after = i + len(kFlashLine);
            if (strlen(s + after) > 8) {
                const char* p = s + after;
                while (*p && isBlank(*p)) ++p;
                if (startsWith(p, "package")) return false;
            }
            // The marker and the next line that holds code.
            long j = after;
            bool code = false;
            for (; s[j]; ++j) {
                if (s[j] == '\n' && code) break;
                if (!isBlank(s[j])) code = true;
            }
            blank(s, i, j);
            next = j;
        } else if (startsWith(m, kScriptBegin)) {
            blank(s, i, i + len(kScriptBegin));
            if (char* e = strstr(s + i + len(kScriptBegin), kScriptEnd)) blank(s, e - s, e - s + len(kScriptEnd));
            // What lay inside the comment is code now; walk it as code.
            next = i + len(kScriptBegin);
        } else if (startsWith(m, kFlashBegin)) {
            // Without an end marker the rest of the text is Flash-only.
            const char* e = strstr(s + i + len(kFlashBegin), kFlashEnd);
            long stop = e ? (e - s) + len(kFlashEnd) : i + static_cast<long>(strlen(s + i));
            blank(s, i, stop);
            next = stop;
        } else if (startsWith(m, kNoEnumeration)) {
            long n = len(kNoEnumeration);
            blank(s, i, i + 3);
            blank(s, i + n - 3, i + n);
            next = i + n;
        } else if (startsWith(m, langLine.c_str())) {
            blank(s, i, i + static_cast<long>(langLine.size()));
            next = i + static_cast<long>(langLine.size());
        } else if (startsWith(m, kScriptLine)) {
            blank(s, i, i + len(kScriptLine));
            next = i + len(kScriptLine);
        }
        i = next;
    }
    return true;
}

void Parse::setPath(const char* p) {
    packageFunction = nullptr;
    usesXml = 0;
    path = p ? p : "";
    // folder + "/" + name must name a file beside this one.
    size_t sep = path.find_last_of("/\\");
    // "src/a/B.as" gives "src/a" and "B.as" gives ".". "/B.as" gives an empty folder, which still
    // leads back to "/B.as" once the slash is added.
    if (sep == std::string::npos)
        folder = ".";
    else
        folder = path.substr(0, sep);
    scriptFile = ScriptFile::find(path);
}

void Parse::tokenize(char* buf) {
    int pos = 0;
    int startLine = 0;
    parse(buf, static_cast<int>(strlen(buf)), pos, startLine, nullptr);
}

void Parse::toPretreatment(char* buf) {
    tokenize(buf);
    pretreatment(this);
}

void Parse::toJavaScript(bool format) {
    if (flashOnly) {
        jsText.clear();
        return;
    }
    toJsScript(jsText, this, EMIT_PLAIN, EMIT_FLAG_NONE);
    if (format) formatJavaScript();
}

void Parse::formatJavaScript() {
    if (!flashOnly) jsText = formatScript(jsText, "\r\n");
}
