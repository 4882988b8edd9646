#include "tsoutput.h"

#include <string>
#include <utility>

#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "tsnames.h"

void ScriptFile::saveToTsFile() {
    const TokenClass* k = packageToken ? packageToken->currentClass : nullptr;
    if (!k && tsName.empty()) return;
    const std::string& declared = k ? k->declaredFullName : tsName;
    if (declared.empty()) return;  // a class without name, reported when parsed
    const std::string root = tsOutputRoot(_ompilerOptions_.outputDir);
    if (root.empty()) return;
    const std::string name = tsFileName(declared);
    if (name.empty()) {
        report<Diag::TsFileRefused>(path.c_str(), 0, declared, root);
        return;
    }
    const std::string file = root + name + ".ts";
    if (!ScriptFile::write(file.c_str(), scriptDec)) {
        report<Diag::TsFileNotWritten>(file.c_str(), 0, file);
        OneScriptFile::WriteFailed = true;
    }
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

std::string tsRuntimeDeclarations() {
    std::string out = "// Run-time names of the Quor engine that the TypeScript output calls.\n";
    for (const auto& d : kRuntimeNames) {
        if (TokenClass::GetTokenClass(d.first)) continue;
        out += d.second;
        out += '\n';
    }
    // Embedded assets of a standalone build test for the library by name.
    if (!_ompilerOptions_.useOskel) out += "declare var oskel: any;\n";
    out += kRuntimeAdditions;
    return out;
}

void saveTsRuntimeDeclarations() {
    const std::string root = tsOutputRoot(_ompilerOptions_.outputDir);
    if (root.empty()) return;
    std::string text = tsRuntimeDeclarations();
    ScriptFile::write((root + kTsRuntimeName + ".d.ts").c_str(), text);
}
