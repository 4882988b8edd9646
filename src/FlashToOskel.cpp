#include "FlashToOskel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CompilerOptions.h"
#include "TokenXml.h"
#include "diagnostics.h"
#include "xfilemethod.h"
#include "xstringmethod.h"

namespace {

const char kBom[] = "\xEF\xBB\xBF";

using xstringmthod::blankOnly;
using xstringmthod::endsWith;
using xstringmthod::isBlank;
using xstringmthod::lowered;
using xstringmthod::startsWith;
using xstringmthod::trimmed;

// The rewriter's rule: '/' first, or a drive (":/" or ":\").
bool isAbsolute(const std::string& p) {
    return (!p.empty() && p[0] == '/') || p.find(":/") != std::string::npos || p.find(":\\") != std::string::npos;
}

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

enum class ReadResult { Ok, Missing, NotRegular, Failed };

// Reads every byte of a regular file; a source to rewrite is never read
// through a symbolic link.
ReadResult readWhole(const std::string& path, std::string& text, bool followLinks = false) {
    text.clear();
    // Without blocking: a fifo or a device is refused, never waited on.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : errno == ELOOP ? ReadResult::NotRegular : ReadResult::Failed;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return ReadResult::NotRegular;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            return ReadResult::Failed;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return ReadResult::Ok;
}

// A source file to rewrite: read, and refused (with a message) when it is a
// link, unreadable or holds zero bytes (UTF-16 or binary).
bool readSource(const std::string& path, std::string& text) {
    switch (readWhole(path, text)) {
        case ReadResult::Ok: break;
        case ReadResult::NotRegular:
            report<Diag::RewriteNotRegular>(path.c_str(), 0);
            return false;
        default:
            report<Diag::RewriteUnreadable>(path.c_str(), 0);
            return false;
    }
    if (text.find('\0') != std::string::npos) {
        report<Diag::RewriteEmptyFile>(path.c_str(), 0);
        return false;
    }
    return true;
}

// Separators of the import rewriting; every other byte is part of a word.
bool isImportSeparator(unsigned char c) {
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ') return true;
    return c != 0 && c < 0x80 && strchr("!\"#$%&'()*+,-/:;<=>?[\\]^{|}~", c) != nullptr;
}

bool isCommentToken(const std::string& t) { return t.size() >= 2 && t[0] == '/' && (t[1] == '/' || t[1] == '*'); }

bool isWordToken(const std::string& t) { return !t.empty() && !isImportSeparator(static_cast<unsigned char>(t[0])); }

// Index of the first token from i on that is neither a blank nor a comment.
size_t nextCode(const std::vector<std::string>& tokens, size_t i) {
    while (i < tokens.size() &&
           (tokens[i].empty() || (tokens[i].size() == 1 && isBlank(tokens[i][0])) || isCommentToken(tokens[i])))
        ++i;
    return i;
}

// Cuts text (to its first zero byte) into words, quoted texts, comments and
// single separators; the tokens joined give the text again.
std::vector<std::string> cutTokens(const char* s) {
    std::vector<std::string> tokens;
    int line = 0;
    for (int i = 0; s[i];) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int end;
        if (c == '"' || c == '\'') {
            const int j = xstringmthod::getQuotationMarkText(s, i, line);
            end = s[j] ? j + 1 : j;
        } else if (c == '/' && (s[i + 1] == '/' || s[i + 1] == '*')) {
            const int j = xstringmthod::getAnnotationText(s, i, line);
            end = s[j] ? j + 1 : j;
        } else if (isImportSeparator(c)) {
            end = i + 1;
        } else {
            end = i + 1;
            while (s[end] && !isImportSeparator(static_cast<unsigned char>(s[end]))) ++end;
        }
        tokens.emplace_back(s + i, static_cast<size_t>(end - i));
        i = end;
    }
    return tokens;
}

bool convertible(const std::string& name) {
    return startsWith(name, "flash.") || startsWith(name, "oskel.") || startsWith(name, "iquor.") ||
           startsWith(name, "iquormethod.");
}

void add(std::unordered_map<std::string, std::string>& map, const char* prefix, const char* valuePrefix,
         std::initializer_list<const char*> names) {
    for (const char* n : names) map[std::string(prefix) + n] = std::string(valuePrefix) + n;
}

// "oskel.method." and the last segment of each key.
void addMethods(std::unordered_map<std::string, std::string>& map, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        const std::string key(k);
        map[key] = "oskel.method." + key.substr(key.rfind('.') + 1);
    }
}

