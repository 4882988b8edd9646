/*
 * Loads source files and registers them by path, taking the text either from disk or from the
 * quick-compile cache. ReadSource can fetch a file ahead of time without touching the registry;
 * LoadFile later takes that result over, or reads the file itself. A registered file is returned
 * from LoadedFileMap without a new read.
 */
#include "scriptfile.h"

#include <sys/stat.h>

#include "diagnostics.h"
#include "quickcache.h"
#include "xfilemethod.h"

std::unordered_map<std::string, ScriptFile*> ScriptFile::LoadedFileMap;
std::unordered_map<std::string, ScriptFile*> ScriptFile::GlobalClassWidthFileMap;
std::unordered_map<std::string, TokenPackage*> ScriptFile::GlobalFunctionWidthFileMap;
std::unordered_map<std::string, ScriptFile*> ScriptFile::firstFiles;

ScriptFile::ScriptFile(const char* path_, const char* text_)
    : path(path_ ? path_ : ""), text(text_ ? text_ : ""), visitMark(__ISRELEASE__ ? -1 : 0) {
    usedFiles.max_load_factor(1.0f);
    usedClasses.max_load_factor(1.0f);
}

std::string ScriptFile::FormatFileName(const char* path) {
    std::string p(path ? path : "");
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

ScriptFile* ScriptFile::find(const std::string& path) {
    auto it = LoadedFileMap.find(path);
    return it == LoadedFileMap.end() ? nullptr : it->second;
}

namespace {

uint64_t modifyTimeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_mtime) : 0;
}

}  // namespace

void ScriptFile::ReadSource(const std::string& path, Source& out) {
    parallel::Deferral deferral(out.effects);
    // The time is taken before the text. If the file changes in between, new text is paired with
    // an old time and the cache record is merely refused later; the other order could pair old
    // text with the new time.
    out.mtime = modifyTimeOf(path);
    xfilemethod::readwholetext(path.c_str(), out.text);
    out.read = true;
}

std::string ScriptFile::LoadFile(const char* path, Source* source) {
    std::string p = FormatFileName(path);
    if (ScriptFile* f = find(p)) return f->text;
    uint64_t mtime = source ? source->mtime : modifyTimeOf(p);
    // A quick-compile cache record for p with this time stands in for the
    // source: its stub is the text.
    const PreScriptFile* cached = PreScriptFile::cachedRecord(p, mtime);
    std::string text;
    if (cached) {
        text = cached->cachedStub;
    } else {
        if (source) {
            // The effects held back by ReadSource take place only here, so a source replaced by a
            // cache record replays none.
            parallel::replay(source->effects);
            text = std::move(source->text);
        } else {
            xfilemethod::readwholetext(p.c_str(), text);
        }
        if (text.find('\0') != std::string::npos) {
            // Neither AS3 nor UTF-8: the file would read as an empty program.
            report<Diag::SourceHoldsNul>(p.c_str(), 0);
            CompileWarning += "file:///" + p + " (1):error:" + diagText<Diag::SourceHoldsNulWarning>() + "\r\n";
            // The file is still registered, with empty text, so a second call finds it and does
            // not report it again.
            text.clear();
        } else if (!thisFileUse(text)) {
            // A Flash-only file is not registered; a later call reads it again.
            return std::string();
        }
    }
    ScriptFile* f = new ScriptFile(p.c_str(), text.c_str());
    f->modifyTime = mtime;
    if (cached) {
        // Copied, because the record belongs to the cache map and may be deleted.
        f->cachedStub = cached->cachedStub;
        f->cachedJs = cached->cachedJs;
    }
    LoadedFileMap[p] = f;
    return text;
}

void ScriptFile::setScriptDec(const char* path, const char* text) {
    // The path is looked up as given, so it must already have forward slashes; an unknown path is
    // ignored.
    if (ScriptFile* f = find(path ? path : "")) f->scriptDec = text ? text : "";
}
