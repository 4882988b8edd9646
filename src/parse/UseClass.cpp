// Class-use records and the file dependencies of release builds.
#include "UseClass.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Parse.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "ScriptFile.h"

UseCLass::UseCLass(std::string name_, ScriptFile* file_) : name(std::move(name_)), file(file_) {}

namespace {

ScriptFile* fileOf(const Token* t) { return t && t->root ? t->root->scriptFile : nullptr; }

}  // namespace

void TokenPackage::hasUseThisClass(const char* name) {
    if (!name) return;
    ScriptFile* self = fileOf(this);
    if (!self && parse) self = parse->scriptFile;
    TokenClass* k = TokenClass::GetTokenClass(name);
    ScriptFile* declaring = k ? fileOf(k) : nullptr;
    if (TokenClass* user = TokenClass::writingBodyOf) {
        auto& uses = user->initUses;
        if (k && k != user && std::find(uses.begin(), uses.end(), k) == uses.end()) uses.push_back(k);
    }

    // A class written by its dotted full name, and the runtime class Quor,
    // need no import.
    if (k && self && k->miniName != "Quor" &&
        !(k->miniName == k->fullName && k->fullName.find('.') != std::string::npos)) {
        UseCLass*& slot = self->usedClasses[k->miniName];
        if (!slot || slot->name != k->fullName || slot->file != declaring) slot = new UseCLass(k->fullName, declaring);
    }

    // Only release builds follow file dependencies. The import table is left
    // as the source wrote it: a row added here could shadow a class of the
    // file's own package with the same short name.
    if (!__ISRELEASE__ || !self) return;
    if (k) {
        if (declaring) self->usedFiles[declaring->path] = declaring;
        return;
    }
    auto it = ScriptFile::GlobalClassWidthFileMap.find(name);
    if (it != ScriptFile::GlobalClassWidthFileMap.end() && it->second) self->usedFiles[it->second->path] = it->second;
}

void TokenPackage::checkUseClassAndFile(ScriptFile*) {}
