/*
 * Writes the TypeScript output: one ".ts" file per script that declares a class, and one ".d.ts"
 * file for the names the runtime supplies. saveTsFiles works out each target path and uses it as
 * the key for parallel writing, and saveToTsFile works it out again for its own file. Both go
 * through tsTarget, so key and written path agree. Reports and the shared failure flag are handled
 * inside parallel::shared.
 */
#include "tsoutput.h"

#include <string>
#include <utility>

#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "parallel.h"
#include "ScriptFile.h"
#include "tsnames.h"

namespace {

// Where the ".ts" file of f goes: false when f has none; name is empty when
// the declared name is refused.
bool tsTarget(const ScriptFile& f, std::string& declared, std::string& root, std::string& name) {
    // The parsed class comes first; tsName serves only when the file has no current class.
    const TokenClass* k = f.packageToken ? f.packageToken->currentClass : nullptr;
    if (!k && f.tsName.empty()) return false;
    declared = k ? k->declaredFullName : f.tsName;
    if (declared.empty()) return false;  // a class without name, reported when parsed
    root = tsOutputRoot(_ompilerOptions_.outputDir);
    // An empty root turns the output off without a report, whereas true with an empty name makes
    // saveToTsFile report a refusal.
    if (root.empty()) return false;
    name = tsFileName(declared);
    return true;
}

}  // namespace

void ScriptFile::saveToTsFile() {
    std::string declared, root, name;
    if (!tsTarget(*this, declared, root, name)) return;
    if (name.empty()) {
        // The strings are captured by value, path included, so the report depends on neither the
        // locals nor this object.
        parallel::shared([path = path, declared, root] { report<Diag::TsFileRefused>(path.c_str(), 0, declared, root); });
        return;
    }
    // No separator is added, so root has to bring its own: "out/" and "a/B" give "out/a/B.ts".
    const std::string file = root + name + ".ts";
    if (!ScriptFile::write(file.c_str(), scriptDec)) {
        parallel::shared([file] {
            report<Diag::TsFileNotWritten>(file.c_str(), 0, file);
            OneScriptFile::WriteFailed = true;
        });
    }
}

void saveTsFiles(const std::vector<ScriptFile*>& files) {
    // Files of one name write one after another, the last one staying.
    std::vector<std::string> paths(files.size());
    // paths keeps one entry per file, matched by index. A file without a target, or with a refused
    // name, has an empty key but is still passed on, so that saveToTsFile can report the refusal.
    // The pointers in files must not be null.
    for (size_t i = 0; i < files.size(); ++i) {
        std::string declared, root, name;
        if (tsTarget(*files[i], declared, root, name) && !name.empty()) paths[i] = root + name + ".ts";
    }
    parallel::forEachKeyed(paths, [&files](size_t i) { files[i]->saveToTsFile(); });
}

namespace {

// One declaration per run-time name; a name the project declares as a class
// keeps the project's.
const std::pair<const char*, const char*> kRuntimeNames[] = {
    {"Quor", "declare var Quor: any;"},
    {"Ts", "declare var Ts: any;"},
    {"__bind", "declare function __bind(receiver: any, method: any): any;"},
    {"__newvec", "declare function __newvec(size: number, value?: any): Array<any>;"},
    {"__DEBUGTYPE__", "declare function __DEBUGTYPE__(value: any, type: string): boolean;"},
    {"__DEBUGAS__", "declare function __DEBUGAS__(value: any, type: any): any;"},
    {"trace", "declare function trace(...values: any[]): void;"},
    {"int", "declare function int(value: any): number;"},
    {"uint", "declare function uint(value: any): number;"},
    {"Dictionary", "declare class Dictionary { constructor(weakKeys?: boolean); [key: string]: any; }"},
    // E4X values: their children, attributes and methods are reached by name.
    {"XML", "declare class XML { constructor(value?: any); [name: string]: any; }"},
    {"XMLList", "declare class XMLList { constructor(value?: any); [name: string]: any; }"},
    {"ArgumentError", "declare class ArgumentError extends Error { constructor(message?: any, id?: any); }"},
    {"DefinitionError", "declare class DefinitionError extends Error { constructor(message?: any, id?: any); }"},
    {"SecurityError", "declare class SecurityError extends Error { constructor(message?: any, id?: any); }"},
    {"VerifyError", "declare class VerifyError extends Error { constructor(message?: any, id?: any); }"},
    {"UninitializedError",
     "declare class UninitializedError extends Error { constructor(message?: any, id?: any); }"},
};

// What the runtime adds to the host's own objects.
const char* const kRuntimeAdditions =
    "interface Error { errorID: number; getStackTrace(): string; }\n"
    "interface ErrorConstructor { new (message?: any, id?: any): Error; (message?: any, id?: any): Error; }\n"
    "interface Array<T> { fixed: boolean; sortOn(names: any, options?: any): any; sort(options: number): any;"
    " sort(compare: (a: T, b: T) => number, options: number): any; }\n"
    "interface ArrayConstructor { CASEINSENSITIVE: number; DESCENDING: number; UNIQUESORT: number;"
    " RETURNINDEXEDARRAY: number; NUMERIC: number; }\n"
    "interface Date { fullYear: number; month: number; date: number; hours: number; minutes: number;"
    " seconds: number; milliseconds: number; readonly day: number; time: number;"
    " readonly timezoneOffset: number; fullYearUTC: number; monthUTC: number; dateUTC: number;"
    " hoursUTC: number; minutesUTC: number; secondsUTC: number; millisecondsUTC: number;"
    " readonly dayUTC: number; }\n";

}  // namespace

// Builds the text afresh from the fixed tables, the classes known at this moment and the useOskel
// option, so the project's classes have to be registered before the call.
std::string tsRuntimeDeclarations() {
    std::string out = "// Run-time names of the Quor engine that the TypeScript output calls.\n";
    for (const auto& d : kRuntimeNames) {
        // A project class named Dictionary, for example, drops the line for it here, since
        // TypeScript refuses two declarations of one class name.
        if (TokenClass::GetTokenClass(d.first)) continue;
        out += d.second;
        out += '\n';
    }
    // Embedded assets of a standalone build test for the library by name.
    if (!_ompilerOptions_.useOskel) out += "declare var oskel: any;\n";
    // TypeScript merges these interfaces with its own global ones. That works only while the text
    // has no top-level import or export, which would make it a module, and while Array keeps the
    // type parameter name T.
    out += kRuntimeAdditions;
    return out;
}

void saveTsRuntimeDeclarations() {
    const std::string root = tsOutputRoot(_ompilerOptions_.outputDir);
    // The same condition as in tsTarget: without an output root there are no ".ts" files, so no
    // declarations are needed either.
    if (root.empty()) return;
    std::string text = tsRuntimeDeclarations();
    ScriptFile::write((root + kTsRuntimeName + ".d.ts").c_str(), text);
}
