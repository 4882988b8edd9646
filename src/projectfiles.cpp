// Project files: the minimal XML reader, the class-path rules and the
// FlashDevelop, JSON and Flash Builder project readers.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "checkEnv.h"
#include "diagnostics.h"
#include "xfilemethod.h"
#include "xstringmethod.h"

namespace {

using xfilemethod::isAbsolutePath;

// The result keeps its final slash, so callers append names directly: "/work/game.json" gives
// "/work/". Without a slash rfind returns npos, npos + 1 wraps to 0, and the folder is empty.
std::string folderOf(const std::string& file) { return file.substr(0, file.rfind('/') + 1); }

// Uses the same wrap to 0, so a path without a slash is returned whole.
std::string nameOf(const std::string& file) { return file.substr(file.rfind('/') + 1); }

// name less its last n characters.
std::string dropTail(const std::string& name, size_t n) { return name.substr(0, name.size() > n ? name.size() - n : 0); }

// Follows symbolic links and accepts regular files only; a folder with a matching name is refused
// just like a missing path.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The document class file of a project: relative to the project folder.
std::string documentClassPath(const std::string& projectFolder, const std::string& value) {
    // No separator is added, so projectFolder has to end with a slash, as the result of folderOf
    // does.
    return isAbsolutePath(value) ? value : projectFolder + value;
}

[[noreturn]] void fdProjectFailed(const std::string& file) {
    if (MsgBox) {
        const std::string text = diagText<Diag::FdProjectUnreadableBox>(file);
        MsgBox(text.c_str(), "Quor Compiler");
    }
    report<Diag::FdProjectUnreadable>(file.c_str(), 0);
    tindle_fatal_error(1);
}

[[noreturn]] void jsonProjectFailed(const std::string& file) {
    report<Diag::JsonProjectUnreadable>(file.c_str(), 0);
    tindle_fatal_error(1);
}

// One attribute value inside [from, to) of text.
struct Attribute {
    // found alone means a complete value, which may be empty. found together with stop means that
    // the name was there but its value had no proper end, and value is then empty.
    bool found = false;
    bool stop = false;  // the element ended inside the value
    std::string value;
};

// Reads the text between the first quote after the name and the next quote of the same kind. In
// <class path="src" /> the attribute "path" gives "src".
Attribute attributeIn(const std::string& text, size_t from, size_t to, const char* attribute) {
    Attribute r;
    const std::string key = std::string(attribute) + "=";
    const size_t a = text.find(key, from);
    // The search itself runs on to the end of the text, so a hit in a later element has to be
    // rejected here; the whole name and its equals sign must lie before to.
    if (a == std::string::npos || a + key.size() > to) return r;
    r.found = true;
    size_t q = a + key.size();
    while (q < to && text[q] != '\'' && text[q] != '"') ++q;
    if (q >= to) {
        r.stop = true;
        return r;
    }
    const char quote = text[q];
    for (size_t i = q + 1; i < to; ++i) {
        const char c = text[i];
        if (c == quote) return r;
        // The closing quote was handled above, so this drops only quotes of the other kind: "it's"
        // is read as its.
        if (c != '\'' && c != '"') r.value += c;
    }
    // No closing quote came before the end of the element. What was gathered is discarded so that
    // a caller cannot take half a value for a whole one.
    r.value.clear();
    r.stop = true;
    return r;
}

// A json11-like view: missing keys and wrong kinds read as empty.
const nlohmann::json* member(const nlohmann::json& j, const char* key) {
    // The result points into j and is valid only as long as j lives and is not changed. Null
    // stands for both a missing key and a value that is not an object.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::vector<std::string> stringItems(const nlohmann::json* j) {
    std::vector<std::string> out;
    if (!j || !j->is_array()) return out;
    // An item that is not a string becomes an empty one instead of being left out, so the later
    // items keep their index. addClassPath receives that index as position and ignores the empty
    // entries.
    for (const auto& item : *j) out.push_back(item.is_string() ? item.get<std::string>() : std::string());
    return out;
}

}  // namespace

