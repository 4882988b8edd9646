/*
 * Keeps library scripts from one build for the next, so that an unchanged library source need not
 * be translated again. readCache loads the records into a map and notes the time; cachedRecord
 * then hands them out per source, after one check of settings and source times that drops them all
 * on a mismatch. While scripts are built, constantDeclared and constantInlined rule out those that
 * took in a project constant. writeCache at the end turns the remaining scripts into an image
 * through cacheImage. The writer and parseImage share one byte layout and one set of record tests,
 * so they must change together; progress between the calls lives in buildState().
 */
#include "quickcache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <unordered_set>

#include "CompilerOptions.h"
#include "BuildState.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "xfilemethod.h"

// The map owns its records: clear() and a replacement in readCache delete them, so a pointer from
// cachedRecord must not be kept past either call.
std::unordered_map<std::string, PreScriptFile*> PreScriptFile::__PreScriptFileS = [] {
    std::unordered_map<std::string, PreScriptFile*> m;
    m.max_load_factor(1.0f);
    return m;
}();

namespace {

// Stored low byte first, so an image starts with the bytes EA 03 00 00.
const uint32_t kMagic = 1002;
const char kLibraryMark[] = "/quor/";
const char kClosureOpening[] = "=(function(";
const char kSourcesLine[] = "sources\n";

// Needs forward slashes and a directory before the mark: "lib/quor/A.as" matches, "quor/A.as" and
// "lib\\quor\\A.as" do not.
bool isLibraryPath(const std::string& path) { return path.find(kLibraryMark) != std::string::npos; }

// The source files of the class paths, one "file <path>" line each: the
// classes they declare decide the names that the cached scripts use (a new
// class with a library class's short name renames it).
std::string sourceFileLines(const std::vector<std::string>& classPaths) {
    std::string s;
    std::vector<std::string> files;
    for (const std::string& p : classPaths) {
        files.clear();
        // Only a class path ending in '/' is searched as a directory; another, such as
        // "src/Main.as", is itself listed as the file.
        if (!p.empty() && p.back() == '/') {
            xfilemethod::dir(p.c_str(), ".jas", files, 0);
            xfilemethod::dir(p.c_str(), ".as", files, 0);
        } else {
            files.push_back(p);
        }
        for (const std::string& f : files) s += "file " + f + "\n";
    }
    return s;
}

bool hasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

// 0 also stands for a file that cannot be examined, which is why 0 is refused as the time of a
// script record on writing, reading and lookup.
uint64_t modificationTime(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_mtime) : 0;
}

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void putU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void putString(std::string& out, const std::string& s) {
    out += s;
    out += '\0';
}

// Reads a NUL-terminated string at pos; false when no NUL comes before end.
bool takeString(const std::string& image, size_t& pos, std::string& out) {
    if (pos >= image.size()) return false;
    const void* nul = memchr(image.data() + pos, 0, image.size() - pos);
    if (!nul) return false;
    // The NUL is left out of the string but passed over by pos. In "ab\0c" from 0, out becomes
    // "ab" and pos 3; a NUL right at pos gives an empty string and still counts as success.
    const size_t end = static_cast<const char*>(nul) - image.data();
    out.assign(image, pos, end - pos);
    pos = end + 1;
    return true;
}

bool takeU64(const std::string& image, size_t& pos, uint64_t& out) {
    // pos is compared first because size() - pos is unsigned and would wrap to a huge number if
    // pos were past the end.
    if (pos > image.size() || image.size() - pos < 8) return false;
    out = 0;
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended into
    // the higher bytes where char is signed.
    for (int i = 0; i < 8; ++i) out |= static_cast<uint64_t>(static_cast<unsigned char>(image[pos + i])) << (8 * i);
    pos += 8;
    return true;
}

// A record as the writer produces it: the settings record first, then
// library sources with a time, a stub and a script that can be reused.
bool wellFormed(const PreScriptFile& r, bool first) {
    if (first) return r.path.empty() && r.modifyTime == 0 && r.cachedJs.empty();
    // cacheImage makes the same tests before it writes, since a single record failing here makes
    // parseImage refuse the whole image.
    return isLibraryPath(r.path) && r.modifyTime != 0 && !r.cachedStub.empty() &&
           r.cachedJs.find(kClosureOpening) != std::string::npos;
}

// "<time> <path>" lines of the settings record: true when every source
// still has its time.
bool sourcesUnchanged(const std::string& lines) {
    size_t pos = 0;
    while (pos < lines.size()) {
        size_t end = lines.find('\n', pos);
        if (end == std::string::npos) return false;
        const size_t blank = lines.find(' ', pos);
        // The first blank ends the time, so a path may itself hold blanks. Twenty digits are
        // enough for the largest 64-bit number. For "12 lib/quor/A.as\n" blank is 2, t becomes 12
        // and the path starts at index 3.
        if (blank == std::string::npos || blank >= end || blank == pos || blank - pos > 20) return false;
        uint64_t t = 0;
        for (size_t i = pos; i < blank; ++i) {
            const char c = lines[i];
            if (c < '0' || c > '9') return false;
            t = t * 10 + static_cast<uint64_t>(c - '0');
        }
        if (modificationTime(lines.substr(blank + 1, end - blank - 1)) != t) return false;
        pos = end + 1;
    }
    return true;
}

