/*
 * Puts the global state of a build back to starting values, member by member and table by table,
 * so that a following build in the same process does not inherit classes, files, errors or
 * options.
 */
#include "BuildState.h"

#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "parallel.h"
#include "quickcache.h"
#include "ScriptFile.h"
#include "tokenizer.h"

void BuildState::reset() {
    PreScriptFile::clear();
    *this = BuildState();

    TokenClass::_classMap_().clear();
    TokenClass::_interfacesMap_().clear();
    TokenClass::_MiniClassMap_().clear();
    TokenClass::_onlyTopPathMap_().clear();
    TokenClass::_onlyClassNameMap_().clear();
    TokenClass::_classAndMiniNameMap_().clear();
    TokenClass::NameSpaceMap.clear();
    TokenClass::__pMainClass__ = nullptr;
    TokenClass::writingBodyOf = nullptr;
    TokenFunction::pretreating = nullptr;
    TokenFunction::openMultiVars = 0;
    TokenPackage::GetConversionTable().clear();
    TokenPackage::GetPakageMap().clear();
    TokenPackage::GetConstMap().clear();
    TokenPackage::GetDefaultFunctionMap().clear();
    ScriptFile::GlobalClassWidthFileMap.clear();
    ScriptFile::GlobalFunctionWidthFileMap.clear();
    // The records themselves are left alive: tokens may still point to them.
    ScriptFile::LoadedFileMap.clear();
    ScriptFile::firstFiles.clear();
    OneScriptFile::ResetForTests();

    ScriptErr::__ERRS.clear();
    // runBuild fails when ERRCOUNT is above zero or CompileWarning has text, so leftovers would
    // fail the next build.
    ERRCOUNT = 0;
    AS3ERR.clear();
    CompileWarning.clear();

    // Assignment keeps the object's address, so references to the global stay valid.
    _ompilerOptions_ = CompilerOptions();
    parallel::setThreads(0);
    // A static member, untouched by the assignment above; CompilerOptions::read turns it on but
    // not off.
    CompilerOptions::ReservedComment = false;
    projectFileNBame.clear();
    DOCUMENTSPATH.clear();
    __ISDEBUG__ = __ISRELEASE__ = __SHOWDEBUG__ = __ISTOTS = false;
    MsgBox = nullptr;

    _Comment.clear();
    pCurAddClass = nullptr;
    DISBALEOUTCONST = false;
}
