// Class and file ordering: weights, the two sorts and the release
// reachability walk.
#pragma once

#include <vector>

class ScriptFile;
class TokenClass;

// Larger orderWeight first (strict).
bool SortByM1(const TokenClass* a, const TokenClass* b);
// Larger key (fileIndex + weight) first (strict).
bool SortByExtenedDeph(const ScriptFile* a, const ScriptFile* b);

// Weights every class of a file that is not excluded and returns those
// classes sorted, larger orderWeight first; ties keep creation order. Also
// raises the weights of the classes' files.
std::vector<TokenClass*> weighAndSortClasses();
// Appends the classes with a static initialiser, in list order, to the init
// lists of their modules; files left out of the build are skipped.
void addStaticInitClasses(const std::vector<TokenClass*>& classes);
// The weight a file gets once it is in the output list.
void adjustOutputFileWeight(ScriptFile* file);
// Larger key first; equal keys by path.
void sortOutputFiles(std::vector<ScriptFile*>& files);
