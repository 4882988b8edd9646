#include "xfilemethod.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem.hpp>

#include "BuildState.h"
#include "diagnostics.h"
#include "parallel.h"
#include "xstringmethod.h"

namespace fs = boost::filesystem;

namespace xfilemethod {

namespace {

inline bool isSep(char c) { return c == '/' || c == '\\'; }

using xstringmthod::endsWith;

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

struct FolderId {
    dev_t dev;
    ino_t ino;
    bool operator<(const FolderId& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

struct Walk {
    const std::string& suffix;
    std::vector<std::string>& out;
    std::set<FolderId> seen;       // real folders already listed
    std::vector<std::string> links;  // links to folders, listed after the real tree
};

// A special file that a listing meets is never opened; it is named once.
void skipSpecial(const std::string& path) {
    parallel::shared([path] {
        if (buildState().skippedSpecialFiles.insert(path).second)
            report<Diag::NotRegularFileSkipped>(path.c_str(), 0);
    });
}

// folder ends with '/' and is used as scratch space for the entry paths.
// The entry types come from the folder listing; only links, and entries of a
// file system that gives no type, cost a stat. A folder already listed (the
// target of a link, a cycle) is not listed again.
void walk(std::string& folder, Walk& w) {
    struct Entry {
        std::string name;
        bool isDir;
    };
    std::vector<Entry> entries;
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    struct stat self;
    if (fstat(dirfd(d), &self) != 0 || !w.seen.insert({self.st_dev, self.st_ino}).second) {
        closedir(d);
        return;
    }
    const size_t keep = folder.size();
    while (const dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        unsigned char type = e->d_type;
        if (type != DT_DIR && type != DT_REG) {
            folder.resize(keep);
            folder += name;
            struct stat st;
            if (type == DT_UNKNOWN && lstat(folder.c_str(), &st) == 0)
                type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
            if (type == DT_LNK && stat(folder.c_str(), &st) == 0) {
                if (S_ISDIR(st.st_mode)) {
                    w.links.push_back(folder + '/');
                    continue;
                }
                if (!S_ISREG(st.st_mode)) type = DT_FIFO;
            }
            // fifos, sockets and devices would block or never end a read
            if (type != DT_DIR && type != DT_REG && type != DT_LNK) {
                if (endsWith(folder, w.suffix)) skipSpecial(folder);
                continue;
            }
        }
        entries.push_back({name, type == DT_DIR});
    }
    closedir(d);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });

    for (const Entry& e : entries) {
        folder.resize(keep);
        folder += e.name;
        if (e.isDir) {
            folder += '/';
            walk(folder, w);
        } else if (e.name.find('\\') == std::string::npos) {
            if (endsWith(folder, w.suffix)) w.out.push_back(folder);
        } else {
            std::string path = folder;
            adjustfilename(path);
            if (endsWith(path, w.suffix)) w.out.push_back(std::move(path));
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

int dir(const char* folder, const char* suffix, std::vector<std::string>& out, [[maybe_unused]] int limit,
        bool followFolderLinks) {
    if (!folder) return 0;
    try {
        std::string tail = suffix ? suffix : "";
        adjustfilename(tail);
        std::string base = getFile_Path(folder, false);
        if (base.empty() || base.back() != '/') base += '/';
        boost::system::error_code ec;
        const fs::file_status st = fs::status(base, ec);
        if (!ec && fs::exists(st)) {
            // Links to folders are followed once the real tree is listed, so
            // a folder reached both ways is listed under its real path.
            Walk w{tail, out, {}, {}};
            walk(base, w);
            for (size_t i = 0; followFolderLinks && i < w.links.size(); ++i) {
                std::string link = w.links[i];
                walk(link, w);
            }
        }
    } catch (...) {
        // an unreadable folder lists nothing more
    }
    return static_cast<int>(out.size());
}

char* readfile(const char* path, int& size, const char* mode) {
    const std::string p = getFile_Path(path, false);
    size = 0;
    // Opened without blocking and read only when it is a regular file: a
    // fifo or a device never holds the build up.
    const int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        if (known && !S_ISDIR(st.st_mode)) skipSpecial(p);
        close(fd);
        return nullptr;
    }
    // (O_NONBLOCK does not change how a regular file reads.)
    FILE* f = st.st_size > 0 && static_cast<uint64_t>(st.st_size) <= static_cast<uint64_t>(INT_MAX)
                  ? fdopen(fd, mode ? mode : "rb")
                  : nullptr;
    if (!f) {
        close(fd);
        return nullptr;
    }
    size = static_cast<int>(st.st_size);
    char* buf = new char[static_cast<size_t>(size) + 1];
    const size_t got = std::fread(buf, 1, static_cast<size_t>(size), f);
    std::fclose(f);
    if (got == 0) {
        delete[] buf;
        size = 0;
        return nullptr;
    }
    buf[got] = 0;
    size = static_cast<int>(got);
    return buf;
}

namespace {

void putUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool decodeUtf16(std::string& text) {
    if (text.size() < 2) return false;
    const unsigned char b0 = static_cast<unsigned char>(text[0]), b1 = static_cast<unsigned char>(text[1]);
    const bool little = b0 == 0xFF && b1 == 0xFE;
    if (!little && !(b0 == 0xFE && b1 == 0xFF)) return false;
    const auto unit = [&](size_t i) -> uint32_t {
        const unsigned char a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
        return little ? a | (b << 8) : (a << 8) | b;
    };
    std::string out;
    out.reserve(text.size());
    size_t i = 2;
    for (; i + 1 < text.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < text.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;  // a lone surrogate
        }
        putUtf8(out, c);
    }
    if (i < text.size()) putUtf8(out, 0xFFFD);  // an odd last byte
    text.swap(out);
    return true;
}

bool readwholetext(const char* path, std::string& text) {
    int size = 0;
    char* buf = readfile(path, size, "rb");
    if (!buf) return false;
    std::string whole(buf, static_cast<size_t>(size));
    delete[] buf;
    decodeUtf16(whole);
    text.swap(whole);
    return true;
}

bool readtxtfile(const char* path, std::string& text) {
    std::string whole;
    if (!readwholetext(path, whole)) return false;
    text.assign(whole.c_str());
    return true;
}

bool replaceFile(const std::string& path, const std::string& text, bool source) {
    struct stat st;
    bool exists = false;
    mode_t perm;
    const bool found = lstat(path.c_str(), &st) == 0;
    if (!found && errno != ENOENT) return false;
    const bool link = found && S_ISLNK(st.st_mode);
    if (link && source) return false;
    if (found && !link) {
        // A source that could not be opened for writing is not replaced
        // either; a link at an output's path is replaced, not followed.
        if (!S_ISREG(st.st_mode) || (source && access(path.c_str(), W_OK) != 0)) return false;
        exists = true;
        perm = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        perm = 0666 & ~mask;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    std::string name = folder + ".vellox-XXXXXX";
    std::vector<char> tmp(name.begin(), name.end());
    tmp.push_back('\0');
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return false;

    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    ok = ok && fchmod(fd, perm) == 0;
    if (ok && exists && fchown(fd, st.st_uid, st.st_gid) != 0) {
        // another owner cannot be kept; the file then belongs to this user
    }
    // A rewritten source must survive a crash; outputs are written again.
    if (source) ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tmp.data(), path.c_str()) == 0;
    if (!ok) unlink(tmp.data());
    return ok;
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
