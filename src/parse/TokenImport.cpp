// Import statements: rows of the file's import table, the Flash policy and
// the 3D switch.
#include "TokenImport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "tokenutil.h"
#include "xstringmethod.h"

namespace {

using xstringmthod::shortNameOf;
using xstringmthod::startsWith;

bool isFlashName(const std::string& s) { return startsWith(s, "flash."); }

// The classes that import oskel.events.* stands for.
const char* const kEventClasses[] = {
    "ActivityEvent",   "AsyncErrorEvent", "ContextMenuEvent", "DataEvent",          "Event",
    "ErrorEvent",      "EventDispatcher", "EventPhase",       "FocusEvent",         "FullScreenEvent",
    "HTTPStatusEvent", "IMEEvent",        "IOErrorEvent",     "KeyboardEvent",      "MouseEvent",
    "NetStatusEvent",  "ProgressEvent",   "SampleDataEvent",  "SecurityErrorEvent", "ShaderEvent",
    "StatusEvent",     "SyncEvent",       "TextEvent",        "TimerEvent",
};

// True when fullName names a member of package itself, not of a sub-package
// or of a package whose name merely begins the same way.
bool isMemberOf(const std::string& fullName, const std::string& package) {
    if (package.empty()) return fullName.find('.') == std::string::npos;
    return fullName.size() > package.size() + 1 && fullName.compare(0, package.size(), package) == 0 &&
           fullName[package.size()] == '.' && fullName.find('.', package.size() + 1) == std::string::npos;
}

// The keys of map that name members of package, in name order.
template <class Map>
std::vector<std::string> membersOf(const Map& map, const std::string& package) {
    std::vector<std::string> keys;
    for (const auto& row : map)
        if (isMemberOf(row.first, package)) keys.push_back(row.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

int TokenImport::pretreatment(Parse* p) {
    TokenPackage* package = p ? p->package : nullptr;
    if (package) {
        ownerClass = package->currentClass;
        auto& imports = package->importTokens;
        if (std::find(imports.begin(), imports.end(), this) == imports.end()) imports.push_back(this);
    }

    // The imported name is the dotted word that follows; without one this is
    // an import of nothing.
    if (!tokenutil::inSlot(this)) return 0;
    Token* nameToken = parent->childAt(this, 1);
    if (!nameToken || !nameToken->typeIsText() || nameToken->value.empty()) return 0;
    std::string name = nameToken->value;
    value = name;

    // Without the Oskel library a Flash import is refused: no row, and
    // translation reports it. Its name goes all the same, so that it is not
    // translated as a statement of its own.
    const bool refuse = isFlashName(name) && !translateSettings().useOskel;
    if (isFlashName(name) && !refuse) {
        name.replace(0, 5, "oskel");
        value = name;
    }
    if (name == "oskel.display3D.Context3D" && p && p->path == translateSettings().mainClassFile)
        translateSettings().enable3D = true;

    parent->clearNextToken(this, 1);
    if (!refuse) {
        addImportToMap(p, name);
        TokenClass::_classMap_().try_emplace(name, nullptr);
    }
    if (parent->checkNextType(this, 2, TOKEN_SEMICOLON)) parent->clearNextToken(this, 2);
    return 0;
}

void TokenImport::addImportToMap(Parse* p, std::string name) {
    TokenPackage* package = p ? p->package : nullptr;
    if (!package) return;
    if (!translateSettings().useOskel && isFlashName(name)) return;
    auto& rows = package->importMap;

    if (name == "oskel.events.*") {
        for (const char* shortName : kEventClasses) rows[shortName] = std::string("oskel.events.") + shortName;
        return;
    }

    const std::string shortName = shortNameOf(name);
    if (shortName == "*") {
        // Only the package's own classes and functions, never those of its
        // sub-packages, which a folder scan also registers.
        const std::string q = name.size() > 2 ? name.substr(0, name.size() - 2) : std::string();
        package->wildcardPackages[q] = ".";
        TokenPackage::ParsePackageAllFileForClass(p->sourceRoot.c_str(), q.c_str());
        for (const std::string& k : membersOf(ScriptFile::GlobalClassWidthFileMap, q)) {
            rows[shortNameOf(k)] = k;
            TokenPackage::ToConversionTable(k.c_str(), true);
        }
        for (const std::string& k : membersOf(ScriptFile::GlobalFunctionWidthFileMap, q)) rows[shortNameOf(k)] = k;
        return;
    }

    if (shortName.empty()) return;  // "a." names nothing
    package->hasUseThisClass(name.c_str());
    rows[shortName] = name;
}

int TokenImport::toJsScript(std::string& text, Parse* p, int, int) {
    if (translateSettings().useOskel || !isFlashName(value) || refused) return 0;
    // The file is left out of the build: reported once, though the package
    // emits its imports twice.
    refused = 1;
    Parse* file = p ? p : root;
    const std::string path = file ? file->path : std::string();
    translateSettings().excludePaths.push_back(path);
    scriptErr(text, file, diagText<Diag::ImportRefusedRecord>(value).c_str(), false);
    report<Diag::ImportRefused>(diagnosticPath(this, file), line + 1, value);
    Warning(this, diagText<Diag::ImportRefusedWarning>(value));
    return 0;
}
