#include "Corvel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "BuildState.h"
#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "checkEnv.h"
#include "diagnostics.h"
#include "FlashToOskel.h"
#include "ordering.h"
#include "parallel.h"
#include "quickcache.h"
#include "ScriptFile.h"
#include "tsoutput.h"
#include "xfilemethod.h"
#include "xstringmethod.h"

using xstringmthod::startsWith;

// ---------------------------------------------------------------------------
// Translator

namespace {

// 31-bit BKDR hash of a path's bytes.
uint32_t pathKey(const std::string& s, size_t from) {
    uint32_t h = 0;
    for (size_t i = from; i < s.size(); ++i) h = h * 131u + static_cast<unsigned char>(s[i]);
    return h & 0x7FFFFFFFu;
}

}  // namespace

void Corvel::addPath(const char* folder) {
    if (!folder) return;
    std::vector<std::string> files;
    xfilemethod::dir(folder, ".jas", files, 0);
    xfilemethod::dir(folder, ".as", files, 0);
    // Larger key first; equal keys by path, so the queue never depends on
    // the order of the folder listing.
    // Keys hash the path below the folder, so a project orders its files the
    // same wherever it lies on disk.
    std::string base = xfilemethod::getFile_Path(folder, false);
    if (base.empty() || base.back() != '/') base += '/';
    std::vector<std::pair<uint32_t, std::string*>> keyed;
    keyed.reserve(files.size());
    for (std::string& f : files) {
        const bool below = f.compare(0, base.size(), base) == 0;
        keyed.emplace_back(pathKey(f, below ? base.size() : 0), &f);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : *a.second < *b.second;
    });
    fileList.reserve(fileList.size() + keyed.size());
    for (auto& k : keyed)
        if (!_ompilerOptions_.excludeThisFile(k.second->c_str())) fileList.push_back(std::move(*k.second));
}

void Corvel::addFile(const char* path) { fileList.emplace_back(path ? path : ""); }

void Corvel::withFiles(std::vector<std::string>& files) {
    for (size_t i = 0; i < files.size(); ++i) {
        files[i] = ScriptFile::FormatFileName(files[i].c_str());
        std::string text = ScriptFile::LoadFile(files[i].c_str());
        TokenPackage::ParseOnlyClass(files[i].c_str(), text);
    }
    tokenizeAhead(files);
    for (size_t i = 0; i < files.size(); ++i) {
        // A copy: parsing may queue more files and move the vector.
        const std::string path = files[i];
        if (!_ompilerOptions_.excludeThisFile(path.c_str())) withFile(path.c_str());
    }
}

namespace {

// The record of a file that withFile parses, or null.
ScriptFile* parsable(const char* path) {
    if (!path || strstr(path, "__js__.as") || strstr(path, "__JS__.as")) return nullptr;
    ScriptFile* file = ScriptFile::find(ScriptFile::FormatFileName(path));
    if (!file || file->isLoaded || !file->hasPackage || file->text.empty()) return nullptr;
    return file;
}

}  // namespace

void Corvel::tokenizeAhead(const std::vector<std::string>& files) {
    std::vector<ScriptFile*> todo;
    todo.reserve(files.size());
    for (const std::string& path : files) {
        ScriptFile* file = parsable(path.c_str());
        if (file && !_ompilerOptions_.excludeThisFile(path.c_str()) && tokenized_.emplace(file, Tokenized{}).second)
            todo.push_back(file);
    }
    prepareWordTable();
    parallel::forEach(todo.size(), [&](size_t i) {
        Tokenized& t = tokenized_.find(todo[i])->second;
        ScriptFile* file = todo[i];
        t.warnings = file->warnings.size();
        parallel::Deferral deferral(t.effects);
        beginAhead();
        Parse* root = new Parse(this, file->text.c_str(), file->path.c_str(), false);
        t.carried = endAhead();
        // Abandoned: tokenized again when it is parsed.
        if (!deferral.abandoned()) t.parse = root;
    });
}

Parse* Corvel::takeTokenized(ScriptFile* file) {
    auto it = tokenized_.find(file);
    if (it == tokenized_.end()) return nullptr;
    Tokenized t = std::move(it->second);
    tokenized_.erase(it);
    // Tokenized again: text an include has cleaned in place since, and a
    // file that read a state the files before it have left otherwise.
    const auto& included = buildState().includedPaths;
    if (!t.parse || std::find(included.begin(), included.end(), file->path) != included.end() ||
        carriedStateDiffers(t.carried)) {
        file->warnings.resize(t.warnings);
        return nullptr;
    }
    parallel::replay(t.effects);
    applyCarriedState(t.carried);
    if (!t.parse->flashOnly) t.parse->pretreatment(t.parse);
    return t.parse;
}

