/*
 * Normalises paths, lists folders, reads whole files and finds the program's own location on a
 * POSIX system. Listing and reading first pass their path through the same conversion to an
 * absolute form with forward slashes; the size, existence and folder-creation helpers use the path
 * as given. Failures are reported through empty strings, zero, false or null, and file system
 * exceptions are caught here. The recursive listing shares one path buffer between its levels,
 * each of which restores the length it was given.
 */
#include "xfilemethod.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem.hpp>

namespace fs = boost::filesystem;

namespace xfilemethod {

namespace {

inline bool isSep(char c) { return c == '/' || c == '\\'; }

// An empty tail matches every string, which is how dir lists all files when it gets no suffix.
inline bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() &&
           std::memcmp(s.data() + s.size() - tail.size(), tail.data(), tail.size()) == 0;
}

// One pass over n bytes; returns the new length.
size_t adjustRange(char* p, size_t n) {
    // w never overtakes r, since each step writes at most one byte for each byte read; this is
    // what allows working in place.
    size_t w = 0;
    // Starting with '/' lets a leading "./" be dropped too. Dropping a segment leaves prev
    // unchanged, so several in a row go: "a/././/b" becomes "a/b". A final "." without a separator
    // after it stays.
    char prev = '/';  // the input byte before r, separators already turned to '/'
    for (size_t r = 0; r < n;) {
        char c = p[r];
        if (c == '\\') c = '/';
        if (c == '/') {
            if (w == 0 || p[w - 1] != '/') p[w++] = '/';
            prev = '/';
            ++r;
        } else if (c == '.' && prev == '/' && r + 1 < n && isSep(p[r + 1])) {
            r += 2;  // a "./" segment; a "." inside a name ("x./") stays
        } else {
            p[w++] = c;
            prev = c;
            ++r;
        }
    }
    return w;
}

// Drops each ".." segment together with the segment before it. A ".." with
// no segment before it ends the steps; ".." inside a name is kept.
void parentSteps(std::string& s) {
    // In "/a/b/../c" the ".." is at 5 and the slash before "b" at 2; erasing 5 bytes from there
    // leaves "/a/c".
    size_t from = 0;
    for (;;) {
        const size_t d = s.find("..", from);
        if (d == std::string::npos) return;
        const bool segment = (d == 0 || s[d - 1] == '/') && (d + 2 == s.size() || s[d + 2] == '/');
        if (!segment) {
            from = d + 2;
            continue;
        }
        // This also keeps d - 2 from wrapping below zero. The search starts at d - 2 to pass over
        // the slash directly before the "..".
        if (d < 2) return;  // "../" or "/../": nothing to drop
        const size_t p2 = s.rfind('/', d - 2);
        if (p2 == std::string::npos) return;
        s.erase(p2, d + 2 - p2);
        // The text before p2 has been scanned already, and what follows has moved up to p2.
        from = p2;
    }
}

bool workingFolder(std::string& cwd) {
    std::vector<char> buf(512);
    for (;;) {
        if (getcwd(buf.data(), buf.size())) {
            cwd.assign(buf.data());
            return true;
        }
        // ERANGE only says the buffer was too small, so it is doubled and tried again; other
        // errors end the search.
        if (errno != ERANGE) return false;
        buf.resize(buf.size() * 2);
    }
}

// folder ends with '/' and is used as scratch space for the entry paths.
// The entry types come from the folder listing; only links, and entries of a
// file system that gives no type, cost a stat.
void walk(std::string& folder, const std::string& suffix, std::vector<std::string>& out) {
    struct Entry {
        std::string name;
        bool isDir;
    };
    // Entries are gathered first and the folder is closed before descending, so a deep tree
    // doesn't hold one open handle per level.
    std::vector<Entry> entries;
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    const size_t keep = folder.size();
    while (const dirent* e = readdir(d)) {
        const char* name = e->d_name;
        // Following "." or ".." would make the recursion revisit the same folders.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            folder.resize(keep);
            folder += name;
            struct stat st;
            // lstat describes the link itself, where stat would describe its target. If it fails,
            // the type stays unknown and the entry is treated as a file; so is a link whose target
            // can't be reached.
            if (type == DT_UNKNOWN && lstat(folder.c_str(), &st) == 0)
                type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
            // links to folders are not walked
            if (type == DT_LNK && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        }
        entries.push_back({name, type == DT_DIR});
    }
    closedir(d);
    // readdir promises no order; sorting by bytes makes the listing repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });

    for (const Entry& e : entries) {
        folder.resize(keep);
        folder += e.name;
        if (e.isDir) {
            folder += '/';
            walk(folder, suffix, out);
        } else if (e.name.find('\\') == std::string::npos) {
            // The suffix is compared with the whole path, so it may reach back into folder names.
            if (endsWith(folder, suffix)) out.push_back(folder);
        } else {
            // A backslash is an ordinary name byte here, but the result must use '/' only. The
            // change is made on a copy because folder must keep the real name.
            std::string path = folder;
            adjustfilename(path);
            if (endsWith(path, suffix)) out.push_back(std::move(path));
        }
    }
    folder.resize(keep);
}

}  // namespace

