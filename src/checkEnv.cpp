#include "checkEnv.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <boost/filesystem.hpp>

#include "diagnostics.h"
#include "xfilemethod.h"
#include "xstringmethod.h"

namespace {

const char kDialogProgram[] = "/usr/bin/zenity";

// The first sub-folder of folder in name order, with a trailing '/'.
std::string firstSubFolder(const std::string& folder) {
    namespace fs = boost::filesystem;
    // With error codes, a missing or unreadable folder does not throw: the loop just ends and the
    // name found so far, perhaps none, is used.
    boost::system::error_code ec;
    fs::directory_iterator it(folder, ec);
    std::string first;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        boost::system::error_code sec;
        if (!fs::is_directory(it->status(sec)) || sec) continue;
        const std::string name = it->path().filename().string();
        // Directory listings come in no fixed order, so the smallest name is kept. The comparison
        // is by bytes: "10" comes before "9".
        if (first.empty() || name < first) first = name;
    }
    if (first.empty()) return first;
    return folder + (folder.back() == '/' ? "" : "/") + first + "/";
}

// The value of the key RECENT_WORKSPACES at the start of a line, up to the
// line's end; the first line counts too (the editor writes its keys in any
// order).
bool recentWorkspacesValue(const std::string& prefs, std::string& value) {
    static const std::string key = "RECENT_WORKSPACES=";
    for (size_t p = prefs.find(key); p != std::string::npos; p = prefs.find(key, p + 1)) {
        // Skips a match inside a longer key or a value; only one at the start of the text or of a
        // line counts.
        if (p > 0 && prefs[p - 1] != '\n' && prefs[p - 1] != '\r') continue;
        const size_t from = p + key.size();
        const size_t end = prefs.find_first_of("\r\n", from);
        value = prefs.substr(from, end == std::string::npos ? std::string::npos : end - from);
        return true;
    }
    return false;
}

}  // namespace

int showCaution(const char* text, const char* dialogProgram) {
    if (!text) text = "";
    fprintf(stderr, "\n==== Caution ====\n%s\n=================\n", text);
    fflush(stderr);
    if (!dialogProgram || access(dialogProgram, X_OK) != 0) return 0;

    // Everything the child needs is built before the fork.
    const std::string textArgument = std::string("--text=") + text;
    // execv takes non-const pointers but does not change the strings. textArgument has to stay
    // alive until the fork, since argv points into it.
    char* const argv[] = {const_cast<char*>(dialogProgram), const_cast<char*>("--warning"),
                          const_cast<char*>("--no-markup"), const_cast<char*>(textArgument.c_str()), nullptr};
    fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(dialogProgram, argv);
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
        // from the parent; showCaution then returns 127.
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A dialog ended by a signal has no exit status and gives -1, like a failed fork.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int MessageBox1(const char* text, const char*) { return showCaution(text, kDialogProgram); }

std::string checkToString(const char* s) {
    std::string out;
    if (!s) return out;
    for (; *s; ++s) {
        // The characters C\:\\a\nD become C:\a, a line feed and D.
        if (*s != '\\' || !s[1]) {
            out += *s;  // a backslash at the end stays
            continue;
        }
        ++s;
        if (*s == 'n')
            out += '\n';
        else if (*s == 'u')
            out += "%u";
        else
            out += *s;
    }
    return out;
}

bool ReadFbSetup(int version, std::vector<std::string>& workspaces) {
    workspaces.clear();
    const char* home = getenv("HOME");
    if (!home || !*home) {
        printf("%s", diagText<Diag::HomePathUnknown>());
        return false;
    }
    std::string folder = std::string(home) + "/Documents/Adobe Flash Builder 4.";
    if (version == 10)
        folder += "5/cascaded/";
    else if (version == 11)
        folder += "6/cascaded/";
    else if (version == 12)
        folder += "7/cascaded/";
    if (!xfilemethod::pathExist(folder.c_str())) return true;

    const std::string install = firstSubFolder(folder);
    if (install.empty()) return true;
    std::string prefs;
    if (!xfilemethod::readtxtfile((install + "configuration/.settings/org.eclipse.ui.ide.prefs").c_str(), prefs))
        return true;
    std::string value;
    if (!recentWorkspacesValue(prefs, value)) return true;
    const std::string folders = xstringmthod::unescape(checkToString(value.c_str()).c_str());
    xstringmthod::splitstr(folders.c_str(), '\n', workspaces);
    return true;
}