// Bytes of the separator set of the link-class scan.
bool isLinkSeparator(char c) { return c != 0 && strchr("() +-*/><=:{},;\r\n\r\t", c) != nullptr; }

bool isAsciiWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// The rewriter's literal scan. It is not sourcescan's, whose rules differ:
// there a string stops at a line break; a '/' or '<' starts a literal after
// ( , = : [ ! & | ? { } ; + - * % < > ~ ^ (blanks skipped back over) or the
// words return typeof case in of void delete new throw else do instanceof,
// bytes 0x80 and above counting as word bytes; a regular expression
// followed by "//" or "/*" is none, its flags are letters; and one budget
// serves all XML text of a walk.

// End (one past) of the string literal or comment that starts at i, or i
// when none starts there.
size_t literalEnd(const std::string& text, size_t i) {
    const char* s = text.c_str();
    const char c = s[i];
    int line = 0;
    int j;
    if (c == '"' || c == '\'')
        j = xstringmthod::getQuotationMarkText(s, static_cast<int>(i), line);
    else if (c == '/' && (s[i + 1] == '/' || s[i + 1] == '*'))
        j = xstringmthod::getAnnotationText(s, static_cast<int>(i), line);
    else
        return i;
    return s[j] ? static_cast<size_t>(j) + 1 : static_cast<size_t>(j);
}

bool isCommentAt(const std::string& text, size_t i) {
    return text[i] == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*');
}

// Whether a '/' or '<' after lastChar (the last byte of code before it, 0 at
// the start) and lastWord (the identifier that ends there, if any) starts a
// value, as the tokenizer reads it: a regular expression or XML text.
bool valueCanStart(char lastChar, const std::string& lastWord) {
    if (lastChar == 0) return true;
    if (isAsciiWordChar(lastChar))
        return lastWord == "return" || lastWord == "typeof" || lastWord == "case" || lastWord == "in" ||
               lastWord == "throw" || lastWord == "void" || lastWord == "delete" || lastWord == "instanceof";
    return lastChar != ')' && lastChar != ']' && lastChar != '"' && lastChar != '\'' && lastChar != '.' &&
           static_cast<unsigned char>(lastChar) < 0x80;
}

// The same after the pending word of the link-class scan (which also holds
// brackets, quotes and operators that are no separators there).
bool wordTakesValue(const std::string& word) {
    size_t b = word.size();
    while (b > 0 && isAsciiWordChar(word[b - 1])) --b;
    return valueCanStart(word.back(), word.substr(b));
}

// ... and after the output so far when no word is pending.
bool valueAfter(const std::string& out) {
    size_t e = out.size();
    while (e > 0 && isBlank(out[e - 1])) --e;
    if (e == 0) return true;
    size_t b = e;
    while (b > 0 && isAsciiWordChar(out[b - 1])) --b;
    return valueCanStart(out[e - 1], out.substr(b, e - b));
}

// End (one past) of the regular expression literal at text[i] ('/'), or
// i when none ends on its line.
size_t regexEnd(const std::string& text, size_t i) {
    const int close = xstringmthod::regexLiteralClose(text.c_str(), static_cast<int>(i));
    if (close < 0) return i;
    size_t k = static_cast<size_t>(close);
    for (++k; k < text.size() && isAsciiWordChar(text[k]);) ++k;  // the flags
    return k;
}

// End of the literal that starts at text[i]: a string, a comment, and where
// a value starts a regular expression or XML text; i when none starts.
size_t codeLiteralEnd(const std::string& text, size_t i, bool valueStarts) {
    const char c = text[i];
    if (c == '"' || c == '\'' || isCommentAt(text, i)) return literalEnd(text, i);
    if (!valueStarts) return i;
    if (c == '/') return regexEnd(text, i);
    if (c == '<') {
        long long budget = static_cast<long long>(text.size()) * 4 + 64;
        if (const char* e = xmlLiteralEnd(text.c_str() + i, budget)) return static_cast<size_t>(e - text.c_str());
    }
    return i;
}

// The braces of a text (opened less closed) and its constructors of
// className, with strings, comments, regular expressions and XML text
// passed over.
struct ClassShape {
    long braces = 0;
    int constructors = 0;
};

