// File and path helpers. Paths are byte strings with '/' as separator; a path
// is absolute when it begins with '/' or its second character is ':'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xfilemethod {

inline bool isAbsolutePath(const std::string& p) {
    return (!p.empty() && p[0] == '/') || (p.size() >= 2 && p[1] == ':');
}

// Absolute, normalised form of path. A relative path is put behind the
// working folder (printing "cwd:<folder>"). With toFolder, a last segment
// holding a '.' (a file name) is cut off, leaving the trailing '/'.
std::string getFile_Path(const char* path, bool toFolder);

// In place: '\' -> '/', runs of '/' -> one, "./" segments dropped.
char* adjustfilename(char* path);
std::string& adjustfilename(std::string& path);

// Folder part of path, separator kept; the whole path when it has none.
std::string getFilePath(const char* path);

bool dirMatching(const char* prefix, const char* name, const char* suffix);

// Appends every file below folder whose name ends with suffix, walking
// entries in name order and sub-folders in place; symbolic links to folders
// are followed after the real tree, each real folder listed once (a cycle
// ends), unless followFolderLinks is false. Fifos, sockets and devices are
// skipped with a warning. Returns out.size(); limit is unused.
int dir(const char* folder, const char* suffix, std::vector<std::string>& out, int limit,
        bool followFolderLinks = true);

// Whole file in a new[] buffer of size + 1 bytes (NUL-terminated), or null.
char* readfile(const char* path, int& size, const char* mode);
// The whole file, NUL bytes kept; a file that starts with a UTF-16
// byte-order mark is decoded to UTF-8 (without the mark). Only regular files
// are read: another kind (a fifo, a device) is skipped with a warning.
bool readwholetext(const char* path, std::string& text);
// As readwholetext, cut at the first NUL byte. False, text unchanged, for a
// missing, empty or unreadable file.
bool readtxtfile(const char* path, std::string& text);
// A text that starts with a UTF-16 byte-order mark becomes UTF-8; false for
// any other text (left as it is).
bool decodeUtf16(std::string& text);

// Writes text to a temporary file beside path and renames it over path, so
// a failed write (a full disk) leaves the old file whole; false then. An
// output (source false) replaces a link at path instead of writing through
// it; a source is never written through or in place of a link, nor when it
// is read-only, and reaches the disk before it replaces the old one.
// Another kind of file at path (a folder, a fifo) is never replaced.
bool replaceFile(const std::string& path, const std::string& text, bool source);

uint64_t getFileSize(const char* path);
// True only for an existing folder.
bool pathExist(const char* path);
// Creates the missing folders up to the one holding path's last component.
void createDirectoryS(const char* path);

// Installation folder: the parent of the executable's folder, with '/'.
std::string getBinPath();

}  // namespace xfilemethod

// Folder of the running executable, without a trailing '/'.
std::string GetExeDir();