bool settingsStillHold() {
    const std::string settings = PreScriptFile::settingsText() + kSourcesLine;
    // A stored text shorter than the current one compares as different too. Once the prefix
    // matches, what follows it is exactly the list of time lines.
    if (buildState().cacheSettingsStub.compare(0, settings.size(), settings) != 0) return false;
    return sourcesUnchanged(buildState().cacheSettingsStub.substr(settings.size()));
}

std::vector<ScriptFile*> librarySources() {
    // The order here is that of the map; cacheImage sorts by path before it writes.
    std::vector<ScriptFile*> sources;
    for (const auto& entry : ScriptFile::LoadedFileMap)
        if (entry.second && isLibraryPath(entry.second->path)) sources.push_back(entry.second);
    return sources;
}

}  // namespace

void PreScriptFile::constantDeclared(const std::string& key, const std::string& path) {
    // Keys are gathered only for quick-compile builds. A key has to be recorded before a script
    // inlines it, as constantInlined looks only at the keys known so far.
    if (_ompilerOptions_.quickCompile && !isLibraryPath(path)) buildState().projectConstants.insert(key);
}

void PreScriptFile::constantInlined(const std::string& key, ScriptFile* user) {
    // One project constant is enough to keep the script out of the cache, and nothing here sets
    // the flag back to true.
    if (user && !buildState().projectConstants.empty() && buildState().projectConstants.count(key)) user->cacheable = false;
}

std::string PreScriptFile::cacheFileName() { return projectFileNBame + ".qprj"; }

void PreScriptFile::clear() {
    // The records are deleted before the map forgets their pointers. cacheReadAt and
    // projectConstants are left as they are.
    for (auto& entry : __PreScriptFileS) delete entry.second;
    __PreScriptFileS.clear();
    buildState().cacheSettingsStub.clear();
    buildState().cacheChecked = false;
}

// The text is compared byte for byte with the stored one, so whatever changes the generated
// scripts has to show up here. A difference costs a full translation; a setting left out would let
// stale scripts be reused.
std::string PreScriptFile::settingsText() {
    const CompilerOptions& o = _ompilerOptions_;
    std::string s = "vellox quick-compile 1\n";
    s += "mode ";
    s += __ISDEBUG__ ? 'd' : '-';
    s += __ISRELEASE__ ? 'r' : '-';
    s += __SHOWDEBUG__ ? 's' : '-';
    s += __ISTOTS ? 't' : '-';
    s += "\noptions ";
    s += o.useOskel ? 'o' : '-';
    s += o.autoBind ? 'b' : '-';
    s += o.enableDic ? 'd' : '-';
    s += o.closures ? 'c' : '-';
    s += o.onlyPlayer ? 'p' : '-';
    s += CompilerOptions::ReservedComment ? 'r' : '-';
    s += "\nlanguage " + o.language + "\nwxapp " + o.wxApp + "\n";
    // The copy into a std::map puts the defines in key order, so equal defines give equal text.
    // Class paths keep their given order, so swapping two different ones drops the cache.
    const std::map<std::string, std::string> defines(o.defines.begin(), o.defines.end());
    for (const auto& d : defines) s += "define " + d.first + "=" + d.second + "\n";
    for (const std::string& p : o.classPaths) s += "classpath " + p + "\n";
    s += sourceFileLines(o.classPaths);
    return s;
}

PreScriptFile::ImageState PreScriptFile::parseImage(const std::string& image, std::vector<PreScriptFile>& records) {
    records.clear();
    if (image.size() < 4) return IMAGE_WRONG_MAGIC;
    uint32_t magic = 0;
    for (int i = 0; i < 4; ++i) magic |= static_cast<uint32_t>(static_cast<unsigned char>(image[i])) << (8 * i);
    if (magic != kMagic) return IMAGE_WRONG_MAGIC;
    // Records are gathered aside and moved out only at the end, so a bad record late in the image
    // leaves the caller with none.
    std::vector<PreScriptFile> read;
    size_t pos = 4;
    while (pos < image.size()) {
        PreScriptFile r{};
        // The order of these reads is the file layout. read is still empty only for the first
        // record, which is how wellFormed knows to expect the settings.
        if (!takeString(image, pos, r.path) || !takeU64(image, pos, r.modifyTime) ||
            !takeString(image, pos, r.cachedStub) || !takeString(image, pos, r.cachedJs) ||
            !wellFormed(r, read.empty()))
            return IMAGE_MALFORMED;
        read.push_back(std::move(r));
    }
    records = std::move(read);
    return IMAGE_OK;
}

