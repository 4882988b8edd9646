// One class (or unnamed-package function) that a file uses from another file.
#pragma once

#include <string>

class ScriptFile;

class UseCLass {
public:
    // Full name of the class; the bare name of an unnamed-package function.
    std::string name;
    // The declaring file; null when it has no ScriptFile.
    ScriptFile* file;

    UseCLass(std::string name, ScriptFile* file);
};
