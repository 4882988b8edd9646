// JavaScript class emission: the closure head, the file-internal classes, the
// class-body statements, the constructor and the registration call.
#include <algorithm>
#include <string>
#include <vector>

#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "tokenutil.h"

namespace {

const char kCtorEnd[] = "--##END";

// The first function or variable of package name (or of a package below it)
// that the output writes through the package object name; empty when there
// is none. A class written as the global name hides that object.
std::string writtenThroughPackage(const std::string& name) {
    auto& packages = TokenPackage::GetPakageMap();
    if (!TokenClass::_onlyTopPathMap_().count(name) && !packages.count(name)) return std::string();
    const std::string prefix = name + ".";
    std::string first;
    auto consider = [&first](const std::string& full) {
        if (first.empty() || full < first) first = full;
    };
    for (const auto& f : ScriptFile::GlobalFunctionWidthFileMap)
        if (f.second && f.first.compare(0, prefix.size(), prefix) == 0) consider(f.first);
    for (const auto& p : packages) {
        if (!p.second || (p.first != name && p.first.compare(0, prefix.size(), prefix) != 0)) continue;
        for (const auto& m : p.second->packageMembers) consider(p.first + "." + m.first);
    }
    return first;
}

// Splits a constructor's mode-4 text into its parameter part and the body
// after the opening brace.
void splitConstructor(const std::string& text, std::string& params, std::string& body) {
    const size_t k = text.find(kCtorEnd);
    params.assign(text, 0, k);
    const size_t from = k == std::string::npos ? 4 : k + 5;
    const size_t brace = from < text.size() ? text.find('{', from) : std::string::npos;
    if (brace == std::string::npos)
        body.clear();
    else
        body.assign(text, brace + 1, std::string::npos);
}

// The state of one class's JavaScript emission.
struct JsClassEmit {
    TokenClass& cls;
    Parse* parse;
    Parse* file;
    TokenPackage* package;
    int mode;
    int flag;
    bool isPublic;
    bool quorRoot;
    ClassScriptParts js;
};

// The comment and the "//class" line.
void writeClassLine(JsClassEmit& e) {
    TokenClass& c = e.cls;
    std::string& head = e.js.head;
    c.writeClassComment(head);
    head += "\n//class ";
    head += c.fullName;
    if (!c.superName.empty()) {
        head += " extends ";
        head += c.superName;
    }
    head += '\n';
}

// A class written as a global or var name that a package also claims.
void reportNameConflicts(JsClassEmit& e, const char* conflict) {
    std::string& head = e.js.head;
    if (TokenPackage::GetPakageMap().count(e.cls.fullName)) {
        e.cls.scriptErr(head, e.file, diagText<Diag::ClassPackageConflict>(conflict).c_str(), true);
    }
    const std::string hidden = writtenThroughPackage(conflict);
    if (!hidden.empty()) {
        const std::string message =
            diagText<Diag::ClassHidesPackage>(conflict, hidden.substr(0, hidden.rfind('.')), hidden);
        e.cls.scriptErr(head, e.file, message.c_str(), true);
        Warning(&e.cls, message);
    }
}

// The closure head: the name the class is written as, "=(function(_super){".
void writeClosureHead(JsClassEmit& e) {
    TokenClass& c = e.cls;
    const std::string& F = c.fullName;
    const std::string& M = c.miniName;
    std::string& head = e.js.head;
    const char* conflict = nullptr;
    if (c.shortName == F) {
        if (e.isPublic) head += "var ";
        if (e.quorRoot) head += "___";
        head += F;
        conflict = F.c_str();
    } else if (M == F) {
        // A full name as the class's name: its package objects may not exist
        // yet when this file loads before any other class of the package.
        head += "Quor.__package('";
        head.append(F, 0, F.rfind('.'));
        head += "');\n";
        head += F;
    } else {
        head += "var ";
        head += M;
        conflict = M.c_str();
    }
    head += "=(function(";
    if (conflict) reportNameConflicts(e, conflict);
    c.recordStartCode(e.file, true);
    if (!c.superName.empty()) head += "_super";
    head += "){\n";
    if (e.quorRoot) head += "//";
}

// The file's other classes: declared here, created by the static
// initialiser. False when one of them is this class itself.
bool writeFileInternalClasses(JsClassEmit& e) {
    TokenPackage* package = e.package;
    if (e.mode == EMIT_INTERNAL_CLASS || !package || package->internalClassList.empty()) return true;
    const auto& list = package->internalClassList;
    std::string& head = e.js.head;
    if (e.cls.reportListedAsInternal(list, head, e.file)) return false;
    head += "var ";
    bool first = true;
    for (TokenClass* k : list) {
        if (!k) continue;
        if (!first) head += ',';
        first = false;
        head += k->fullName;
    }
    head += ";\n";
    // No module init list can name a file-internal class: its own
    // static initialiser runs as soon as the class exists.
    for (TokenClass* k : list) {
        if (!k) continue;
        k->toJsScript(e.js.internals, e.parse, EMIT_INTERNAL_CLASS, e.flag);
        if (k->usesStaticInit) e.js.internals += k->fullName + ".__init$();\n";
    }
    package->currentClass = &e.cls;
    return true;
}

// Class-body statements other than methods and instance variables.
void writeBodyStatements(JsClassEmit& e) {
    Token* block = tokenutil::firstChildOfType(&e.cls, TOKEN_BLOCK);
    if (!block) return;
    TokenVector_t& v = block->childs;
    std::string piece;
    TokenClass* const outer = TokenClass::writingBodyOf;
    for (size_t i = 0; i < v.size(); ++i) {
        Token* c = v[i];
        if (!c || c->type == TOKEN_FUNCTION || (c->type == TOKEN_VAR && !c->isStatic())) continue;
        piece = c->leadingText;
        c->addTypeDeclarationClassUse();
        TokenClass::writingBodyOf = c->type == TOKEN_VAR ? outer : &e.cls;
        if (c->enabled) {
            const int used = c->toJsScript(piece, e.file, EMIT_STATIC, e.flag);
            if (used > 0) i += static_cast<size_t>(used);
        }
        (piece.find('\x03') != std::string::npos ? e.js.statics : e.js.statements) += piece;
    }
    TokenClass::writingBodyOf = outer;
}

// "__uns(this,[...])": the instance variables kept out of enumeration, by name.
void writeNoEnumeration(const TokenClass& c, std::string& body) {
    if (c.noEnumerationVars.empty()) return;
    std::vector<const std::string*> names;
    names.reserve(c.noEnumerationVars.size());
    for (const auto& v : c.noEnumerationVars) names.push_back(&v.first);
    std::sort(names.begin(), names.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    body += "__uns(this,[";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) body += ',';
        body += '\'';
        body += *names[i];
        body += '\'';
    }
    body += "]);\n";
}

