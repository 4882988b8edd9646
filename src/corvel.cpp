#include "corvel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "flashtooskel.h"
#include "diagnostics.h"
#include "xfilemethod.h"
#include "xstringmethod.h"

static bool startsWith(const char* s, const char* prefix) { return strncmp(s, prefix, strlen(prefix)) == 0; }

void runBuild() {
    printf("Build failed.");
    fflush(stdout);
    exit(1);
}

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
                // The rewriter's work happens inside the constructor, as the object is not used
                // afterwards. b + 2 is the text behind the switch letter: "/Fabc" passes "abc",
                // and "/F" an empty string.
                case 'C': new FlashToOskel(a, nullptr, -1); return 0;
                case 'F': new FlashToOskel(a, b + 2, -3); return 0;
                case 'L': new FlashToOskel(a, b + 2, -2); return 0;
                case 'l': new FlashToOskel(a, b + 2, 2); return 0;
                case 'c': {
                    std::vector<std::string> pieces;
                    xstringmthod::splitstr(a, ';', pieces);
                    // Only the first piece gets mode 1; the others get -1, the mode of the 'C'
                    // switch.
                    for (size_t i = 0; i < pieces.size(); ++i)
                        new FlashToOskel(pieces[i].c_str(), nullptr, i == 0 ? 1 : -1);
                    return 0;
                }
                case 'f': FlashToOskel::PreChangeFlash(a); return 0;
                // An unknown switch letter is no error: the argument goes to the build as its
                // library folder.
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
    // "type=init:", the shortest prefix known here, has 10 characters, so anything shorter cannot
    // match.
    if (strlen(s) < 10) return 0;
    if (startsWith(s, "type=init:")) {
        FlashToOskel::PreChangeFlash(s + strlen("type=init:"));
        return 0;
    }
    const char* rest = nullptr;
    if (startsWith(s, "type=compileOnlyPlayer:")) {
        // Set before build, because runBuild takes its settings from this shared object.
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
    // "type=compile:/p/a.xml;/lib" builds "/p/a.xml" with the library folder "/lib"; further
    // pieces are ignored.
    build(pieces[0].c_str(), pieces.size() >= 2 ? pieces[1].c_str() : nullptr);
    return 0;
}
