// TypeScript output: each file's ".ts" file and the declarations of the
// run-time names beside them.
#pragma once

#include <string>
#include <vector>

class ScriptFile;

// The declarations of the run-time names that TypeScript output calls (the
// objects Ts and Quor, the helpers and the AS3 globals), less those the
// project declares as classes of its own.
std::string tsRuntimeDeclarations();
// Writes the ".ts" file of every file of files (ScriptFile::saveToTsFile)
// on all cores; the diagnostics come in the order of files.
void saveTsFiles(const std::vector<ScriptFile*>& files);
// Writes tsRuntimeDeclarations() as kTsRuntimeName + ".d.ts" beside the
// ".ts" files.
void saveTsRuntimeDeclarations();
