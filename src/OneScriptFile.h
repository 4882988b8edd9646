// Output modules: one JavaScript file each, filled with the translated text
// of the source files that lie under the module's folders.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class UseCLass;

class OneScriptFile {
public:
    // Translated texts in output order, then the end script; the rendered
    // text once the module has been saved.
    std::string script;
    // Class names to initialise, each followed by ','; the init call after
    // endInitScript.
    std::string initClassList;
    // Output file; a relative name lies in CompilerOptions::outputDir.
    std::string fileName;
    std::string endScript;
    // False: this module carries the runtime prelude.
    bool noPrelude = true;
    bool saved = false;
    // 1000 or more: the module registers itself through window.quorlib.
    int32_t moduleIndex = -1;
    // Classes used by the module's files, by local (mini) name.
    std::unordered_map<std::string, UseCLass*> usedClasses;

    OneScriptFile();

    // Renders the module once and writes its file when due; later calls
    // return the rendered text and do nothing else.
    const std::string& save();
    // The Oskel head (with the Oskel runtime) and the debug checkers (in
    // debug builds).
    std::string toFlashJSHead();
    // The import line of the wrapped form; empty when nothing is imported.
    std::string importClassToString();
    // Turns initClassList into "\tQuor.__init([...]);" (once).
    void endInitScript();

    // Registers a module for folder; name null names it after the folder.
    // A name that is absolute or holds a ".." segment is refused with an
    // error line, and nothing is registered (null is returned).
    static OneScriptFile* AddJsModule(const char* folder, const char* name, bool engine, bool isMain, int index);
    // Maps folder to the engine-library module "quor.js", created on demand.
    static OneScriptFile* AddTindleModule(const char* folder);
    // The module whose folder occurs in path (the longest such folder, ties
    // by byte order); MainOneScriptFile when there is none.
    static OneScriptFile* getOneScriptFile(const char* path);
    // Moves the prelude to the engine-library module when there is one and
    // turns every init list into its init call.
    static void EndInitScript();
    // Appends each module's end script to its script.
    static void AddEndScript();
    // Renders and writes every module. False when a module file could not be
    // written (each such path is reported with an error line); the build
    // must then fail.
    static bool saveAll();
    // The file that holds the main script as written: the main module of
    // module.def when there is one, else the default module's file.
    static std::string MainFileName();
    // True once a module file could not be written or a module of
    // module.def was refused.
    static bool WriteFailed;

    // Folder (ending in '/') to its module.
    static std::unordered_map<std::string, OneScriptFile*> jsModleMap;
    static OneScriptFile* Main;
    static OneScriptFile* Tindle;
    // Every module created by the registration calls, in creation order.
    static std::vector<OneScriptFile*> Modules;

    // Test support: forgets every module and resets the default module.
    static void ResetForTests();

private:
    // Functions opened by the rendered text that no text of it closes.
    int openFunctions = 0;
    std::string render();
};

// The default module; its file is the main script.
extern OneScriptFile MainOneScriptFile;

// Reads projectFolder + "module.def" (projectFolder ends with '/') and
// registers its modules; 1 when a main module was registered, else 0.
int LoadModuleDef(const char* projectFolder);

// True for a module file name that could leave the output folder: absolute,
// or holding a ".." segment.
bool isUnsafeModuleName(const std::string& name);
