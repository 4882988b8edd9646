/*
 * Weighs the registered classes and their files, derives the class and file orders from those
 * weights, and marks the files reachable from the first ones. The weights build up on the shared
 * class and ScriptFile records: weighAndSortClasses() and adjustOutputFileWeight() add to them,
 * and sortOutputFiles() only reads them, so it has to come last. The marks that checkUse() leaves
 * are read by addStaticInitClasses(), which writes used classes ahead of their users.
 */
#include "ordering.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "Parse.h"
#include "TokenClass.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "xstringmethod.h"

namespace {

using xstringmthod::startsWith;

// Null when the class has no root, so callers test the result; a root without a file of its own is
// looked up by path.
ScriptFile* fileOf(const TokenClass* k) {
    Parse* root = k->root;
    if (!root) return nullptr;
    return root->scriptFile ? root->scriptFile : ScriptFile::find(root->path);
}

// The classes of the registry, each once, in creation order.
std::vector<TokenClass*> registeredClasses() {
    std::vector<TokenClass*> all;
    const auto& map = TokenClass::_classMap_();
    all.reserve(map.size());
    for (const auto& entry : map)
        if (entry.second) all.push_back(entry.second);
    // Creation numbers are unique, so a class stands twice only next to itself.
    std::sort(all.begin(), all.end(),
              [](const TokenClass* a, const TokenClass* b) { return a->classNumber < b->classNumber; });
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// Adds amount instead of assigning it, so a smaller earlier weight still counts: 100 raised by
// 10000 gives 10100. A weight already at amount or more stays as it is. Class and file are tested
// separately.
void raise(int32_t& orderWeight, ScriptFile* file, int32_t amount) {
    if (orderWeight < amount) orderWeight += amount;
    if (file && file->weight < amount) file->weight += amount;
}

// Library categories by full name.
void weighCategory(TokenClass* k, ScriptFile* file) {
    const std::string& n = k->fullName;
    if (startsWith(n, "oskel.method.") || n == "Browser") {
        raise(k->orderWeight, file, 100000000);
        return;
    }
    if (n == "Quor" || n == "int" || n == "Number" || startsWith(n, "oskel.events.") ||
        startsWith(n, "oskel.utils.") || startsWith(n, "oskel.quor.utils."))
        raise(k->orderWeight, file, 1000000);
    // Names such as "oskel.events.X" match here too, but starting from 0 they already hold
    // 1000000, so this raise leaves them alone.
    if (startsWith(n, "oskel.") || startsWith(n, "mx.core.")) raise(k->orderWeight, file, 10000);
}

double fileKey(const ScriptFile* f) { return static_cast<double>(f->fileIndex) + f->weight; }

}  // namespace

bool SortByM1(const TokenClass* a, const TokenClass* b) { return a->orderWeight > b->orderWeight; }

bool SortByExtenedDeph(const ScriptFile* a, const ScriptFile* b) { return fileKey(a) > fileKey(b); }

std::vector<TokenClass*> weighAndSortClasses() {
    const std::vector<TokenClass*> all = registeredClasses();
    std::vector<TokenClass*> list;
    list.reserve(all.size());
    for (TokenClass* k : all) {
        const Parse* root = k->root;
        if (_ompilerOptions_.excludeThisFile(root ? root->path.c_str() : "")) continue;
        k->makeExtendsDeph();
        ScriptFile* file = fileOf(k);
        // Only a file still below 1.0 takes this base, so a later class of the same file normally
        // leaves it alone. An extendsWeight of 3 gives 97.
        if (file && file->weight < 1.0) file->weight = 100.0 - k->extendsWeight;
        weighCategory(k, file);
        list.push_back(k);
    }
    // Root classes lead their files, excluded ones included.
    for (TokenClass* k : all) {
        // This needs its own loop after the one above: 100 added first would lift a file past 1.0
        // and keep it from getting its base weight. The bonus adds up, so two such classes give
        // 200.
        if (!k->superName.empty() || !(k->modifierFlags & TOKEN_FLAG_PUBLIC)) continue;
        if (ScriptFile* file = fileOf(k)) file->weight += 100.0;
    }
    // list is in creation order, so equal weights keep it.
    std::stable_sort(list.begin(), list.end(), SortByM1);
    return list;
}

namespace {

// Appends k to its module's init list, after the listed classes that its
// class-body statements use, so that what they read is initialised.
void addStaticInit(TokenClass* k, const std::unordered_set<TokenClass*>& listed,
                   std::unordered_set<TokenClass*>& seen) {
    // Marking before the recursion ends cycles: if listed classes A and B use each other and both
    // need static initialisation, starting at A writes "B,A,".
    if (!seen.insert(k).second) return;
    for (TokenClass* u : k->initUses)
        if (listed.count(u)) addStaticInit(u, listed, seen);
    // Tested only after the recursion, so a class that needs no entry itself still brings in the
    // classes it uses.
    if (!k->usesStaticInit || k->fullName.empty()) return;
    ScriptFile* file = k->root ? k->root->scriptFile : nullptr;
    if (!file || file->visitMark < 0) return;
    std::string& list = OneScriptFile::getOneScriptFile(file->path.c_str())->initClassList;
    list += k->miniName;
    list += ',';
}

}  // namespace

void addStaticInitClasses(const std::vector<TokenClass*>& classes) {
    const std::unordered_set<TokenClass*> listed(classes.begin(), classes.end());
    std::unordered_set<TokenClass*> seen;
    for (TokenClass* k : classes) addStaticInit(k, listed, seen);
}

void adjustOutputFileWeight(ScriptFile* file) {
    // A file without a main class normally leaves at the next test, its weight now being far above
    // 1.0.
    if (!file->mainClass) file->weight += 100000000.0;
    if (file->weight > 1.0) return;
    const std::string& p = file->path;
    size_t at = p.find("/oskel/");
    if (at != std::string::npos && at > 0) {
        file->weight += 10000.0;
        return;
    }
    at = p.find("/mx/core/");
    if (at != std::string::npos && at > 0) file->weight += 10000.0;
}

void sortOutputFiles(std::vector<ScriptFile*>& files) {
    // std::sort keeps no order among equals, so the path decides between equal keys and the output
    // order stays repeatable.
    std::sort(files.begin(), files.end(), [](const ScriptFile* a, const ScriptFile* b) {
        const double ka = fileKey(a), kb = fileKey(b);
        if (ka != kb) return ka > kb;
        return a->path < b->path;
    });
}

void ScriptFile::checkUse() {
    // Iterative, so that long dependency chains cannot exhaust the stack.
    std::vector<ScriptFile*> pending{this};
    while (!pending.empty()) {
        ScriptFile* f = pending.back();
        pending.pop_back();
        const int32_t count = static_cast<int32_t>(f->usedFiles.size());
        // The mark is the number of used files at the last visit, so a file is walked again only
        // if that number has changed. Setting it before the pushes ends dependency cycles.
        if (f->visitMark == count) continue;
        f->visitMark = count;
        for (const auto& used : f->usedFiles)
            if (used.second) pending.push_back(used.second);
    }
}

void ScriptFile::checkUseFile() {
    if (!__ISRELEASE__) return;
    for (const auto& root : firstFiles)
        if (root.second) root.second->checkUse();
}