// Works in two modes. Without a subtag it reads the attribute from the opening tag itself. With
// one it scans the self-closing children up to the end tag and returns the first match, or, when
// values is given, appends every match there and returns an empty string. An empty result can
// therefore mean absent, empty or collected.
std::string readFromeXML(std::string& text, const char* tag, const char* subtag, const char* attribute,
                         std::vector<std::string>* values) {
    if (!tag || !attribute) return std::string();
    const std::string t(tag);
    // The character after the name is part of the search, which keeps compilerSourcePath from
    // matching compilerSourcePathEntry. A bare tag anywhere in the text is preferred to one with
    // attributes.
    size_t s = text.find("<" + t + ">");
    if (s == std::string::npos) s = text.find("<" + t + " ");
    if (s == std::string::npos) return std::string();

    if (!subtag) {
        const size_t close = text.find('>', s);
        const size_t end = close == std::string::npos ? text.size() : close + 1;
        Attribute r = attributeIn(text, s, end, attribute);
        return r.found && !r.stop ? r.value : std::string();
    }

    // The end tag limits the scan. If it is missing the loop below does not run, and no child is
    // read from the rest of the file.
    const size_t e = text.find("</" + t + ">", s);
    const std::string open = std::string("<") + subtag + " ";
    // Skips the bracket, the name and the one character after it: for "classpaths" that is 12
    // characters.
    size_t pos = s + t.size() + 2;
    while (e != std::string::npos) {
        const size_t p = text.find(open, pos);
        if (p == std::string::npos || p >= e) break;
        const size_t close = text.find("/>", p);
        const size_t end = close == std::string::npos ? text.size() : close + 2;
        Attribute r = attributeIn(text, p, end, attribute);
        // An unfinished value ends the scan, but the values collected so far remain in the list.
        if (r.stop) break;
        // A child without the attribute is passed over. This lets width and height stand in
        // separate movie elements and still be found by two calls.
        if (r.found) {
            if (!values) return r.value;
            values->push_back(r.value);
        }
        if (close == std::string::npos) break;
        pos = end;
    }
    return std::string();
}

// A relative path is taken from the folder of the program and not from the current directory. The
// readers call this again on the path they are given and so arrive at the same file that
// readProject checked.
std::string CompilerOptions::projectFile(const char* projectPath) {
    std::string p = projectPath ? projectPath : "";
    if (!isAbsolutePath(p)) p = xfilemethod::getFile_Path(xfilemethod::getBinPath().c_str(), false) + "/" + p;
    return xfilemethod::getFile_Path(p.c_str(), false);
}

void CompilerOptions::readProject(const char* projectPath, const std::string& oskelFolder,
                                  const std::string& ulmetFolder, const std::string& quorMiniFolder) {
    const std::string path = projectPath ? projectPath : "";
    const bool fd = path.find(".as3proj") != std::string::npos;
    const bool fb = !fd && path.find(".actionScriptProperties") != std::string::npos;
    const bool json = !fd && !fb && (path.find(".json") != std::string::npos || path.find(".JSON") != std::string::npos);

    const std::string file = projectFile(path.c_str());
    if (!isRegularFile(file)) {
        if (fd) fdProjectFailed(file);
        if (json) jsonProjectFailed(file);
        report<Diag::ProjectNotFound>(file.c_str(), 0);
        tindle_fatal_error(1);
    }
    if (fd) {
        isFDProject = true;
        readFDFile(path.c_str(), oskelFolder, ulmetFolder, quorMiniFolder);
    } else if (fb) {
        readFBFile(path.c_str(), oskelFolder, ulmetFolder, quorMiniFolder);
    } else if (json) {
        readJSONFile(path.c_str(), oskelFolder, ulmetFolder, quorMiniFolder);
    }
    // A file of no known kind is not read: the build runs with the library
    // folder alone.
}

// The folder arguments must end with a slash, because the sub-folders are appended directly.
// onlyPlayer excludes three more display folders of the library.
void CompilerOptions::addLibraryExcludes(const std::string& oskelFolder, const std::string& ulmetFolder) {
    std::vector<std::string> add = {oskelFolder + "oskel/quor/driver/flash/", ulmetFolder + "ulmet/driver/flash/"};
    if (onlyPlayer) {
        add.push_back(oskelFolder + "oskel/quor/display/unit/");
        add.push_back(oskelFolder + "oskel/display/plug/");
        add.push_back(oskelFolder + "oskel/display/unit/");
    }
    for (const std::string& p : add) excludePaths.push_back(xfilemethod::getFile_Path(p.c_str(), false));
}