bool Corvel::withFile(const char* path) {
    ScriptFile* file = parsable(path);
    if (!file) return false;
    // Set first: the file's own parsing may ask for it again.
    file->isLoaded = true;
    Parse* root = takeTokenized(file);
    // file->text: what loading it again would give.
    if (!root) root = new Parse(this, file->text.c_str(), ScriptFile::FormatFileName(path).c_str());
    parseList.push_back(root);
    return true;
}

void Corvel::allToJs() {
    for (size_t i = 0; i < parseList.size(); ++i) parseList[i]->toJavaScript(false);
    // Formatting each file's text touches nothing shared.
    parallel::forEach(parseList.size(), [this](size_t i) {
        Parse* root = parseList[i];
        root->formatJavaScript();
        ScriptFile::setScriptDec(root->path.c_str(), root->jsText.c_str());
    });
}

// ---------------------------------------------------------------------------
// Build pipeline

namespace {

const char kPageTitle[] = "Quor HTML5 Game";

// A string for a JSON text: quotes, backslashes and control bytes escaped.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A value for a single-quoted HTML attribute.
std::string htmlAttribute(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '\'': out += "&#39;"; break;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string manifestText(const std::string& mainFile) {
    std::string t = "{\n\t\"scripts\":[";
    t += jsonString(mainFile);
    t += "],\n\t\"screenOrientation\":\"sensor_landscape\"\n}\n";
    return t;
}

// mainFile: the script the page loads; withLoader: it is loaded by the
// engine's loader; engineLib: "quor.js" is loaded first.
std::string startPageText(const std::string& mainFile, bool withLoader, bool engineLib) {
    std::string t =
        "<html>\r\n<head>\r\n\t<meta charset='utf-8'/>\r\n\t<title>";
    t += kPageTitle;
    t += "</title>\r\n    <meta name='renderer' content='webkit'>\r\n"
         "\t<meta name='viewport' content='width=device-width,initial-scale=1.0,minimum-scale=1.0,"
         "maximum-scale=1.0,user-scalable=no'/>\r\n"
         "\t<meta name='apple-mobile-web-app-capable' content='yes' />\r\n"
         "\t<meta name='full-screen' content='true' />\r\n"
         "\t<meta name='x5-fullscreen' content='true' />\r\n"
         "\t<meta http-equiv='expires' content='0' />\r\n"
         "\t<meta name='quor' screenorientation='landscape' />\r\n"
         "\t<meta http-equiv='X-UA-Compatible' content='IE=edge,chrome=1'>\r\n"
         "\t<meta http-equiv='expires' content='0' />\r\n"
         "\t<meta http-equiv='Cache-Control' content='no-siteapp' />\r\n"
         "</head>\r\n"
         "<body style='margin:0;overflow:none;overflow-x:hidden;overflow-y:hidden;background-color: #000;'>\r\n";
    if (engineLib) t += "<script src='quor.js' loader='quor'></script>\r\n";
    t += "<script src='";
    t += htmlAttribute(mainFile);
    t += withLoader ? "' loader='quor'" : "'";
    t += "></script>\r\n</body>\r\n</html>";
    return t;
}

// Where a module file name is written.
std::string outputPath(const std::string& name) {
    return xfilemethod::isAbsolutePath(name) ? name : _ompilerOptions_.outputDir + name;
}

// A written file as the start page in the output folder refers to it: a
// file inside that folder by its relative name.
std::string pageName(const std::string& name) {
    if (!xfilemethod::isAbsolutePath(name)) return name;
    std::string dir = _ompilerOptions_.outputDir;
    std::string file = name;
    xfilemethod::adjustfilename(dir);
    xfilemethod::adjustfilename(file);
    if (!dir.empty() && dir.back() == '/' && file.size() > dir.size() && file.compare(0, dir.size(), dir) == 0)
        return file.substr(dir.size());
    return file;
}

// Writes text to path unless a non-empty file is there; false when it
// could not be written.
bool writeUnlessPresent(const std::string& path, std::string& text) {
    if (xfilemethod::getFileSize(path.c_str()) != 0) return true;
    if (ScriptFile::write(path.c_str(), text)) return true;
    report<Diag::FileNotWritten>(path.c_str(), 0, path);
    return false;
}

// Every file with translated text, by path.
std::vector<ScriptFile*> outputFiles() {
    std::vector<ScriptFile*> files;
    files.reserve(ScriptFile::LoadedFileMap.size());
    for (const auto& entry : ScriptFile::LoadedFileMap) {
        ScriptFile* f = entry.second;
        if (f && (!f->scriptDec.empty() || !f->endScript.empty())) files.push_back(f);
    }
    std::sort(files.begin(), files.end(), [](const ScriptFile* a, const ScriptFile* b) { return a->path < b->path; });
    return files;
}

std::string mainEndScript() {
    const CompilerOptions& o = _ompilerOptions_;
    if (!o.useOskel) return o.mainStartCode;
    std::string s = "\r\n\tQuor.Main(function(){";
    if (o.mainStartCode.size() >= 2) {
        s += o.mainStartCode;
        s += ';';
    }
    if (o.mainClassFile.empty()) s += "Quor.iquor.onInit();";
    s += "});\r\n";
    return s;
}

void appendFileIndexLine(std::string& script, const ScriptFile* f) {
    char numbers[800];  // room for any two doubles in "%f"
    snprintf(numbers, sizeof numbers, "%f/%f", f->weight, static_cast<double>(f->fileIndex) + f->weight);
    script += "\t//file:///";
    script += f->path;
    script += "=======";
    script += numbers;
    script += "\r\n";
}


// As the Flex compilers do, the folder of a document class that no class path
// holds is a class path: the build would compile nothing of the project and
// still succeed.
void addDocumentClassFolder(CompilerOptions& o) {
    const std::string& main = o.mainClassFile;
    const size_t slash = main.rfind('/');
    if (main.empty() || slash == std::string::npos) return;
    for (const std::string& p : o.classPaths) {
        if (p.empty()) continue;
        if (p.back() == '/' ? main.compare(0, p.size(), p) == 0 : main == p) return;
    }
    const std::string folder = main.substr(0, slash + 1);
    report<Diag::DocClassFolderNotClassPath>(main.c_str(), 0, folder);
    o.classPaths.push_back(folder);
}

// Every class path: its declarations read first, then its files translated.
void translateClassPaths(const CompilerOptions& o) {
    for (const std::string& entry : o.classPaths)
        if (!entry.empty()) TokenPackage::ParseOnlyClassEx(entry.c_str(), entry.back() == '/');

    Corvel translator;
    for (const std::string& entry : o.classPaths) {
        if (entry.empty()) continue;
        if (entry.back() == '/')
            translator.addPath(entry.substr(0, entry.size() - 1).c_str());
        else
            translator.addFile(entry.c_str());
    }
    translator.withFiles(translator.fileList);
    translator.allToJs();
}

// Each file's script and warnings, added to its output file in order.
void gatherFileScripts(CompilerOptions& o, const std::vector<ScriptFile*>& files) {
    int warningNumber = 0;
    for (ScriptFile* f : files) {
        if (__ISRELEASE__ && f->visitMark == -1) continue;
        // A file left out of the output still reports why (a refused import).
        CompileWarning += f->toWarning(warningNumber);
        if (o.excludeThisFile(f->path.c_str())) continue;
        OneScriptFile* m = f->oneScriptFile;
        if (o.showFileIndex) appendFileIndexLine(m->script, f);
        m->script += f->scriptDec;
        m->endScript += f->endScript;
    }
}

// The output files, the manifest and the start page; false when one could
// not be written.
bool writeOutputFiles(const CompilerOptions& o) {
    if (o.outputDir.empty()) {
        // No project was read: there is no output folder to write into.
        report<Diag::NoOutputFolder>(projectFileNBame.c_str(), 0);
        return false;
    }
    bool written = OneScriptFile::saveAll();
    // The page and the manifest name the file that holds the main script.
    const std::string mainFile = pageName(OneScriptFile::MainFileName());
    std::string manifest = manifestText(mainFile);
    written = writeUnlessPresent(o.outputDir + "runtime.json", manifest) && written;
    std::string page = startPageText(mainFile, o.outFile.empty() || OneScriptFile::Main,
                                     o.outEngineLib && !OneScriptFile::Main);
    written = writeUnlessPresent(o.outputDir + o.startHtml, page) && written;
    return written;
}

}  // namespace

void runBuild() {
    CompilerOptions& o = _ompilerOptions_;

    if (o.useMsgBox) MsgBox = [](const char* text, const char* title) { MessageBox1(text, title); };

    // The build mode is final from here on.
    o.readCompilerOptions();

    TokenClass::seedBuiltinNames(o.useOskel);
    MainOneScriptFile.noPrelude = false;
    addDocumentClassFolder(o);

    translateClassPaths(o);

    std::vector<ScriptFile*> files = outputFiles();
    if (__ISTOTS) {
        saveTsFiles(files);
        saveTsRuntimeDeclarations();
    }

    if (!o.enable3D) {
        if (!o.oskelSourceDir.empty()) o.excludePaths.push_back(o.oskelSourceDir + "oskel/display3D");
        o.normaliseExcludes();
    }

    const std::vector<TokenClass*> classes = weighAndSortClasses();
    ScriptFile::checkUseFile();
    addStaticInitClasses(classes);

    OneScriptFile::EndInitScript();
    const std::string endScript = mainEndScript();

    for (ScriptFile* f : files) {
        f->oneScriptFile = OneScriptFile::getOneScriptFile(f->path.c_str());
        if (f->visitMark >= 0)
            for (const auto& used : f->usedClasses) f->oneScriptFile->usedClasses[used.first] = used.second;
        adjustOutputFileWeight(f);
    }
    sortOutputFiles(files);
    outAllErr();

    gatherFileScripts(o, files);

    OneScriptFile::AddEndScript();
    MainOneScriptFile.endInitScript();
    MainOneScriptFile.script += MainOneScriptFile.initClassList;
    MainOneScriptFile.script += endScript;
    MainOneScriptFile.initClassList.clear();

    MainOneScriptFile.fileName = o.outFile.empty() ? o.outputName + ".max.js" : o.outputName;
    bool written = writeOutputFiles(o);

    if (o.quickCompile && !PreScriptFile::writeCache(PreScriptFile::cacheFileName(), files)) {
        report<Diag::CacheNotWritten>(PreScriptFile::cacheFileName().c_str(), 0);
        written = false;
    }

    if (CompileWarning.size() >= 2 && MsgBox) {
        const std::string text = diagText<Diag::WarningsBox>(CompileWarning);
        MsgBox(text.c_str(), "Quor Compiler");
    }
    // An error in a file's code leaves output that does not run as meant.
    if (!CompileWarning.empty() || !written || ERRCOUNT > 0) tindle_fatal_error(1);
    if (o.isFDProject) {
        const std::string p = outputPath(OneScriptFile::MainFileName());
        report<Diag::BuildWritten>(p.c_str(), 0, p);
    }
    printf("Build success.");
    fflush(stdout);
}

// ---------------------------------------------------------------------------
// Command line

static void build(const char* request, const char* oskelFolder) {
    _ompilerOptions_.read(request, oskelFolder);
    runBuild();
}

int _tmain1(int argc, const char** argv) {
    printf("Quor Vellox Compiler[Ver 2018102301] start...\n");
    fflush(stdout);
    if (argc < 2) return 0;

    if (argc >= 3) {
        const char* a = argv[1];
        const char* b = argv[2];
        // A second argument naming an existing folder is always the library
        // folder of a build, even when it looks like a rewriter switch.
        if (b[0] == '/' && b[1] && !xfilemethod::pathExist(b)) {
            switch (b[1]) {
                case 'C': FlashToOskel{a, nullptr, FlashToOskel::TO_OSKEL}; return 0;
                case 'F': FlashToOskel{a, b + 2, FlashToOskel::TO_FLASH}; return 0;
                case 'L': FlashToOskel{a, b + 2, FlashToOskel::LINK_WITHOUT_LIST}; return 0;
                case 'l': FlashToOskel{a, b + 2, FlashToOskel::LINK_FROM_LIST}; return 0;
                case 'c': {
                    std::vector<std::string> pieces;
                    xstringmthod::splitstr(a, ';', pieces);
                    for (size_t i = 0; i < pieces.size(); ++i)
                        FlashToOskel{pieces[i].c_str(), nullptr,
                                     i == 0 ? FlashToOskel::TO_OSKEL_AND_STARTERS : FlashToOskel::TO_OSKEL};
                    return 0;
                }
                case 'f': FlashToOskel::PreChangeFlash(a); return 0;
                default: break;
            }
        }
        build(a, b);
        return 0;
    }

    const char* s = argv[1];
    if (!startsWith(s, "type=")) {
        build(s, nullptr);
        return 0;
    }
    if (strlen(s) < 10) return 0;
    if (startsWith(s, "type=init:")) {
        FlashToOskel::PreChangeFlash(s + strlen("type=init:"));
        return 0;
    }
    const char* rest = nullptr;
    if (startsWith(s, "type=compileOnlyPlayer:")) {
        _ompilerOptions_.onlyPlayer = true;
        rest = s + strlen("type=compileOnlyPlayer:");
    } else if (startsWith(s, "type=compile:")) {
        rest = s + strlen("type=compile:");
    } else if (startsWith(s, "type=compiledebug:")) {
        rest = s + strlen("type=compiledebug:");
    } else {
        return 0;
    }
    std::vector<std::string> pieces;
    xstringmthod::splitstr(rest, ';', pieces);
    build(pieces[0].c_str(), pieces.size() >= 2 ? pieces[1].c_str() : nullptr);
    return 0;
}
