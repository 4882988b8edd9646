/*
 * Turns a build request, "project;key=value;...", into the global settings that the rest of the
 * build reads. CompilerOptions::read splits the request, applies the options, settles the library
 * folders and then hands over to the project reader. runBuild calls readCompilerOptions
 * afterwards, so directives in the document class file override what the request chose. Compiler
 * arguments go through _addDefines, which collects conditional constants and the default stage
 * size. Besides the members, several process-wide flags are written here, so two requests cannot
 * be read independently of each other without a reset between them.
 */
#include "CompilerOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DriverServices.h"
#include "OneScriptFile.h"
#include "diagnostics.h"
#include "parallel.h"
#include "quickcache.h"
#include "xfilemethod.h"
#include "xstringmethod.h"

// Must stay above kDriverConnected: globals of one source file are initialised in order of
// definition, and connectDriver is handed this object.
CompilerOptions _ompilerOptions_;
// The translator reads these settings and calls the driver's services.
static const bool kDriverConnected = (connectDriver(_ompilerOptions_, driverSide()), true);
std::string projectFileNBame;

CompilerOptions::CompilerOptions() { defines.max_load_factor(1.0f); }

namespace {

// The option string from its first ';' on. Keys are plain, case-sensitive
// substring matches; a value runs to the next ';'.
class OptionString {
public:
    explicit OptionString(const std::string& text) : text_(text) {}
    bool has(const char* key) const { return text_.find(key) != std::string::npos; }
    // The first occurrence wins, and out keeps its old content when the key is absent, so callers
    // test the result before using it. With ";out=bin/a.js;threads=4", the key ";out=" gives
    // "bin/a.js".
    bool value(const char* key, std::string& out) const {
        size_t p = text_.find(key);
        if (p == std::string::npos) return false;
        p += strlen(key);
        size_t end = text_.find(';', p);
        out = text_.substr(p, end == std::string::npos ? std::string::npos : end - p);
        return true;
    }

private:
    // A reference, not a copy: the string must outlive this object, as the local options does in
    // read.
    const std::string& text_;
};

using xfilemethod::isAbsolutePath;

// A library folder: an absolute one is kept, a relative one goes behind the
// installation folder; normalised, with a trailing '/'.
std::string libraryFolder(std::string folder, const std::string& base) {
    if (folder.size() < 2 || !isAbsolutePath(folder)) {
        // One leading backslash is dropped, so "\libs" is joined to the base as "libs".
        if (!folder.empty() && folder[0] == '\\') folder.erase(0, 1);
        folder = base + folder;
    }
    std::string r = xfilemethod::getFile_Path(folder.c_str(), false);
    // translateClassPaths takes a class path ending in '/' as a folder and any other as a single
    // file, so the slash decides how the entry is handled.
    if (r.empty() || r.back() != '/') r += '/';
    return r;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The definition that starts at i, just after a "-define=" or "-define+="
// key: it ends at a blank (blanks around its ',' belong to it), or before an
// '&' that is not its first character; blanks are dropped except inside
// quotes. i is left behind the definition.
std::string definitionAt(const std::string& entry, size_t& i) {
    // Example: for "A , 1 -define=B,2" the blanks around the comma are skipped, the one after 1
    // ends the definition, and the result is "A,1" with i on that blank. An unclosed quote runs to
    // the end of the entry.
    std::string def;
    char quote = 0;
    for (; i < entry.size(); ++i) {
        const char c = entry[i];
        if (quote) {
            def += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (isBlank(c)) {
            // Looks past the whole run of blanks, because a comma behind it means the definition
            // goes on.
            size_t next = i;
            while (next < entry.size() && isBlank(entry[next])) ++next;
            const bool nearComma = (!def.empty() && def.back() == ',') || (next < entry.size() && entry[next] == ',');
            if (def.empty() || nearComma) continue;
            break;
        } else if (c == '&' && !def.empty()) {
            break;
        }
        def += c;
    }
    return def;
}

// Pieces of a definition at ',' outside quotes.
std::vector<std::string> splitDefinition(const std::string& def) {
    // Starts with one piece, so an empty definition gives one empty piece. "A,'x,y'" gives A and
    // 'x,y', with the quotes kept.
    std::vector<std::string> pieces(1);
    char quote = 0;
    for (char c : def) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ',') {
            pieces.emplace_back();
            continue;
        }
        pieces.back() += c;
    }
    return pieces;
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The thread count from VELLOX_THREADS, when it is set; a bad value is
// reported and left unused.
void threadsFromVariable(const std::string& project) {
    const char* threadsVariable = std::getenv("VELLOX_THREADS");
    // A variable set to an empty string counts as not set.
    if (!threadsVariable || !*threadsVariable) return;
    unsigned n = 0;
    if (parallel::parseThreads(threadsVariable, n))
        parallel::setThreads(n);
    else
        report<Diag::BadThreadVariable>(project.c_str(), 0, threadsVariable);
}

}  // namespace

void CompilerOptions::read(const char* request, const char* oskelLibraryFolder) {
    if (!request) request = "";
    const char* semi = strchr(request, ';');
    std::string options;
    // A request that begins with ';' has no project part; it is taken whole as the project name
    // and no options are read.
    const bool hasOptions = semi && semi != request;
    if (hasOptions) {
        projectFileNBame.assign(request, semi - request);
        // The leading ';' is kept because the keys include it; without it the first option would
        // not match.
        options = semi;
    } else {
        projectFileNBame = request;
    }
    const OptionString opt(options);

    std::string libName = "libs";
    bool outAllLib = false;
    bool threadsGiven = false;
    if (hasOptions) {
        std::string v;
        if (opt.has(";onlyquorplayer=true")) {
            // Turned on here but not off, since _tmain1 may have set it before calling read.
            onlyPlayer = true;
            __MYPRINTF__("Only run in Quor.Player;\r\n");
        }
        // An empty library name keeps the default.
        if (opt.value(";oskellib=", v) && !v.empty()) libName = v;
        if (opt.has(";enableDic=false")) enableDic = false;
        if (opt.has(";outalllib=true")) outAllLib = true;
        // A key written with a closing ';' matches only when another ';' follows the value.
        if (opt.has(";closures=false;")) closures = false;
        if (opt.has(";ts=true;")) __ISTOTS = true;
        if (opt.value(";starthtml=", v)) startHtml = v;
        if (opt.value(";subpath=", v)) subPath = v + "/";
        if (opt.value(";WXApp=", v)) wxApp = v;
        if (opt.value(";PostBuildCommand=", v)) {
            postBuildCommand = v;
            printf("\r\nPost build command:%s\r\n", postBuildCommand.c_str());
        }
        if (opt.value(";out=", v)) outFile = v;
        if (opt.has(";ShowFileIndex=true")) showFileIndex = true;
        // A bad count in the option goes to tindle_fatal_error, while a bad VELLOX_THREADS is just
        // reported.
        if (opt.value(";threads=", v)) {
            threadsGiven = true;
            unsigned n = 0;
            if (!parallel::parseThreads(v, n)) {
                report<Diag::BadThreadCount>(projectFileNBame.c_str(), 0, v);
                tindle_fatal_error(1);
            }
            parallel::setThreads(n);
        }
        // Relies on ";ts=true;" having been handled above: TypeScript output switches quick
        // compile off here.
        if (opt.has(";quickcompiletest=true") && !__ISTOTS) quickCompile = 2;
        useMsgBox = opt.has(";msgbox=true");
        useOskel = !opt.has(";oskel=false");
        if (!useOskel) ReservedComment = true;
        printf("Quick Compile: %s\n", quickCompile ? "true" : "false");
    }

    // The option wins over the variable.
    if (!threadsGiven) threadsFromVariable(projectFileNBame);

    // Has to follow the options, which may turn quickCompile on.
    if (quickCompile) PreScriptFile::readCache(PreScriptFile::cacheFileName());

    __MYPRINTF__("Project file: %s.\n", projectFileNBame.c_str());

    const std::string base = xfilemethod::getBinPath();
    // An empty library folder argument counts as none.
    const bool hasLibraryArg = oskelLibraryFolder && *oskelLibraryFolder;
    // The folder argument wins over ";oskellib=". With neither, "libs/oskel/src/" behind the
    // installation folder is used.
    const std::string oskelFolder =
        libraryFolder(hasLibraryArg ? std::string(oskelLibraryFolder) : libName + "/oskel/src/", base);
    const std::string ulmetFolder = libraryFolder("libs/ulmet/src/", base);
    const std::string quorMiniFolder = libraryFolder("libs/quormini/src/", base);

    if (useOskel) {
        classPaths.push_back(oskelFolder);
        autoBind = true;
    } else {
        // In release mode gatherFileScripts skips files whose visitMark is -1; ";outalllib=true"
        // keeps them. A directive in the document class may still change the mode.
        __ISRELEASE__ = !outAllLib;
        enableDic = false;
        // Method closures keep their instance here too (Quor.bind).
        autoBind = true;
    }

    // Remembers that quor.js is already registered, so the module.def step below does not add it
    // again.
    bool engineModule = false;
    if (hasOptions) {
        outEngineLib = opt.has(";outquor=true");
        if (outEngineLib && useOskel) {
            OneScriptFile::AddJsModule(oskelFolder.c_str(), "quor.js", true, false, 0);
            engineModule = true;
        }
    }

    language = "JS";

    // module.def lies in the project folder, the same folder the project
    // readers use (a relative project path is taken from the installation
    // folder there too).
    const std::string project = projectFile(projectFileNBame.c_str());
    // "/work/game/app.json" gives "/work/game/". Without a slash, npos + 1 wraps to 0 and the
    // folder is empty.
    const std::string projectFolder = project.substr(0, project.rfind('/') + 1);
    // LoadModuleDef stands first so that it runs even when engineModule is true and
    // short-circuiting skips the rest.
    if (LoadModuleDef(projectFolder.c_str()) && !engineModule)
        OneScriptFile::AddJsModule(oskelFolder.c_str(), "quor.js", true, false, 1);

    readProject(projectFileNBame.c_str(), oskelFolder, ulmetFolder, quorMiniFolder);
}

void CompilerOptions::readCompilerOptions() {
    std::string text;
    // Needs mainClassFile to be set already; an empty name or unreadable file leaves the settings
    // as they are.
    if (mainClassFile.empty() || !xfilemethod::readtxtfile(mainClassFile.c_str(), text)) return;
    const char* t = text.c_str();

    static const char kWxApp[] = "*[COMPILER WXAPP:";
    const char* w = xstringmthod::strstr(t, kWxApp);
    if (w && w > t) {
        const char* v = w + strlen(kWxApp);
        const char* end = strchr(v, ']');
        // Replaces a value given by ";WXApp="; an empty directive does not.
        if (end && end > v) wxApp.assign(v, end - v);
    }

    static const char kOptions[] = "*[COMPILER OPTIONS:";
    const char* o = xstringmthod::strstr(t, kOptions);
    if (!o) return;
    const char* v = o + strlen(kOptions);
    const char* end = strchr(v, ']');
    if (!end) return;
    const std::string value(v, end - v);
    // Found anywhere in the value, whereas the mode below must come first: "debug,showdebug" sets
    // both flags, "showdebug" alone leaves the mode unchanged.
    if (value.find("showdebug") != std::string::npos) __SHOWDEBUG__ = true;
    if (value.compare(0, 5, "debug") == 0) {
        __ISDEBUG__ = true;
        __ISRELEASE__ = false;
    } else if (value.compare(0, 6, "normal") == 0) {
        __ISDEBUG__ = false;
        __ISRELEASE__ = false;
    } else if (value.compare(0, 7, "release") == 0) {
        __ISRELEASE__ = true;
        __ISDEBUG__ = false;
    }
}

namespace {

// Line breaks inside a project attribute are written as entities.
void decodeLineBreaks(std::string& text) {
    if (text.find("&#") == std::string::npos) return;
    for (const char* entity : {"&#xA;", "&#xa;", "&#xD;", "&#xd;", "&#10;", "&#13;"})
        text = xstringmthod::replaceString(text.c_str(), entity, "\n");
}

}  // namespace

// A line "NAME,1" becomes "-define=NAME,1;", so both sources of constants share the parsing in
// _addDefines.
void CompilerOptions::addCompilerConstants(std::string constants) {
    decodeLineBreaks(constants);
    std::vector<std::string> lines;
    xstringmthod::splitstr(constants.c_str(), "\r\n", lines);
    std::string arguments;
    for (const std::string& line : lines)
        if (line.find_first_not_of(" \t") != std::string::npos) arguments += "-define=" + line + ";";
    _addDefines(arguments);
}

void CompilerOptions::_addDefines(std::string arguments) {
    // A project attribute writes the quotes of a string value as entities.
    if (arguments.find("&quot;") != std::string::npos)
        arguments = xstringmthod::replaceString(arguments.c_str(), "&quot;", "\"");
    if (arguments.find("&apos;") != std::string::npos)
        arguments = xstringmthod::replaceString(arguments.c_str(), "&apos;", "'");
    if (arguments.empty()) return;
    decodeLineBreaks(arguments);
    std::vector<std::string> entries;
    xstringmthod::splitstr(arguments.c_str(), ";\r\n", entries);
    for (const std::string& entry : entries) {
        // Every "-define=" or "-define+=" of the entry.
        size_t pos = 0;
        for (;;) {
            const size_t a = entry.find("-define=", pos);
            const size_t b = entry.find("-define+=", pos);
            // npos is the largest size_t, so the smaller value is the nearer key, and npos remains
            // only when neither is found.
            const size_t k = a < b ? a : b;
            if (k == std::string::npos) break;
            size_t i = k + (k == a ? 8 : 9);
            const std::vector<std::string> pieces = splitDefinition(definitionAt(entry, i));
            // Only a name with exactly one value is stored; a repeated name takes the later value,
            // and "A," stores an empty one.
            if (pieces.size() == 2 && !pieces[0].empty()) defines[pieces[0]] = pieces[1];
            // Continuing behind the definition keeps a "-define=" inside a quoted value from being
            // read as a key.
            pos = i;
        }

        const size_t d = entry.find("-default-size");
        if (d == std::string::npos) continue;
        std::vector<std::string> pieces;
        xstringmthod::splitstr(entry.c_str() + d + strlen("-default-size"), " \t,=", pieces);
        for (const std::string& piece : pieces) {
            if (piece.empty()) continue;
            // "-1" marks a size not yet set. " 800 600" fills width, then height; once height is
            // set, later sizes are ignored.
            if (!isNumber(piece) || height != "-1") break;
            if (width == "-1")
                width = piece;
            else
                height = piece;
        }
    }
}

// A plain byte prefix: "/a/lib" also excludes "/a/library/x.as", and an empty entry excludes every
// path. runBuild can add entries after translation, so a file may be parsed and still be left out
// of the output.
bool CompilerOptions::excludeThisFile(const char* path) {
    if (!path) return false;
    for (const std::string& prefix : excludePaths)
        if (strncmp(path, prefix.c_str(), prefix.size()) == 0) return true;
    return false;
}