// outputName then holds a full path, whereas the default names set by the readers are bare file
// names without a folder.
void CompilerOptions::outFileAsOutputName(const std::string& projectFolder) {
    outputName = isAbsolutePath(outFile) ? outFile : projectFolder + "/" + outFile;
}

// The readers call this as their last step, so that entries added while reading get the same form.
// The library entries pass through twice, which requires getFile_Path to leave its own result
// unchanged.
void CompilerOptions::normaliseExcludes() {
    for (std::string& p : excludePaths) p = xfilemethod::getFile_Path(p.c_str(), false);
}

void CompilerOptions::addClassPath(std::string value, const std::string& projectFolder, int position,
                                   ProjectKind kind) {
    if (value.size() < 2) return;
    if (!isAbsolutePath(value)) value = projectFolder + value;
    value = xfilemethod::getFile_Path(value.c_str(), false);
    if (value.empty() || value.back() != '/') value += '/';
    if (value == oskelSourceDir) return;
    classPaths.push_back(value);

    const bool inDefaultModule = OneScriptFile::getOneScriptFile(value.c_str()) == &MainOneScriptFile;
    if (value.find(projectFolder) != std::string::npos) {
        if (outEngineLib && !useOskel && value.find("/libs/quor/src/") != std::string::npos && inDefaultModule)
            OneScriptFile::AddTindleModule(value.c_str());
        return;
    }

    // A class path outside the project declares its module in module.txt.
    std::string text;
    if (xfilemethod::readtxtfile((value + "module.txt").c_str(), text)) {
        const size_t first = text.find('"');
        const size_t last = text.rfind('"');
        std::string name = xstringmthod::trimmed(
            first != last ? std::string_view(text).substr(first + 1, last - first - 1) : std::string_view(text));
        if (!name.empty() && name.find(".js") == std::string::npos) name += ".js";
        // An empty name lets the module name itself after its folder.
        OneScriptFile::AddJsModule(value.c_str(), name.empty() ? nullptr : name.c_str(), false, false,
                                   kind == FD_PROJECT ? -1 : position + 100);
    } else if (outEngineLib) {
        if (!useOskel && inDefaultModule)
            OneScriptFile::AddTindleModule(value.c_str());
        else if (kind != FB_PROJECT)
            report<Diag::ModuleFlagBroken>(value.c_str(), 0, inDefaultModule ? "true" : "false");
    }
}

void CompilerOptions::readFDFile(const char* projectPath, std::string oskelFolder, std::string ulmetFolder,
                                 std::string) {
    // Set before any class path is added, because addClassPath compares each path with it.
    oskelSourceDir = oskelFolder;
    const std::string file = projectFile(projectPath);
    const std::string folder = folderOf(file);

    if (!outFile.empty())
        outFileAsOutputName(folder);
    else
        outputName = dropTail(nameOf(file), 8);  // ".as3proj"
    // subPath is appended as it is and has to bring its own final slash if it names a folder.
    outputDir = folder + "bin/" + subPath;
    // Removes the final slash: "/work/game/" becomes "/work/game".
    projectDir = dropTail(xfilemethod::getFile_Path(folder.c_str(), false), 1);
    addLibraryExcludes(oskelFolder, ulmetFolder);

    std::string text;
    if (!xfilemethod::readtxtfile(file.c_str(), text)) fdProjectFailed(file);

    mainClassFile = documentClassPath(folder, readFromeXML(text, "compileTargets", "compile", "path", nullptr));
    std::string mainText;
    loadMainClass(mainClassFile, mainText);

    std::vector<std::string> paths;
    // The paths arrive in the vector; the returned string is empty in this mode and is ignored.
    readFromeXML(text, "classpaths", "class", "path", &paths);
    for (size_t i = 0; i < paths.size(); ++i) addClassPath(paths[i], folder, static_cast<int>(i), FD_PROJECT);

    // The extra arguments come last on FlashDevelop's command line: they win.
    addCompilerConstants(readFromeXML(text, "build", "option", "compilerConstants", nullptr));
    _addDefines(readFromeXML(text, "build", "option", "additional", nullptr));

    // An absent or empty attribute leaves the present width in place, and the same holds for the
    // height below.
    const std::string w = readFromeXML(text, "output", "movie", "width", nullptr);
    if (!w.empty()) width = w;
    const std::string h = readFromeXML(text, "output", "movie", "height", nullptr);
    if (!h.empty()) height = h;

    normaliseExcludes();
}

