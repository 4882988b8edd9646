// Output modules: registration, module definitions, init and end scripts,
// rendering and writing.
#include "OneScriptFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "CompilerOptions.h"
#include "TokenClass.h"
#include "UseClass.h"
#include "diagnostics.h"
#include "parallel.h"
#include "prelude.h"
#include "ScriptFile.h"
#include "tsnames.h"
#include "xfilemethod.h"
#include "xstringmethod.h"

// Takes the scripts of all files that lie in no mapped folder; getOneScriptFile falls back to it.
OneScriptFile MainOneScriptFile;
// Folder, with a trailing '/', to module. Several folders may lead to the same module.
std::unordered_map<std::string, OneScriptFile*> OneScriptFile::jsModleMap;
// The module whose file also takes in quor.js and MainOneScriptFile; null when none was registered
// as main.
OneScriptFile* OneScriptFile::Main = nullptr;
// The module written as quor.js. Later registrations of that name reuse it.
OneScriptFile* OneScriptFile::Tindle = nullptr;
// Modules in creation order, including those whose folder has since been mapped to another one.
std::vector<OneScriptFile*> OneScriptFile::Modules;
// Set by the first failed write and kept, so that saveAll can report it after trying the remaining
// modules.
bool OneScriptFile::WriteFailed = false;

namespace {

const char* const kEmptyFunctions =
    "\tvar QUORFNVOID=function(){};\r\n"
    "\tvar QUORFNSTR=function(){return '';}\r\n"
    "\tvar QUORFNNULL=function(){return null;}\r\n"
    "\tvar QUORFNTRUE=function(){return true;}\r\n"
    "\tvar QUORFNFALSE=function(){return false;}\r\n"
    "\tvar QUORFN0=function(){return 0;}\r\n"
    "\tvar QUORFNARRAY = function() { return []; }\r\n"
    "\tvar GETEACH = function(a) { return a?a:[]; }\r\n";

// Queues the wrapper function for window.quorlib; finds the global object
// without touching an undeclared window.
const char* const kDeferredStub =
    "var quor$g=typeof window!=='undefined'?window:typeof global!=='undefined'?global:"
    "typeof globalThis!=='undefined'?globalThis:this;"
    "if(!quor$g.quorlib){quor$g.quorlib=function(f,i){(quor$g._quorlibs || (quor$g._quorlibs=[])).push({f:f,i:i});}}"
    "\r\nquor$g.quorlib";

// Closes one "(function(window,document,Quor){" opened by render. The number written must equal
// the number of wrappers opened, not counting deferred ones, which end differently.
const char* const kWrapperClose = "})(window,document,Quor);\r\n";

// A key always ends in '/', so "/p/ui" cannot match a file in "/p/ui2/". A null or empty folder
// gives "/".
std::string folderKey(const char* folder) {
    std::string key = folder ? folder : "";
    if (key.empty() || key.back() != '/') key += '/';
    return key;
}

void mapFolder(const std::string& key, OneScriptFile* m) {
    // An empty folder would match every path.
    if (key == "/") return;
    // Mapping a folder again replaces its module; the old one is no longer rendered unless another
    // folder, Main or Tindle still refers to it.
    OneScriptFile::jsModleMap[key] = m;
}

// Modules that are rendered: those still mapped from a folder, the main
// module and the engine-library module, in creation order.
std::vector<OneScriptFile*> liveModules() {
    // The map only decides membership. The order comes from Modules, since the order of a hash map
    // could change the output.
    std::unordered_set<OneScriptFile*> mapped;
    for (const auto& e : OneScriptFile::jsModleMap) mapped.insert(e.second);
    std::vector<OneScriptFile*> out;
    for (OneScriptFile* m : OneScriptFile::Modules)
        if (m != &MainOneScriptFile && (mapped.count(m) || m == OneScriptFile::Main || m == OneScriptFile::Tindle) &&
            std::find(out.begin(), out.end(), m) == out.end())
            out.push_back(m);
    return out;
}

int lineOf(const std::string& text, size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
}

// The module files saveAll writes once every module is rendered.
struct PendingWrite {
    std::string path;
    std::string* text;
};
std::vector<PendingWrite>* pendingWrites = nullptr;

void writeModule(const std::string& path, std::string& text) {
    if (ScriptFile::write(path.c_str(), text)) return;
    parallel::shared([path] {
        OneScriptFile::WriteFailed = true;
        report<Diag::ModuleNotWritten>(path.c_str(), 0, path);
    });
}

std::string outputPath(const std::string& name) {
    if (xfilemethod::isAbsolutePath(name)) return name;
    const std::string& dir = _ompilerOptions_.outputDir;
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

// True for names that begin with a slash or backslash, have ':' as the second character, or
// contain ".." as a whole path part: "a/../b" is refused, "a..b" is accepted.
bool isUnsafeModuleName(const std::string& name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return true;
    if (name.size() >= 2 && name[1] == ':') return true;
    size_t start = 0;
    // Runs one step past the end, so the last part is tested like the others.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (name.compare(start, i - start, "..") == 0 && i - start == 2) return true;
            start = i + 1;
        }
    }
    return false;
}