ClassShape classShape(const std::string& text, const std::string& className) {
    ClassShape shape;
    char last = 0;
    std::string word, before;  // the identifier being read and the one before it
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (isAsciiWordChar(c)) {
            word += c;
            last = c;
            ++i;
            continue;
        }
        if (!word.empty()) {
            if (before == "function" && word == className) {
                size_t q = i;
                while (q < text.size() && isBlank(text[q])) ++q;
                if (q < text.size() && text[q] == '(') ++shape.constructors;
            }
            before.swap(word);
            word.clear();
        }
        const size_t e = codeLiteralEnd(text, i, valueCanStart(last, before));
        if (e != i) {
            if (!isCommentAt(text, i)) last = c == '"' || c == '\'' ? c : 'x';
            i = e;
            continue;
        }
        if (c == '{') ++shape.braces;
        if (c == '}') --shape.braces;
        // AS3 takes a form feed, a vertical tab and a no-break space for
        // blanks, which the scan above reads as parts of a word.
        if (c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
            i += 2;
            continue;
        }
        if (!isBlank(c)) {
            last = c;
            before.clear();
        }
        ++i;
    }
    return shape;
}

// Position of the ')' that closes the first super(...) call of the
// constructor body starting at from, or of the body's closing '}' when the
// body calls no super constructor. superCall tells which; npos for a body
// that does not end (or a super call that is not closed) before the text.
size_t constructorPoint(const std::string& text, size_t from, bool& superCall) {
    superCall = false;
    int braces = 1, parens = 0, superDepth = -1;
    std::string word, lastWord;
    char last = '{';
    for (size_t k = from; k < text.size();) {
        const char c = text[k];
        if (isAsciiWordChar(c)) {
            word += c;
            ++k;
            continue;
        }
        if (!word.empty()) {
            if (word == "super" && superDepth < 0) {
                size_t q = k;
                for (;;) {
                    while (q < text.size() && isBlank(text[q])) ++q;
                    if (q < text.size() && isCommentAt(text, q)) {
                        q = literalEnd(text, q);
                        continue;
                    }
                    break;
                }
                if (q < text.size() && text[q] == '(') superDepth = parens;
            }
            last = word.back();
            lastWord.swap(word);
            word.clear();
        }
        const size_t skip = codeLiteralEnd(text, k, valueCanStart(last, lastWord));
        if (skip != k) {
            if (!isCommentAt(text, k)) {
                last = c == '"' || c == '\'' ? c : 'x';
                lastWord.clear();
            }
            k = skip;
            continue;
        }
        if (!isBlank(c)) {
            last = c;
            lastWord.clear();
        }
        if (c == '(') {
            ++parens;
        } else if (c == ')') {
            --parens;
            if (superDepth >= 0 && parens == superDepth) {
                superCall = true;
                return k;
            }
        } else if (c == '{') {
            ++braces;
        } else if (c == '}') {
            if (--braces == 0) return superDepth >= 0 ? std::string::npos : k;
        }
        ++k;
    }
    return std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------
// Modes and folder walk

FlashToOskel::FlashToOskel(int m) : mode(m) {}

FlashToOskel::FlashToOskel(const char* folder, const char* listFile, int m) : mode(m) {
    const std::string name = folder ? folder : "";
    // An empty name would stand for the installation folder itself.
    if (blankOnly(name)) {
        fprintf(stderr, "%s\n", diagText<Diag::RewriteNoFolderName>());
        return;
    }
    std::string base = withSlash(isAbsolute(name) ? name : xfilemethod::getBinPath() + name);
    if (base.size() >= 2) base = withSlash(xfilemethod::getFile_Path(base.c_str(), false));
    if (base.size() < 2) {
        report<Diag::RewriteRootFolder>(name.c_str(), 0);
        return;
    }
    if (!isAbsolute(name) &&
        base == withSlash(xfilemethod::getFile_Path(xfilemethod::getBinPath().c_str(), false))) {
        report<Diag::RewriteInstallFolder>(name.c_str(), 0);
        return;
    }
    if (!xfilemethod::pathExist(base.c_str())) {
        report<Diag::RewriteFolderNotFound>(base.c_str(), 0);
        return;
    }

    if (mode == LINK_FROM_LIST) {
        const std::string list = listFile ? listFile : "";
        if (list.size() < 2 || (list[0] != '/' && list[0] != '\\')) {
            report<Diag::LinkListNotGiven>(base.c_str(), 0);
            return;
        }
        // The name after its separator, relative to the working folder; when
        // no such file exists, the name with its '/' as an absolute path.
        std::string path = list.substr(1);
        std::string text;
        if (readWhole(path, text, true) != ReadResult::Ok && list[0] == '/' &&
            readWhole(list, text, true) == ReadResult::Ok)
            path = list;
        if (!readini(path.c_str())) {
            report<Diag::LinkListUnreadable>(path.c_str(), 0);
            return;
        }
        if (linkClassKeys.empty()) {
            report<Diag::LinkListEmpty>(path.c_str(), 0);
            return;
        }
    } else if (mode == LINK_WITHOUT_LIST) {
        report<Diag::LinkListNotRead>(base.c_str(), 0);
        return;
    }

    std::vector<std::string> files;
    // Sources are rewritten in place: a link never leads the walk out.
    xfilemethod::dir(base.c_str(), ".as", files, 0, false);
    int changed = 0;
    const bool convert = mode == TO_OSKEL_AND_STARTERS || mode == TO_OSKEL || mode == TO_FLASH;
    for (const std::string& f : files)
        if (convert ? changeOneFile(f.c_str()) : addLinkClass(f.c_str())) ++changed;
    printf("%s: %d of %d source files changed.\n", base.c_str(), changed, static_cast<int>(files.size()));
    if (mode == TO_OSKEL_AND_STARTERS) writeStarterClasses(base);
    fflush(stdout);
}

void FlashToOskel::PreChangeFlash(const char* projectPath) {
    std::string p = trimmed(projectPath ? projectPath : "");
    if (p.empty()) {
        fprintf(stderr, "%s\n", diagText<Diag::RewriteNoProject>());
        return;
    }
    if (!isAbsolute(p)) p = xfilemethod::getBinPath() + "/" + p;
    p = xfilemethod::getFile_Path(p.c_str(), false);
    const std::string folder = withSlash(xfilemethod::getFilePath(p.c_str()));

    std::string text;
    if (readWhole(p, text, true) != ReadResult::Ok || text.empty()) {
        report<Diag::RewriteProjectUnreadable>(p.c_str(), 0);
        return;
    }
    std::vector<std::string> paths;
    if (p.find(".as3proj") != std::string::npos) {
        readFromeXML(text, "classpaths", "class", "path", &paths);
    } else {
        readFromeXML(text, "compilerSourcePath", "compilerSourcePathEntry", "path", &paths);
        paths.push_back(readFromeXML(text, "actionScriptProperties", "compiler", "sourceFolderPath", nullptr));
    }

    std::vector<std::string> folders;
    std::unordered_set<std::string> seen;
    for (std::string path : paths) {
        path = trimmed(path);
        if (path.empty()) continue;
        if (path.find("${") != std::string::npos) {
            report<Diag::RewritePathVariable>(p.c_str(), 0, path);
            continue;
        }
        if (!(path.size() >= 2 && path[1] == ':') && path[0] != '/') path = folder + path;
        path = withSlash(xfilemethod::getFile_Path(path.c_str(), false));
        if (seen.insert(path).second) folders.push_back(path);
    }
    if (folders.empty()) {
        report<Diag::RewriteNoClassPath>(p.c_str(), 0);
        return;
    }
    for (const std::string& f : folders) FlashToOskel(f.c_str(), nullptr, TO_FLASH);
}

bool FlashToOskel::readini(const char* listPath) {
    std::string text;
    if (!listPath || readWhole(listPath, text, true) != ReadResult::Ok) return false;
    if (startsWith(text, kBom)) text.erase(0, 3);
    std::vector<std::string> lines;
    xstringmthod::splitstr(text.c_str(), '\n', lines);
    for (std::string line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = trimmed(line);
        if (line.empty()) continue;
        std::string key = "/" + line;
        for (char& c : key)
            if (c == '.') c = '/';
        key += ".as";
        const size_t dot = line.rfind('.');
        const std::string shortName = dot == std::string::npos || dot == 0 ? line : line.substr(dot + 1);
        if (linkClassMap.emplace(key, shortName).second) linkClassKeys.push_back(key);
    }
    return true;
}

bool FlashToOskel::changeOneFile(const char* path) {
    const std::string p = path ? path : "";
    const std::string low = lowered(p);
    if (low.find("quormain.as") != std::string::npos || low.find("quorgame.as") != std::string::npos) return false;

    std::string text;
    if (!readSource(p, text)) return false;
    // What stands before the first '/', 'p' or 'c' (a byte-order mark, blank
    // lines, anything else) is kept as it is.
    size_t cut = 0;
    while (cut < text.size() && text[cut] != '/' && text[cut] != 'p' && text[cut] != 'c')
        cut += static_cast<size_t>(xstringmthod::charLen(text.c_str() + cut));
    if (cut >= text.size()) return false;
    std::string body = text.substr(cut);
    const std::string result = adjustScript(body, p.c_str());
    if (result == body) return false;
    if (!xfilemethod::replaceFile(p, text.substr(0, cut) + result, true)) {
        report<Diag::RewriteUnwritable>(p.c_str(), 0);
        return false;
    }
    if (mode == TO_FLASH)
        report<Diag::RewroteToFlash>(p.c_str(), 0);
    else
        report<Diag::RewroteToOskel>(p.c_str(), 0);
    return true;
}

bool FlashToOskel::addLinkClass(const char* path) {
    const std::string p = path ? path : "";
    const std::string* key = nullptr;
    for (const std::string& k : linkClassKeys)
        if (endsWith(p, k)) {
            key = &k;
            break;
        }
    if (!key) return false;
    std::string text;
    if (!readSource(p, text)) return false;
    const std::string className = linkClassMap[*key];
    if (!_adjustLinkClass_(text, className)) {
        if (!linkProblem.empty()) report<Diag::LinkLeftUnchanged>(p.c_str(), 0, linkProblem);
        return false;
    }
    if (!xfilemethod::replaceFile(p, text, true)) {
        report<Diag::RewriteUnwritable>(p.c_str(), 0);
        return false;
    }
    report<Diag::LinkRegistered>(p.c_str(), 0, className);
    return true;
}

// ---------------------------------------------------------------------------
// Import rewriting

std::string FlashToOskel::adjustScript(std::string& text, const char* path) {
    std::vector<std::string> tokens = cutTokens(text.c_str());
    const size_t n = tokens.size();
    size_t brace = 1;
    while (brace < n && tokens[brace] != "{") ++brace;

    int depth = 1;
    for (size_t i = brace + 1; i < n; ++i) {
        const std::string& t = tokens[i];
        if (t == "{") {
            ++depth;
            continue;
        }
        if (t == "}") {
            --depth;
            continue;
        }
        if (depth > 1 || t != "import") continue;
        const size_t j = nextCode(tokens, i + 1);
        if (j >= n) break;
        if (!isWordToken(tokens[j])) {
            i = j - 1;  // a brace or other mark: walked as usual
            continue;
        }
        std::string name = tokens[j];
        size_t last = j;
        const bool wildcard = name.back() == '.';
        if (wildcard) {
            const size_t k = nextCode(tokens, j + 1);
            if (k >= n || tokens[k] != "*") {
                i = j;  // no "*": not the wildcard form, left as it is
                continue;
            }
            name += '*';
            last = k;
        }
        if (convertible(name)) {
            paceNameToOskel(name, path);
            if (wildcard && name.back() == '*') name.pop_back();
            tokens[j] = name;
        }
        i = last;
    }

    std::string out;
    out.reserve(text.size() + 64);
    for (const std::string& t : tokens) out += t;
    return out;
}

void FlashToOskel::paceNameToOskel(std::string& name, const char* path) {
    if (mode == TO_FLASH)
        paceNameTo_flash(name, path);
    else
        paceNameTo_oskel(name, path);
}

void FlashToOskel::paceNameTo_oskel(std::string& name, const char*) {
    static std::unordered_map<std::string, std::string> _classmap_;
    static std::unordered_map<std::string, std::string> _map_;
    if (_map_.empty()) {
        add(_classmap_, "flash.utils.", "oskel.utils.",
            {"Endian", "clearTimeout", "setTimeout", "setInterval", "clearInterval", "describeType",
             "getDefinitionByName", "getQualifiedClassName"});
        add(_classmap_, "flash.display.", "oskel.display.", {"BitmapData"});
        add(_classmap_, "flash.geom.", "oskel.geom.", {"Transform", "ColorTransform"});
        add(_classmap_, "flash.errors.", "oskel.errors.", {"IOError", "IllegalOperationError"});
        add(_classmap_, "flash.events.", "oskel.events.",
            {"MouseEvent", "FocusEvent", "HTTPStatusEvent", "ErrorEvent", "StatusEvent", "NetStatusEvent",
             "SecurityErrorEvent", "IOErrorEvent", "ProgressEvent", "ActivityEvent", "AsyncErrorEvent",
             "ContextMenuEvent", "DataEvent", "EventDispatcher", "EventPhase", "FullScreenEvent", "IMEEvent",
             "KeyboardEvent", "SampleDataEvent", "ShaderEvent", "SyncEvent", "TextEvent", "TimerEvent",
             "getQualifiedSuperclassName"});
        add(_classmap_, "iquor.", "oskel.",
            {"utils.Endian", "display.BitmapData", "events.TimerEvent", "geom.ColorTransform", "events.MouseEvent"});
        add(_classmap_, "flash.utils.", "flash.utils.", {"Dictionary", "ByteArray", "IDataInput", "IDataOutput"});
        addMethods(_classmap_, {"oskel.utils.DIC", "oskel.utils.DICKEY", "iquor.utils.byteAt", "iquor.utils.byteSet",
                                "iquor.utils.bind", "iquor.utils.SortOn", "iquor.utils.typeAs", "iquormethod.DIC",
                                "iquormethod.DICKEY", "iquormethod.byteAt", "iquormethod.byteSet",
                                "iquormethod.bind", "iquormethod.SortOn", "iquormethod.typeAs",
                                "iquormethod.XMLLength"});
        _classmap_["iquor.css.Transform"] = "oskel.geom.Transform";
        _classmap_["iquor.utils.Time"] = "oskel.quor.utils.Timer";
        _classmap_["iquor.xml.XMLDocument"] = "oskel.quor.xml.XMLDocument";

        add(_map_, "flash.", "oskel.",
            {"external.", "events.", "display.", "media.", "net.", "system.", "text.", "ui.", "utils.", "filters.",
             "geom."});
        add(_map_, "iquor.", "oskel.", {"events.", "utils.", "filters.", "geom."});
    }

    const auto full = _classmap_.find(name);
    if (full != _classmap_.end()) {
        name = full->second;
        return;
    }
    const size_t first = name.find('.');
    const size_t second = first == std::string::npos ? std::string::npos : name.find('.', first + 1);
    if (second == std::string::npos) return;
    const auto pkg = _map_.find(name.substr(0, second + 1));
    if (pkg != _map_.end()) {
        name = pkg->second + name.substr(second + 1);
        return;
    }
    if (startsWith(name, "flash.")) name = "oskel." + name.substr(6);
}

void FlashToOskel::paceNameTo_flash(std::string& name, const char*) {
    static std::unordered_map<std::string, std::string> _classmap_;
    if (_classmap_.empty()) {
        for (const char* k : {"iquor.utils.Endian", "oskel.utils.Endian", "iquor.display.BitmapData",
                              "oskel.display.BitmapData", "iquor.events.TimerEvent", "iquor.geom.ColorTransform",
                              "iquor.events.MouseEvent"}) {
            const std::string key(k);
            _classmap_[key] = "flash" + key.substr(key.find('.'));
        }
        addMethods(_classmap_, {"oskel.utils.DIC", "oskel.utils.DICKEY", "iquor.utils.byteAt", "iquor.utils.byteSet",
                                "iquor.utils.bind", "iquor.utils.SortOn", "iquor.utils.typeAs", "iquormethod.DIC",
                                "iquormethod.DICKEY", "iquormethod.byteAt", "iquormethod.byteSet",
                                "iquormethod.bind", "iquormethod.SortOn", "iquormethod.typeAs",
                                "iquormethod.XMLLength", "oskel.method.DIC", "oskel.method.DICKEY",
                                "oskel.method.byteAt", "oskel.method.byteSet", "oskel.method.bind",
                                "oskel.method.SortOn", "oskel.method.typeAs"});
        add(_classmap_, "oskel.xml.", "oskel.xml.", {"XMLElement", "IXMLElement", "XMLAttribute", "XMLElementList"});
        add(_classmap_, "flash.xml.", "oskel.xml.", {"XMLElement", "IXMLElement", "XMLAttribute", "XMLElementList"});
        _classmap_["oskel.swf.utils.SWFTools"] = "oskel.swf.utils.SWFTools";
        _classmap_["flash.swf.utils.SWFTools"] = "oskel.swf.utils.SWFTools";
        _classmap_["iquor.css.Transform"] = "flash.geom.Transform";
        _classmap_["iquor.utils.Time"] = "flash.quor.utils.Timer";
        _classmap_["iquor.xml.XMLDocument"] = "oskel.quor.xml.XMLDocument";
        // The table's own results stay as they are on a later run.
        _classmap_["oskel.quor.xml.XMLDocument"] = "oskel.quor.xml.XMLDocument";
    }

    const auto full = _classmap_.find(name);
    if (full != _classmap_.end()) {
        name = full->second;
        return;
    }
    // The helpers of "oskel.method." exist only in Oskel, as the rule for
    // "iquormethod." below says; they stay on a later run.
    if (startsWith(name, "oskel.method.")) return;
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return;
    const std::string head = name.substr(0, dot);
    if (head == "iquormethod")
        name = "oskel.method." + name.substr(dot + 1);
    else if (head == "oskel" || head == "iquor")
        name = "flash." + name.substr(dot + 1);
}

// ---------------------------------------------------------------------------
// Link classes

namespace {

// One pass over a link class's source, copied to out: it finds the package
// head, the class body and the constructor's head, and adds the import and
// the initClass call there.
struct LinkScan {
    const std::string& text;
    const std::string& className;
    const std::string initCall;
    std::string out;
    std::string word;
    enum { CtorNone, CtorAfterFunction, CtorHead, CtorDone } ctor = CtorNone;
    bool gapBlank = false;  // only blanks since "function"
    bool packageHead = false;
    enum { ClassNone, ClassKeyword, ClassNamed, ClassBody } cls = ClassNone;
    size_t bodyPos = std::string::npos;
    bool importAdded = false;
    std::string problem;

    LinkScan(const std::string& text_, const std::string& className_)
        : text(text_), className(className_), initCall("SWFTools.initClass(" + className_ + ", this);\r\n") {
        out.reserve(text_.size() + 256);
    }

    // The word just ended by a separator (blank tells a blank or a comment).
    void examine(bool blank) {
        if (ctor == CtorDone || packageHead) return;
        if (ctor == CtorAfterFunction) {
            if (word.empty()) {
                gapBlank = gapBlank && blank;
                return;
            }
            ctor = gapBlank && word == className ? CtorHead : CtorNone;
            if (ctor == CtorHead) return;
        }
        if (word == "function") {
            ctor = CtorAfterFunction;
            gapBlank = blank;
        } else if (word == "package") {
            packageHead = true;
        } else if (word == "class") {
            if (cls != ClassBody) cls = ClassKeyword;
        } else if (cls == ClassKeyword && word == className) {
            cls = ClassNamed;
        }
    }

    // A "{" just copied, before text[i]: the class body begins, the package
    // body gets the import, or the constructor's body the call (after its
    // super call). False when the constructor does not end.
    bool atBrace(size_t& i) {
        if (cls == ClassNamed) {
            bodyPos = out.size();
            cls = ClassBody;
        } else if (packageHead) {
            packageHead = false;
            if (!importAdded) {
                out += "\r\n\timport oskel.swf.utils.SWFTools;\r\n";
                out += "\r\n\t/*[COMPILER OPTIONS:ForcedCompile]*/\r\n";
                importAdded = true;
            }
        } else if (ctor == CtorHead) {
            bool superCall = false;
            const size_t at = constructorPoint(text, i, superCall);
            if (at == std::string::npos) {
                problem = diagText<Diag::LinkConstructorOpen>(className);
                return false;
            }
            if (superCall) {
                out.append(text, i, at + 1 - i);
                out += ";\r\n\t\t" + initCall;
                i = at + 1;
            } else {
                out += "\r\n\t\t" + initCall;
            }
            ctor = CtorDone;
        }
        return true;
    }

    bool run() {
        size_t i = 0;
        if (startsWith(text, kBom)) {
            out += kBom;
            i = 3;
        }
        while (i < text.size()) {
            const char c = text[i];
            // Strings and comments are copied whole: they are never examined.
            if (c == '"' || c == '\'') {
                const size_t e = literalEnd(text, i);
                word.append(text, i, e - i);
                i = e;
                continue;
            }
            // Comments, regular expressions and XML text are copied whole too.
            if (c == '/' || c == '<') {
                const size_t e = codeLiteralEnd(text, i, word.empty() ? valueAfter(out) : wordTakesValue(word));
                if (e != i) {
                    out += word;
                    examine(true);
                    word.clear();
                    out.append(text, i, e - i);
                    i = e;
                    continue;
                }
            }
            if (!isLinkSeparator(c)) {
                word += c;
                ++i;
                continue;
            }
            out += word;
            out += c;
            examine(isBlank(c));
            word.clear();
            ++i;
            if (c == '{' && ctor != CtorDone && !atBrace(i)) return false;
        }
        out += word;
        return true;
    }
};

}  // namespace

bool FlashToOskel::_adjustLinkClass_(std::string& text, std::string className) {
    linkProblem.clear();
    if (text.find("import oskel.swf.utils.SWFTools;") != std::string::npos) return false;
    if (text.find("SWFTools.initClass(") != std::string::npos) return false;  // registered some other way
    if (className.empty()) {
        linkProblem = diagText<Diag::LinkNoClassName>();
        return false;
    }

    LinkScan scan(text, className);
    if (!scan.run()) {
        linkProblem = std::move(scan.problem);
        return false;
    }
    std::string& out = scan.out;
    if (scan.ctor != LinkScan::CtorDone) {
        if (scan.bodyPos == std::string::npos) {
            linkProblem = diagText<Diag::LinkClassNotFound>(className);
            return false;
        }
        out.insert(scan.bodyPos, "\r\n\t\tpublic function " + className + "(){\r\n\t\t\tsuper();\r\n\t\t\t" +
                                     scan.initCall + "\t\t}\r\n");
    }
    if (out == text) return false;
    // The last guard: a rewrite that breaks the class is never written.
    const ClassShape was = classShape(text, className), now = classShape(out, className);
    if (now.constructors > std::max(1, was.constructors) || now.braces != was.braces) {
        linkProblem = now.constructors > 1 ? "the rewrite would give " + className + " a second constructor"
                                           : "the rewrite would leave the braces of " + className + " unbalanced";
        return false;
    }
    text = out;
    return true;
}

// ---------------------------------------------------------------------------
// Starter classes

const char* FlashToOskel::StarterGameClass() {
    return "package\r\n"
           "{\r\n"
           "\tpublic class QuorGame extends Oskel\r\n"
           "\t{\r\n"
           "\t\tpublic function QuorGame(sprite:*)\r\n"
           "\t\t{\r\n"
           "\t\t\tsuper(sprite);\r\n"
           "\t\t}\r\n"
           "\t\t\r\n"
           "\t\toverride public function onInit():void\r\n"
           "\t\t{\r\n"
           "\t\t\tsuper.onInit();\r\n"
           "\t\t\tstage.bgcolor = '#FFFFFF'; // background colour\r\n"
           "\t\t\tstage.isEaqual = true; // keep the aspect ratio when scaling\r\n"
           "\t\t\tstage.setSize(800,480); // design size\r\n"
           "\t\t\tstage.setOrientationEx(1); // screen orientation\r\n"
           "\t\t\tstage.showInfo = true; // show the run-time info\r\n"
           "\t\t}\r\n"
           "\t\t\r\n"
           "\t\toverride public function onStart():void\r\n"
           "\t\t{\r\n"
           "\t\t\t// the game starts here\r\n"
           "\t\t\tsuper.onStart();\r\n"
           "\t\t\t//stage.addChild(new Main()); // the former entry class\r\n"
           "\t\t}\r\n"
           "\t}\r\n"
           "}";
}

const char* FlashToOskel::StarterMainClass() {
    return "package\r\n"
           "{\r\n"
           "\timport flash.display.Sprite;\r\n"
           "\timport flash.events.Event;\r\n"
           "\t\r\n"
           "\t//[SWF(width='800',height='480',frameRate='60',backgroundColor='#83e8ff')]\r\n"
           "\tpublic class QuorMain extends Sprite\r\n"
           "\t{\r\n"
           "\t\tpublic function QuorMain()\r\n"
           "\t\t{\r\n"
           "\t\t\tsuper();\r\n"
           "\t\t\tif (stage)\r\n"
           "\t\t\t\tinit();\r\n"
           "\t\t\telse\r\n"
           "\t\t\t\taddEventListener(Event.ADDED_TO_STAGE, init);\r\n"
           "\t\t}\r\n"
           "\t\t\r\n"
           "\t\tpublic function init(event:Event = null):void\r\n"
           "\t\t{\r\n"
           "\t\t\tremoveEventListener(Event.ADDED_TO_STAGE, init);\r\n"
           "\t\t\tnew QuorGame(this);\r\n"
           "\t\t}\r\n"
           "\t}\r\n"
           "}";
}

void FlashToOskel::writeStarterClasses(const std::string& folder) {
    const std::pair<const char*, const char*> starters[] = {{"QuorGame.as", StarterGameClass()},
                                                           {"QuorMain.as", StarterMainClass()}};
    for (const auto& s : starters) {
        const std::string path = folder + s.first;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) {
            // Only a regular empty file is filled; a link is never written through.
            if (!S_ISREG(st.st_mode) || st.st_size != 0) continue;
        } else if (errno != ENOENT) {
            continue;
        }
        if (xfilemethod::replaceFile(path, s.second, true))
            report<Diag::StarterWritten>(path.c_str(), 0);
        else
            report<Diag::StarterNotWritten>(path.c_str(), 0);
    }
}