// A constructor with instance variables: their initialisers run first, then
// the super constructor when due, then the constructor's own body.
void writeConstructorWithFields(JsClassEmit& e, bool superDue, const std::string& superCallLine) {
    TokenClass& c = e.cls;
    std::string& body = e.js.body;
    std::string t, params, rest;
    if (c.constructorFunction)
        c.constructorFunction->toJsScript(t, e.file, EMIT_CONSTRUCTOR_SPLIT, e.flag);
    else
        t = "()--##END{}\n";
    splitConstructor(t, params, rest);
    body += "function ";
    body += c.shortName;
    body += params;
    body += "\n{\n";
    const size_t fieldsAt = body.size();
    c.writeFieldList(body, e.file, EMIT_LITERAL_FIELDS, e.flag);
    if (superDue) body += superCallLine;
    for (size_t i = 0; i < c.instanceVars.size(); ++i) {
        Token* v = c.instanceVars[i];
        if (!v) continue;
        const int used = v->toJsScript(body, e.file, EMIT_MEMBER, e.flag);
        if (used > 0) i += static_cast<size_t>(used);
    }
    body += '\n';
    // A field initialiser's function expression reaches the instance as
    // _$this, which must exist where the initialisers run.
    if (body.find("_$this", fieldsAt) != std::string::npos) body.insert(fieldsAt, "var _$this=this;\n");
    writeNoEnumeration(c, body);
    body += rest;
    body += '\n';
}