// Whether a folder between the output folder (for a TypeScript file, its
// parent) and path is a symbolic link: the project names the output folder,
// never a place that a link below it leads to.
static bool linkBelowOutput(const std::string& path) {
    std::string root = _ompilerOptions_.outputDir;
    if (root.empty()) return false;
    std::string p = path;
    xfilemethod::adjustfilename(p);
    const std::string ts = tsOutputRoot(root);
    if (!ts.empty() && p.compare(0, ts.size(), ts) == 0) root = ts.substr(0, ts.size() - 7);  // "ts/src/"
    if (root.back() != '/') root += '/';
    xfilemethod::adjustfilename(root);
    if (p.compare(0, root.size(), root) != 0) return false;
    for (size_t i = p.find('/', root.size()); i != std::string::npos; i = p.find('/', i + 1)) {
        struct stat st;
        if (lstat(p.substr(0, i).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return true;
    }
    return false;
}

bool ScriptFile::write(const char* path, std::string& text) {
    if (!path || !*path) return false;
    if (linkBelowOutput(path)) {
        parallel::shared([p = std::string(path)] { report<Diag::OutputFolderLinkOut>(p.c_str(), 0); });
        return false;
    }
    xfilemethod::createDirectoryS(path);
    return xfilemethod::replaceFile(path, text, false);
}

OneScriptFile::OneScriptFile() = default;

OneScriptFile* OneScriptFile::AddJsModule(const char* folder, const char* name, bool engine, bool isMain, int index) {
    const std::string key = folderKey(folder);
    if (name && std::string(name) == "quor.js" && Tindle) {
        mapFolder(key, Tindle);
        return Tindle;
    }
    if (name && isUnsafeModuleName(name)) {
        report<Diag::ModuleFileNameRefused>(key.c_str(), 0, name);
        return nullptr;
    }
    OneScriptFile* m = new OneScriptFile();
    Modules.push_back(m);
    m->moduleIndex = index;
    if (isMain) Main = m;
    if (engine) m->noPrelude = false;
    if (name) {
        m->fileName = name;
        if (m->fileName == "quor.js") Tindle = m;
    } else {
        const std::string base = key.substr(0, key.size() - 1);
        std::vector<std::string> pieces;
        xstringmthod::splitstr(base.c_str(), '/', pieces);
        if (pieces.size() >= 2)
            m->fileName = pieces[pieces.size() - 2] + "_" + pieces.back() + ".js";
        else
            m->fileName = base + ".js";
    }
    mapFolder(key, m);
    return m;
}

OneScriptFile* OneScriptFile::AddTindleModule(const char* folder) {
    const std::string key = folderKey(folder);
    if (!Tindle) {
        Tindle = new OneScriptFile();
        Modules.push_back(Tindle);
        Tindle->noPrelude = false;
        Tindle->fileName = "quor.js";
    }
    mapFolder(key, Tindle);
    return Tindle;
}

// Finds the module of a source file by the longest mapped folder in its path: with "/p/src/" and
// "/p/src/ui/" mapped, "/p/src/ui/A.as" goes to the second.
OneScriptFile* OneScriptFile::getOneScriptFile(const char* path) {
    if (!path) return &MainOneScriptFile;
    const std::string p = path;
    const std::string* best = nullptr;
    OneScriptFile* found = &MainOneScriptFile;
    for (const auto& e : jsModleMap) {
        if (p.find(e.first) == std::string::npos) continue;
        // Equal lengths are decided by the text of the key, so the choice does not depend on the
        // order of the map.
        if (!best || e.first.size() > best->size() || (e.first.size() == best->size() && e.first < *best)) {
            best = &e.first;
            found = e.second;
        }
    }
    return found;
}

// Turns the collected names "A,B," into a call, "Quor.__init([A,B]);" behind a tab.
void OneScriptFile::endInitScript() {
    if (initClassList.empty()) return;
    const size_t at = initClassList.find("Quor.__init");
    // The finished text begins with a tab, so the call is found at 1 and a second run changes
    // nothing.
    if (at != std::string::npos && at > 0) return;
    std::string list = initClassList;
    if (list.back() == ',') list.pop_back();
    initClassList = "\tQuor.__init([" + list + "]);";
}

// Has to run before render, which appends initClassList as it stands and reads noPrelude.
void OneScriptFile::EndInitScript() {
    const std::vector<OneScriptFile*> live = liveModules();
    // If a live module carries the runtime, MainOneScriptFile must not write it a second time.
    for (OneScriptFile* m : live)
        if (!m->noPrelude) MainOneScriptFile.noPrelude = true;
    MainOneScriptFile.endInitScript();
    for (OneScriptFile* m : live) m->endInitScript();
}

// Moves the end scripts behind the scripts. Needed before saving, as render does not look at
// endScript; the clearing makes a repeated call harmless.
void OneScriptFile::AddEndScript() {
    MainOneScriptFile.script += MainOneScriptFile.endScript;
    MainOneScriptFile.endScript.clear();
    for (OneScriptFile* m : liveModules()) {
        if (m->endScript.empty()) continue;
        m->script += m->endScript;
        m->script += "\r\n";
        m->endScript.clear();
    }
}

std::string OneScriptFile::MainFileName() { return Main ? Main->fileName : MainOneScriptFile.fileName; }

bool OneScriptFile::saveAll() {
    // Rendered in order, then written on all cores.
    std::vector<PendingWrite> writes;
    pendingWrites = &writes;
    MainOneScriptFile.save();
    for (OneScriptFile* m : liveModules()) m->save();
    pendingWrites = nullptr;
    std::vector<std::string> paths;
    paths.reserve(writes.size());
    for (const PendingWrite& w : writes) paths.push_back(w.path);
    parallel::forEachKeyed(paths, [&writes](size_t i) { writeModule(writes[i].path, *writes[i].text); });
    return !WriteFailed;
}

void OneScriptFile::ResetForTests() {
    jsModleMap.clear();
    Modules.clear();
    Main = nullptr;
    Tindle = nullptr;
    WriteFailed = false;
    MainOneScriptFile = OneScriptFile();
}

std::string OneScriptFile::toFlashJSHead() {
    std::string head;
    head += _ompilerOptions_.useOskel ? prelude::oskelHead() : prelude::standaloneHead();
    if (__ISDEBUG__) head += prelude::debugCheckers();
    return head;
}

// Builds the "var" lines that give used classes of other modules a local name. The entries are
// sorted, so equal input gives equal text.
std::string OneScriptFile::importClassToString() {
    std::vector<const std::pair<const std::string, UseCLass*>*> entries;
    for (const auto& e : usedClasses) entries.push_back(&e);
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });

    std::string text = "\r\n\tvar ";
    size_t lineStart = 0;
    for (const auto* e : entries) {
        const UseCLass* use = e->second;
        if (e->first == "Quor" || !use || use->name.empty()) continue;
        // A class of this same module needs no import.
        if (use->file && use->file->oneScriptFile == this) continue;
        // After about 100 characters the last comma becomes ';' and a new "var" line begins.
        if (text.size() - lineStart >= 101 && text.back() == ',') {
            text.pop_back();
            lineStart = text.size() + 1;
            text += ";\r\n\tvar ";
        }
        text += e->first;
        text += '=';
        // A name without a package is looked up on Quor: A becomes "A=Quor.A", while ui.B becomes
        // "B=ui.B".
        if (use->name.find('.') == std::string::npos) text += "Quor.";
        text += use->name;
        text += ',';
    }
    // The opening text alone has 7 characters, so a length below 10 means that nothing was
    // imported.
    if (text.size() < 10) return std::string();
    text.back() = ';';
    text += "\r\n";
    return text;
}