// The result is never longer than the input, so the terminator fits in the caller's buffer.
char* adjustfilename(char* path) {
    if (!path) return nullptr;
    path[adjustRange(path, std::strlen(path))] = 0;
    return path;
}

std::string& adjustfilename(std::string& path) {
    path.resize(adjustRange(&path[0], path.size()));
    return path;
}

std::string getFile_Path(const char* path, bool toFolder) {
    if (!path) return std::string();
    std::string s;
    const size_t n = std::strlen(path);
    if (n >= 2) s.assign(path, n);

    if (s.compare(0, 8, "file:///") == 0) {
        s.erase(0, s.size() >= 10 && s[9] == ':' ? 8 : 7);
    } else if (s.size() < 2 || (s[0] != '/' && s[1] != ':')) {
        std::string cwd;
        // If the working folder can't be found, the path stays relative and is only normalised.
        if (workingFolder(cwd)) {
            std::printf("cwd:%s\n", cwd.c_str());
            cwd += '/';
            s.insert(0, cwd);
        }
    }
    // This must come before parentSteps, which knows only '/' and would take the gap in "a//../b"
    // for a segment of its own.
    adjustfilename(s);
    parentSteps(s);

    if (toFolder) {
        // "/a/b.txt" becomes "/a/", while "/a/b" has no point in its last segment and stays whole,
        // without a trailing slash.
        const size_t slash = s.rfind('/');
        if (slash != std::string::npos && s.find('.', slash + 1) != std::string::npos)
            s.resize(slash + 1);
    }
    return s;
}

// The search runs from the end, so a path that already ends in a separator comes back whole.
std::string getFilePath(const char* path) {
    if (!path) return std::string();
    const size_t n = std::strlen(path);
    for (size_t i = n; i-- > 1;)
        if (isSep(path[i])) return std::string(path, i + 1);
    return std::string(path, n);
}

// A null prefix or suffix matches anything. The two may overlap: "aba" matches prefix "ab" with
// suffix "ba".
bool dirMatching(const char* prefix, const char* name, const char* suffix) {
    if (!name) name = "";
    const size_t n = std::strlen(name);
    const size_t pn = prefix ? std::strlen(prefix) : 0;
    const size_t sn = suffix ? std::strlen(suffix) : 0;
    return n >= pn && n >= sn && std::memcmp(name, prefix ? prefix : "", pn) == 0 &&
           std::memcmp(name + n - sn, suffix ? suffix : "", sn) == 0;
}

