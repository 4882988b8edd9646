// What a build gathers beside the name registries, and the reset that lets a
// further build in the same process start as the first one did.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

class Token;

struct BuildState {
    // Pre-scan: the files and the folders scanned so far.
    std::unordered_map<std::string, bool> scannedFiles;
    std::unordered_map<std::string, bool> scannedFolders;

    // Members in custom namespaces: the renamed ones as "ns::name", the
    // spelling of every word written with a qualifier, and the namespace and
    // declared name of every namespaced declaration (and of its name token).
    struct Namespaced {
        std::string space, name;
    };
    std::unordered_set<std::string> renamedMembers;
    std::unordered_map<const Token*, std::string> qualifiedWords;
    std::unordered_map<const Token*, Namespaced> namespacedDeclarations;

    // Tokens of included text, by the file they came from: their lines count
    // in that file. The paths are kept once each.
    std::unordered_map<const Token*, const std::string*> includedTokens;
    std::deque<std::string> includedPaths;

    // Class files found by the end of their path ("/a/b/C.as").
    std::unordered_map<std::string, std::string> foundClassFiles;

    // The quick-compile cache read at the start of the build: the stub of its
    // settings record, whether settings and sources were checked, when it
    // was read (seconds), and the constants declared outside the library.
    std::string cacheSettingsStub;
    bool cacheChecked = false;
    uint64_t cacheReadAt = 0;
    std::unordered_set<std::string> projectConstants;

    // Classes made so far; their numbers follow creation order.
    uint64_t classCount = 0;

    // Files reported as skipped for not being regular files.
    std::set<std::string> skippedSpecialFiles;

    // Empties all of this, the name and file registries, the output modules,
    // the errors and the quick-compile records, and puts the settings, the
    // switches and the tokenizer's pending comment back as they are at start.
    // Defined by the driver (BuildState.cpp), whose state it resets too.
    void reset();
};

// The state of the build in progress; never freed.
inline BuildState& buildState() {
    static BuildState* const state = new BuildState;
    return *state;
}
