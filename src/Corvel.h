// The driver: command-line dispatch, the JavaScript translator and the build
// pipeline.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "As3ToScript.h"
#include "parallel.h"
#include "tokenizer.h"

class ScriptFile;

// Queues the sources of the class paths, parses each queued file once and
// translates every root.
class Corvel : public As3ToScript {
public:
    // Source paths to parse, in queue order.
    std::vector<std::string> fileList;

    // Queues the ".jas" and ".as" files below folder (given without a
    // trailing '/'), larger path hash first, leaving out excluded files.
    void addPath(const char* folder);
    // Queues one path unchanged.
    void addFile(const char* path);
    // Loads and pre-scans every entry (normalising it in place), then parses
    // each one that is not excluded.
    void withFiles(std::vector<std::string>& files);
    // Parses one registered file that declares a package; false when the
    // file is refused or was handed over before.
    bool withFile(const char* path) override;
    // Translates every root, also those appended while translating.
    void allToJs();

private:
    // A file tokenized ahead of its parsing, and what its tokenizing would
    // have done to shared records, done when it is parsed.
    struct Tokenized {
        Parse* parse = nullptr;
        parallel::Effects effects;
        CarriedState carried;
        // The file's warnings before: those after are its tokenizer's.
        size_t warnings = 0;
    };
    std::unordered_map<const ScriptFile*, Tokenized> tokenized_;

    // Tokenizes every file of files that withFile would parse, on all cores.
    void tokenizeAhead(const std::vector<std::string>& files);
    // file's root tokenized ahead, its effects done; null if there is none.
    Parse* takeTokenized(ScriptFile* file);
};

int _tmain1(int argc, const char** argv);

// Runs a build with the settings already read into _ompilerOptions_.
// Ends the process itself when the build fails.
void runBuild();