int dir(const char* folder, const char* suffix, std::vector<std::string>& out,
        [[maybe_unused]] int limit) {
    if (!folder) return 0;
    try {
        std::string tail = suffix ? suffix : "";
        // The suffix gets the same normalisation as the paths it is compared with.
        adjustfilename(tail);
        std::string base = getFile_Path(folder, false);
        // walk appends entry names directly to this string and needs the slash.
        if (base.empty() || base.back() != '/') base += '/';
        boost::system::error_code ec;
        const fs::file_status st = fs::status(base, ec);
        if (!ec && fs::exists(st)) walk(base, tail, out);
    } catch (...) {
        // an unreadable folder lists nothing more
    }
    // Entries that were in out before the call are counted too, and files found before an
    // exception remain.
    return static_cast<int>(out.size());
}

// The caller owns the buffer and must release it with delete[]. Null with size 0 stands for a
// missing file and for an empty one alike.
char* readfile(const char* path, int& size, const char* mode) {
    const std::string p = getFile_Path(path, false);
    size = 0;
    FILE* f = std::fopen(p.c_str(), mode ? mode : "rb");
    if (!f) return nullptr;
    // The size of the file opened: one system call where a size query by
    // name takes two.
    struct stat st;
    // Opening a folder for reading can succeed, hence the test for a regular file. The upper limit
    // exists because size is an int.
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        static_cast<uint64_t>(st.st_size) > static_cast<uint64_t>(INT_MAX)) {
        std::fclose(f);
        return nullptr;
    }
    size = static_cast<int>(st.st_size);
    // The sum is made in size_t, as adding 1 to an int of INT_MAX would overflow.
    char* buf = new char[static_cast<size_t>(size) + 1];
    const size_t got = std::fread(buf, 1, static_cast<size_t>(size), f);
    std::fclose(f);
    if (got == 0) {
        delete[] buf;
        size = 0;
        return nullptr;
    }
    // The read may deliver fewer bytes than the file size announced, so both the terminator and
    // size follow the bytes actually read.
    buf[got] = 0;
    size = static_cast<int>(got);
    return buf;
}

bool readtxtfile(const char* path, std::string& text) {
    int size = 0;
    char* buf = readfile(path, size, "rb");
    if (!buf) return false;
    // Assigning from a C string ends the text at the first NUL byte of the file.
    text.assign(buf);
    delete[] buf;
    return true;
}

uint64_t getFileSize(const char* path) {
    if (!path) return 0;
    try {
        const fs::path p(path);
        // status follows symbolic links, so a link to a regular file yields its target's size.
        // Folders and missing files give 0.
        if (!fs::is_regular_file(fs::status(p))) return 0;
        return fs::file_size(p);
    } catch (const fs::filesystem_error&) {
        return 0;
    }
}

bool pathExist(const char* path) {
    if (!path) return false;
    try {
        return fs::is_directory(fs::status(fs::path(path)));
    } catch (const fs::filesystem_error&) {
        return false;
    }
}

void createDirectoryS(const char* path) {
    if (!path) return;
    // What follows the last '/' is never created: "out/a/b.ts" makes "out/a". With the only slash
    // in front there is just the root, which needs no creating.
    const char* slash = std::strrchr(path, '/');
    if (!slash || slash == path) return;
    try {
        fs::create_directories(fs::path(std::string(path, static_cast<size_t>(slash - path))));
    } catch (const fs::filesystem_error&) {
        // an existing file in the way or no permission: nothing to do
    }
}

// GetExeDir returns no trailing slash, so getFilePath goes up one level: "/opt/app/bin" gives
// "/opt/app/".
std::string getBinPath() { return getFilePath(GetExeDir().c_str()); }

}  // namespace xfilemethod

std::string GetExeDir() {
    std::vector<char> buf(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return std::string();
        // readlink adds no NUL and cuts a long target silently. A completely filled buffer may
        // therefore be cut, and the call is repeated with twice the room.
        if (static_cast<size_t>(n) < buf.size()) {
            std::string p(buf.data(), static_cast<size_t>(n));
            const size_t slash = p.rfind('/');
            if (slash != std::string::npos) p.resize(slash);
            return p;
        }
        buf.resize(buf.size() * 2);
    }
}
