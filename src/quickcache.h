// The quick-compile cache: the declaration stub and class script of each
// engine-library source (a path holding "/quor/"), kept from one build to the
// next in a binary file beside the project file.
//
// File layout, little-endian: the magic 1002 (4 bytes), then records back to
// back up to the end of the file; a record is the path, a NUL, the source's
// modification time (8 bytes, seconds), the stub, a NUL, the script, a NUL.
// The first record has an empty path and time 0 and holds the build's
// settings and the modification times of every library source in its stub;
// it also lists every source file of the class paths, whose classes
// decide the names the cached scripts use. The other records are only used
// while all of these still hold.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ScriptFile;

struct PreScriptFile {
    uint64_t modifyTime;
    std::string path;
    std::string cachedStub;
    std::string cachedJs;

    // Records read from the cache file, by path.
    static std::unordered_map<std::string, PreScriptFile*> __PreScriptFileS;

    // The cache file of the build: the project path as given, then ".qprj".
    static std::string cacheFileName();
    // Reads the cache file into __PreScriptFileS and deletes it. A file with
    // a wrong magic is left alone; a malformed or oversized one yields no
    // records and is deleted.
    static void readCache(const std::string& file);
    // The record that stands in for the source at path whose modification
    // time is mtime, or null. The first call after readCache checks the
    // settings and the library sources and drops every record when any of
    // them changed.
    static const PreScriptFile* cachedRecord(const std::string& path, uint64_t mtime);
    // Writes the cache for the sorted output files; nothing is reported when
    // the file cannot be written.
    // False when the file could not be written (the old one is then whole).
    static bool writeCache(const std::string& file, const std::vector<ScriptFile*>& files);

    // The file image for files; a source changed at or after stableBefore
    // (seconds) might change again unseen within its second, so then no file
    // gets a record.
    // sources are the library sources whose times the settings record keeps.
    static std::string cacheImage(const std::vector<ScriptFile*>& files, const std::vector<ScriptFile*>& sources,
                                  uint64_t stableBefore);
    enum ImageState { IMAGE_OK, IMAGE_WRONG_MAGIC, IMAGE_MALFORMED };
    // Parses an image into records, the settings record first; records stay
    // empty unless the whole image is well formed.
    static ImageState parseImage(const std::string& image, std::vector<PreScriptFile>& records);
    // The settings the cached scripts depend on, as text.
    static std::string settingsText();
    // Drops every record.
    static void clear();

    // A library script that inlines a constant of a project source would keep
    // a stale value in the cache: such a script is not cached.
    static void constantDeclared(const std::string& key, const std::string& path);
    static void constantInlined(const std::string& key, ScriptFile* user);

    // Larger cache files are neither read nor written.
    static const size_t kMaxFileSize = 64u << 20;
};