std::string OneScriptFile::render() {
    const CompilerOptions& o = _ompilerOptions_;
    const bool carries = !noPrelude;
    // Merged into the main module's file, which closes what stays open.
    const bool merged = Main && Main != this && (this == Tindle || this == &MainOneScriptFile);
    // With the Oskel runtime only the modules of the prelude's file share
    // its wrapper; a module of a file of its own needs one, as without it.
    const bool ownFile = !carries && !merged && this != Main;
    const bool wrapped = o.closures && (!o.useOskel || ownFile);
    const bool deferred = wrapped && moduleIndex >= 1000;

    std::string prel;
    if (carries) {
        if (!o.wxApp.empty()) prel += prelude::kMiniGamePrefix;
        prel += prelude::runtime();
        prel += toFlashJSHead();
        if (o.useOskel && o.enable3D) prel += "BREVANE.ENABLE3D=true;\r\n";
        if (o.enableDic) {
            prel = xstringmthod::replaceString(prel.c_str(), prelude::kClassHead, prelude::kClassHeadDic);
            prel += prelude::dictionaryLines();
        }
        prel += prelude::kClose;
    }

    std::string head = "\r\n";
    bool opened = false;
    if (!o.useOskel || carries || wrapped) {
        opened = true;
        if (deferred) head += kDeferredStub;
        head += "(function(window,document,Quor){\r\n";
        head += "\tvar __un=Quor.un,__uns=Quor.uns,__static=Quor.static,__class=Quor.class,__getset=Quor.getset,"
                "__newvec=Quor.__newvec";
        if (o.useOskel) {
            head += ",__bind=BREVANE.bind;\r\n";
            head += kEmptyFunctions;
        } else {
            head += ",__bind=Quor.bind;\r\n";
        }
        head += wrapped ? importClassToString() : std::string("\r\n");
    }

    std::string tail = "\r\n";
    if (opened) {
        if (deferred) {
            tail += "}," + std::to_string(moduleIndex) + ");\r\n";
        } else if (o.useOskel && merged) {
            // The Oskel wrapper stays open over the modules merged after it.
            ++openFunctions;
        } else {
            tail += kWrapperClose;
        }
    }
    if (this == &MainOneScriptFile && !o.wxApp.empty() && TokenClass::__pMainClass__) {
        const std::string& main = TokenClass::__pMainClass__->fullName;
        tail += "\r\n\r\nif (window.Page){\r\n    Page({onLoad: function() {\r\n                window.MainCanvasID ='" +
                o.wxApp + "';\r\n                new " + main + "();\r\n            }\r\n        });\r\n}\r\nelse new " +
                main + "();\r\n";
    }

    std::string text;
    text.reserve(prel.size() + head.size() + script.size() + initClassList.size() + tail.size());
    text += prel;
    text += head;
    text += script;
    text += initClassList;
    text += tail;
    if (carries) {
        if (!CompileWarning.empty()) {
            // "*/" in a warning must not end the comment early.
            text += "\r\n\r\n/*\r\n" + xstringmthod::replaceString(CompileWarning.c_str(), "*/", "* /") + "*/";
        }
    }
    return text;
}