void PreScriptFile::readCache(const std::string& file) {
    clear();
    // Taken before the sources are loaded, so that writeCache can tell which of them changed
    // during or just before the build.
    buildState().cacheReadAt = static_cast<uint64_t>(std::time(nullptr));
    const uint64_t size = xfilemethod::getFileSize(file.c_str());
    if (size < 2) return;
    if (size > kMaxFileSize) {
        std::remove(file.c_str());
        return;
    }
    FILE* f = fopen(file.c_str(), "rb");
    if (!f) return;
    std::string image(static_cast<size_t>(size), '\0');
    // Cuts the image to the bytes really read; a short read then fails in parseImage, unless it
    // ends exactly between two records.
    image.resize(fread(&image[0], 1, image.size(), f));
    fclose(f);

    std::vector<PreScriptFile> records;
    const ImageState state = parseImage(image, records);
    if (state == IMAGE_WRONG_MAGIC) return;
    // Removed once the magic shows it is a cache file, even when the records are good; the next
    // build finds a cache only if writeCache stores a new one.
    std::remove(file.c_str());
    if (state != IMAGE_OK || records.empty()) return;
    buildState().cacheSettingsStub = std::move(records[0].cachedStub);
    for (size_t i = 1; i < records.size(); ++i) {
        // For a new path operator[] creates a null pointer, and deleting null does nothing. slot
        // is a reference into the map, so the assignment stores the record there.
        PreScriptFile*& slot = __PreScriptFileS[records[i].path];
        delete slot;  // a later record replaces an earlier one
        slot = new PreScriptFile(std::move(records[i]));
    }
}

const PreScriptFile* PreScriptFile::cachedRecord(const std::string& path, uint64_t mtime) {
    if (__PreScriptFileS.empty()) return nullptr;
    if (!buildState().cacheChecked) {
        // A script translated under other settings, or against another
        // version of any library source, is not reused.
        buildState().cacheChecked = true;
        if (!settingsStillHold()) {
            clear();
            return nullptr;
        }
    }
    // The document class is always read whole: its directives are needed.
    if (mtime == 0 || path == _ompilerOptions_.mainClassFile) return nullptr;
    auto it = __PreScriptFileS.find(path);
    // The times must be equal, so a source replaced by an older copy is translated again as well.
    if (it == __PreScriptFileS.end() || it->second->modifyTime != mtime) return nullptr;
    return it->second;
}

std::string PreScriptFile::cacheImage(const std::vector<ScriptFile*>& files, const std::vector<ScriptFile*>& sources,
                                      uint64_t stableBefore) {
    std::vector<const ScriptFile*> sorted(sources.begin(), sources.end());
    std::sort(sorted.begin(), sorted.end(), [](const ScriptFile* a, const ScriptFile* b) { return a->path < b->path; });
    std::string stub = settingsText() + kSourcesLine;
    bool stable = true;
    for (const ScriptFile* f : sorted) {
        // With stableBefore 1000, a source of time 999 is stable, while one of 1000 or 1001 leaves
        // only the settings record in the image.
        if (f->modifyTime >= stableBefore) stable = false;
        stub += std::to_string(f->modifyTime) + " " + f->path + "\n";
    }

    std::string image;
    putU32(image, kMagic);
    putString(image, std::string());
    putU64(image, 0);
    putString(image, stub);
    putString(image, std::string());
    if (!stable) return image;

    for (const ScriptFile* f : files) {
        if (!f || !isLibraryPath(f->path) || f->cachedStub.empty() || f->cachedJs.empty() || !f->cacheable) continue;
        // Only what the reader takes back.
        if (f->modifyTime == 0 || f->cachedJs.find(kClosureOpening) == std::string::npos || hasNul(f->path) ||
            hasNul(f->cachedStub) || hasNul(f->cachedJs))
            continue;
        // The exact bytes the record adds: two strings and a third, each with its NUL, and the
        // 8-byte time. A path of 20, a stub of 100 and a script of 300 bytes take 431.
        const size_t size = f->path.size() + 1 + 8 + f->cachedStub.size() + 1 + f->cachedJs.size() + 1;
        // A record that would pass the limit is skipped rather than ending the loop, as a smaller
        // one after it may still fit.
        if (image.size() + size > kMaxFileSize) continue;
        putString(image, f->path);
        putU64(image, f->modifyTime);
        putString(image, f->cachedStub);
        putString(image, f->cachedJs);
    }
    return image;
}

bool PreScriptFile::writeCache(const std::string& file, const std::vector<ScriptFile*>& files) {
    // Without an earlier readCache the time is still 0, and the present time serves as the limit.
    const uint64_t start = buildState().cacheReadAt ? buildState().cacheReadAt : static_cast<uint64_t>(std::time(nullptr));
    const std::string image = cacheImage(files, librarySources(), start);
    return xfilemethod::replaceFile(file, image, false);
}