void CompilerOptions::readJSONFile(const char* projectPath, std::string oskelFolder, std::string ulmetFolder,
                                   std::string) {
    oskelSourceDir = oskelFolder;
    const std::string file = projectFile(projectPath);
    const std::string folder = folderOf(file);

    outputName = dropTail(nameOf(file), 5);  // ".json"
    outputDir = folder + "bin/" + subPath;
    projectDir = dropTail(xfilemethod::getFile_Path(folder.c_str(), false), 1);
    addLibraryExcludes(oskelFolder, ulmetFolder);

    std::string text;
    if (!xfilemethod::readtxtfile(file.c_str(), text)) jsonProjectFailed(file);
    nlohmann::json project;
    try {
        project = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        report<Diag::JsonProjectBroken>(file.c_str(), 0, e.what());
        tindle_fatal_error(1);
    }

    const std::vector<std::string> files = stringItems(member(project, "files"));
    if (files.empty()) {
        report<Diag::JsonNoMainClass>("error", 0);
        tindle_fatal_error(1);
    }
    mainClassFile = documentClassPath(folder, files[0]);
    if (!outFile.empty()) outFileAsOutputName(folder);
    std::string mainText;
    loadMainClass(mainClassFile, mainText);

    const nlohmann::json* compiler = member(project, "compilerOptions");
    const std::vector<std::string> paths = stringItems(compiler ? member(*compiler, "source-path") : nullptr);
    for (size_t i = 0; i < paths.size(); ++i) addClassPath(paths[i], folder, static_cast<int>(i), JSON_PROJECT);

    // Compile-time constants as asconfig.json writes them:
    // "define": [{"name": "CONFIG::debug", "value": true}, ...].
    const nlohmann::json* defineList = compiler ? member(*compiler, "define") : nullptr;
    if (defineList && defineList->is_array()) {
        for (const auto& d : *defineList) {
            const nlohmann::json* name = member(d, "name");
            const nlohmann::json* value = member(d, "value");
            if (!name || !name->is_string() || name->get<std::string>().empty() || !value) continue;
            if (value->is_string())
                defines[name->get<std::string>()] = value->get<std::string>();
            else if (value->is_boolean() || value->is_number())
                defines[name->get<std::string>()] = value->dump();
        }
    }

    normaliseExcludes();
}

// Empty means not found yet. Once set, the folder is kept and reused for every later lookup in the
// same run.
std::string DOCUMENTSPATH;

// Picks the Flash Builder release from the version attribute of the project and takes the first
// workspace listed for it. After a failed lookup the variable is still empty, so the next call
// tries again.
void readDOCUMENTSPATH(std::string& projectText) {
    if (!DOCUMENTSPATH.empty()) return;
    const std::string version = readFromeXML(projectText, "actionScriptProperties", nullptr, "version", nullptr);
    std::vector<std::string> workspaces;
    // A release without a workspace list leaves the folder as it is.
    auto takeFirst = [&](int release) {
        if (ReadFbSetup(release, workspaces) && !workspaces.empty()) DOCUMENTSPATH = workspaces[0];
    };
    if (version == "10") {
        takeFirst(10);
        // Version "10" is tried with release 10 first and with 11 if that folder does not exist.
        // If 11 has no workspace either, the result of 10 stays.
        if (!xfilemethod::pathExist(DOCUMENTSPATH.c_str())) takeFirst(11);
    } else {
        // Every other version, and a missing one, is looked up as release 12.
        takeFirst(12);
    }
}

namespace {

[[noreturn]] void fbProjectFailed(const std::string& file, const char* why) {
    report<Diag::FbProjectBroken>(file.c_str(), 0, why);
    tindle_fatal_error(1);
}

// The workspace folder followed by rest. Without the workspace the class
// path would be the machine's root folder (or a folder below it): the build
// fails before any folder is walked.
std::string inWorkspace(std::string& projectText, const std::string& rest, const std::string& file,
                        const std::string& value) {
    readDOCUMENTSPATH(projectText);
    if (DOCUMENTSPATH.empty()) {
        const std::string why = diagText<Diag::FbNoWorkspaceClassPath>(value);
        fbProjectFailed(file, why.c_str());
    }
    return DOCUMENTSPATH + rest;
}

}  // namespace