const std::string& OneScriptFile::save() {
    if (saved) return script;
    saved = true;
    std::string text = render();
    if (Main && (this == Tindle || this == &MainOneScriptFile) && this != Main) {
        script = std::move(text);
        return script;
    }
    if (this == Main) {
        std::string merged;
        int open = openFunctions;
        if (Tindle) {
            merged += Tindle->save();
            merged += "\r\n";
            open += Tindle->openFunctions;
        }
        merged += text;
        merged += MainOneScriptFile.save();
        open += MainOneScriptFile.openFunctions;
        for (; open > 0; --open) merged += kWrapperClose;
        openFunctions = 0;
        text = std::move(merged);
    }
    script = std::move(text);
    const std::string path = outputPath(fileName);
    if (pendingWrites)
        pendingWrites->push_back({path, &script});
    else
        writeModule(path, script);
    return script;
}

int LoadModuleDef(const char* projectFolder) {
    const std::string folder = projectFolder ? projectFolder : "";
    const std::string path = folder + "module.def";
    std::string text;
    if (!xfilemethod::readtxtfile(path.c_str(), text)) return 0;

    bool mainRegistered = false;
    int nextIndex = 1000;
    size_t pos = 0;
    for (;;) {
        const size_t k = text.find("module", pos);
        if (k == std::string::npos) break;
        const bool isMain = k >= 4 && text.compare(k - 4, 4, "main") == 0;
        const size_t n1 = text.find('"', k + 6);
        const size_t n2 = n1 == std::string::npos ? n1 : text.find('"', n1 + 1);
        // An entry cut short: it and the entries after it declare nothing,
        // so the modules asked for would not be written; the build fails.
        auto malformed = [&](const char* what) {
            report<Diag::ModuleEntryCutShort>(path.c_str(), lineOf(text, k), what);
            OneScriptFile::WriteFailed = true;
        };
        if (n2 == std::string::npos) {
            std::printf("%s\r\n", diagText<Diag::ModuleDefBroken>());
            malformed(diagText<Diag::ModuleEntryNoName>());
            break;
        }
        const std::string name = text.substr(n1 + 1, n2 - n1 - 1);
        const size_t p = text.find("path", n2 + 1);
        if (p == std::string::npos) {
            malformed(diagText<Diag::ModuleEntryNoPath>());
            break;
        }
        const size_t f1 = text.find('"', p + 4);
        const size_t f2 = f1 == std::string::npos ? f1 : text.find('"', f1 + 1);
        if (f2 == std::string::npos) {
            std::printf("%s\r\n", diagText<Diag::ModuleDefBroken>());
            malformed(diagText<Diag::ModuleEntryNoQuotedPath>());
            break;
        }
        pos = f2 + 1;
        std::string dir = text.substr(f1 + 1, f2 - f1 - 1);
        if (dir.empty() || (dir[0] != '/' && dir.find(':') == std::string::npos)) dir = folder + "/" + dir;
        dir = xfilemethod::getFile_Path(dir.c_str(), false);

        if (isUnsafeModuleName(name)) {
            report<Diag::ModuleNameRefused>(path.c_str(), lineOf(text, k), name);
            OneScriptFile::WriteFailed = true;  // its code goes to the main script; the build fails
            continue;
        }
        const int index = !isMain && text.find("usequorlib", p) != std::string::npos ? nextIndex++ : -1;
        const std::string file = "js/" + name + ".js";
        if (OneScriptFile::AddJsModule(dir.c_str(), file.c_str(), false, isMain, index) && isMain)
            mainRegistered = true;
    }
    // Whether a main module was registered: a malformed entry after it does
    // not unregister it, and a main keyword of an entry that was never
    // registered declares no module.
    return mainRegistered ? 1 : 0;
}
