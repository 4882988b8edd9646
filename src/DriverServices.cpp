// The driver's services to the translator: loading a source file, from disk
// or the quick-compile cache, into the file registry, and the cache's record
// of constants.
#include "DriverServices.h"

#include <sys/stat.h>

#include "ScriptFile.h"
#include "diagnostics.h"
#include "quickcache.h"
#include "xfilemethod.h"

std::string ScriptFile::LoadFile(const char* path, Source* source) {
    std::string p = FormatFileName(path);
    if (ScriptFile* f = find(p)) return f->text;
    uint64_t mtime = source ? source->mtime : ModifyTime(p);
    // A quick-compile cache record for p with this time stands in for the
    // source: its stub is the text.
    const PreScriptFile* cached = PreScriptFile::cachedRecord(p, mtime);
    std::string text;
    if (cached) {
        text = cached->cachedStub;
    } else {
        if (source) {
            parallel::replay(source->effects);
            text = std::move(source->text);
        } else {
            xfilemethod::readwholetext(p.c_str(), text);
        }
        if (text.find('\0') != std::string::npos) {
            // Neither AS3 nor UTF-8: the file would read as an empty program.
            report<Diag::SourceHoldsNul>(p.c_str(), 0);
            CompileWarning += "file:///" + p + " (1):error:" + diagText<Diag::SourceHoldsNulWarning>() + "\r\n";
            text.clear();
        } else if (!thisFileUse(text)) {
            // A Flash-only file is not registered; a later call reads it again.
            return std::string();
        }
    }
    ScriptFile* f = new ScriptFile(p.c_str(), text.c_str());
    f->modifyTime = mtime;
    if (cached) {
        f->cachedStub = cached->cachedStub;
        f->cachedJs = cached->cachedJs;
    }
    LoadedFileMap[p] = f;
    return text;
}

bool ScriptFile::thisFileUse(std::string& text) {
    static const char marker[] = "/*[IF-FLASH]*/";
    const size_t markerLen = sizeof(marker) - 1;
    if (text.size() < markerLen) return true;
    const size_t at = text.find(marker);
    if (at == std::string::npos) return true;
    size_t i = at + markerLen;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return text.compare(i, 7, "package") != 0;
}

namespace {

class Services final : public DriverServices {
public:
    std::string loadSource(const char* path, ScriptFile::Source* source) override {
        return ScriptFile::LoadFile(path, source);
    }
    void constantDeclared(const std::string& key, const std::string& path) override {
        PreScriptFile::constantDeclared(key, path);
    }
    void constantInlined(const std::string& key, ScriptFile* user) override {
        PreScriptFile::constantInlined(key, user);
    }
};

}  // namespace

DriverServices& driverSide() {
    static Services services;
    return services;
}