void CompilerOptions::readFBFile(const char* projectPath, std::string oskelFolder, std::string, std::string) {
    static const std::string _DOCUMENTS_ = "${DOCUMENTS}";
    oskelSourceDir = oskelFolder;
    const std::string file = projectFile(projectPath);
    const std::string folder = folderOf(file);
    projectDir = dropTail(xfilemethod::getFile_Path(folder.c_str(), false), 1);

    std::vector<std::string> excludes = {oskelFolder + "oskel/quor/driver/flash/"};
    if (onlyPlayer) {
        excludes.push_back(oskelFolder + "oskel/quor/display/unit/");
        excludes.push_back(oskelFolder + "oskel/display/plug/");
        excludes.push_back(oskelFolder + "oskel/display/unit/");
    }
    for (const std::string& p : excludes) excludePaths.push_back(xfilemethod::getFile_Path(p.c_str(), false));

    std::string text;
    if (!xfilemethod::readtxtfile(file.c_str(), text)) fbProjectFailed(file, diagText<Diag::FbProjectEmpty>());
    if (text.find("<actionScriptProperties>") == std::string::npos &&
        text.find("<actionScriptProperties ") == std::string::npos)
        fbProjectFailed(file, diagText<Diag::FbNoProperties>());
    auto compiler = [&](const char* attribute) {
        return readFromeXML(text, "actionScriptProperties", "compiler", attribute, nullptr);
    };

    // Output folder: a location (possibly in the workspace), else a path.
    std::string location = compiler("outputFolderLocation");
    if (location.size() < 2) {
        std::string path = compiler("outputFolderPath");
        if (!isAbsolutePath(path)) path = folder + path + "/" + subPath;
        outputDir = xfilemethod::getFile_Path(path.c_str(), false);
    } else {
        if (location.compare(0, 10, "DOCUMENTS/") == 0) {
            // Without the workspace the output would go below the root folder.
            readDOCUMENTSPATH(text);
            if (DOCUMENTSPATH.empty()) {
                const std::string why = diagText<Diag::FbNoWorkspaceOutput>(location);
                fbProjectFailed(file, why.c_str());
            }
            location = DOCUMENTSPATH + "/" + location.substr(10);
        }
        if (!isAbsolutePath(location)) location = folder + location;
        outputDir = xfilemethod::getFile_Path((location + "/" + subPath).c_str(), false);
    }
    // Output files are named by appending to the folder.
    if (outputDir.empty() || outputDir.back() != '/') outputDir += '/';

    std::string source = compiler("sourceFolderPath");
    if (!isAbsolutePath(source)) source = folder + "/" + source;
    source = xfilemethod::getFile_Path(source.c_str(), false);
    classPaths.push_back(source);

    mainClassFile =
        source + "/" + readFromeXML(text, "actionScriptProperties", nullptr, "mainApplicationPath", nullptr);
    std::string mainText;
    loadMainClass(mainClassFile, mainText);
    if (!outFile.empty())
        outFileAsOutputName(folder);
    else
        outputName = dropTail(nameOf(mainClassFile), 3);  // ".as"

    std::vector<std::string> paths;
    readFromeXML(text, "compilerSourcePath", "compilerSourcePathEntry", "path", &paths);
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string value = paths[i];
        if (value.compare(0, _DOCUMENTS_.size(), _DOCUMENTS_) == 0)
            value = inWorkspace(text, value.substr(_DOCUMENTS_.size()), file, paths[i]);
        value = xstringmthod::replaceString(value.c_str(), "${PARENT-1-PROJECT_LOC}", "../");
        if (value.find("${") != std::string::npos) {
            const std::string why = diagText<Diag::FbUnknownPathVariable>(paths[i]);
            fbProjectFailed(file, why.c_str());
        }
        if (!isAbsolutePath(value)) value = folder + value;
        value = xfilemethod::getFile_Path(value.c_str(), false);
        if (value.empty() || value.back() != '/') value += '/';
        addClassPath(value, folder, static_cast<int>(i), FB_PROJECT);
    }
    for (std::string& p : classPaths)
        if (p.empty() || p.back() != '/') p += '/';

    _addDefines(compiler("additionalCompilerArguments"));
    normaliseExcludes();
}