// The constructor. The super constructor is called for the class unless
// its own constructor calls super(...).
void writeConstructor(JsClassEmit& e) {
    TokenClass& c = e.cls;
    const std::string& X = c.shortName;
    std::string& body = e.js.body;
    const std::string superCallLine = X + ".__super.call(this);\n";
    const bool superDue = !c.superName.empty() && !c.constructorCallsSuper();
    if (e.quorRoot) {
        // The runtime object stands for this class: its constructor stays
        // one commented-out line.
        body += "function Quor(){}\n";
    } else if (c.instanceVars.empty() && c.constructorFunction) {
        body += "function ";
        body += X;
        c.writeOwnConstructor(body, superDue, superCallLine, e.file, e.flag);
        if (superDue) body += '\n';
    } else if (!c.instanceVars.empty()) {
        writeConstructorWithFields(e, superDue, superCallLine);
    } else {
        body += "function ";
        body += X;
        body += "(){\n";
        if (c.superClass && !c.superName.empty()) {
            body += X;
            body += ".__super.call(this);;\n";
        }
        body += "}\n";
    }
}

}  // namespace

bool TokenClass::beginEmission(Parse* parse, int mode, bool ts, Parse*& file, TokenPackage*& package) {
    file = root ? root : parse;
    if (mode != EMIT_INTERNAL_CLASS && !(modifierFlags & TOKEN_FLAG_PUBLIC)) return false;
    if (file && !file->enabled) return false;
    if (shortName.empty()) return false;  // reported by pretreatment
    package = file ? file->package : nullptr;
    if (package) package->currentClass = this;
    settleSuperClass(package, ts);
    return true;
}

void TokenClass::writeClassComment(std::string& out) const {
    if (!TranslateSettings::ReservedComment || comment.empty()) return;
    out += '\n';
    out += comment;
}

void TokenClass::writeFileFunctions(std::string& out, Parse* file, Parse* writer, int flag) {
    if (!file || file->packageFunction) return;
    for (Token* f : file->fileFunctions) {
        if (!f) continue;
        const size_t at = out.size();
        f->toJsScript(out, writer, EMIT_FILE_FUNCTION, flag);
        if (out.size() > at) out += ";\n";
    }
}

void TokenClass::writeOwnConstructor(std::string& out, bool superDue, const std::string& superLine, Parse* file,
                                     int flag) {
    TokenFunction* ctor = constructorFunction;
    if (superDue) {
        std::string t, params, rest;
        ctor->toJsScript(t, file, EMIT_CONSTRUCTOR_SPLIT, flag);
        splitConstructor(t, params, rest);
        out += params;
        out += "\n{\n";
        out += superLine;
        out += rest;
    } else {
        ctor->toJsScript(out, file, EMIT_CONSTRUCTOR, flag);
    }
    out += '\n';
    if (TranslateSettings::ReservedComment && !ctor->comment.empty()) out.insert(0, ctor->comment);
}

void TokenClass::writeRegistration(std::string& out, const char* call, const std::string& name,
                                   const std::string& registered, const std::string& errorRef,
                                   const std::string& superRef, bool withMini) const {
    out += call;
    out += name;
    out += ",'";
    if (!isFileInternal) out += registered;
    out += '\'';
    writeRegistrationArgs(out, errorRef, superRef, withMini);
    out += ");\n\n";
}

int TokenClass::toJsScript(std::string& text, Parse* parse, int mode, int flag) {
    if (__ISTOTS) return toTsScript(text, parse, mode, flag);
    Parse* file = nullptr;
    TokenPackage* package = nullptr;
    if (!beginEmission(parse, mode, false, file, package)) return 0;

    const bool isPublic = (modifierFlags & TOKEN_FLAG_PUBLIC) != 0;
    JsClassEmit e{*this, parse, file, package, mode, flag, isPublic, isQuorRoot(), {}};
    writeClassLine(e);
    writeClosureHead(e);
    if (isPublic && reuseCachedScript(text, e.js, file)) return 0;
    if (!writeFileInternalClasses(e)) return 0;
    // Functions written outside the package block of a class file.
    if (mode != EMIT_INTERNAL_CLASS) writeFileFunctions(e.js.head, file, parse, flag);
    writeBodyStatements(e);
    writeConstructor(e);
    if (!e.quorRoot)
        writeRegistration(e.js.body, "__class(", shortName, fullName, superName, "_super",
                          miniName != shortName && miniName != fullName);

    toJsMembers(e.js, file, flag);
    toJsClosing(e.js, file, flag);
    updateScriptCache(e.js, file);
    text += e.js.head;
    return 0;
}
