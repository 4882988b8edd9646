// JavaScript class emission: the closure head, the file-internal classes, the
// class-body statements, the constructor and the registration call.
#include <algorithm>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "scriptfile.h"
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

}  // namespace

int TokenClass::toJsScript(std::string& text, Parse* parse, int mode, int flag) {
    if (__ISTOTS) return toTsScript(text, parse, mode, flag);
    Parse* file = root ? root : parse;
    if (mode != EMIT_INTERNAL_CLASS && !(modifierFlags & TOKEN_FLAG_PUBLIC)) return 0;
    if (file && !file->enabled) return 0;
    if (shortName.empty()) return 0;  // reported by pretreatment
    TokenPackage* package = file ? file->package : nullptr;
    if (package) package->currentClass = this;

    settleSuperClass(package, false);

    const std::string& X = shortName;
    const std::string& F = fullName;
    const std::string& M = miniName;
    const std::string& S = superName;
    const bool isPublic = (modifierFlags & TOKEN_FLAG_PUBLIC) != 0;
    const bool quorRoot = F == "Quor" && S.empty();
    ClassScriptParts js;
    std::string& head = js.head;

    if (CompilerOptions::ReservedComment && !comment.empty()) {
        head += '\n';
        head += comment;
    }
    head += "\n//class ";
    head += F;
    if (!S.empty()) {
        head += " extends ";
        head += S;
    }
    head += '\n';

    // The closure head.
    const char* conflict = nullptr;
    if (X == F) {
        if (isPublic) head += "var ";
        if (quorRoot) head += "___";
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
    if (conflict && TokenPackage::GetPakageMap().count(F)) {
        scriptErr(head, file, diagText<Diag::ClassPackageConflict>(conflict).c_str(), true);
    }
    if (conflict) {
        const std::string hidden = writtenThroughPackage(conflict);
        if (!hidden.empty()) {
            const std::string message =
                diagText<Diag::ClassHidesPackage>(conflict, hidden.substr(0, hidden.rfind('.')), hidden);
            scriptErr(head, file, message.c_str(), true);
            Warning(this, message);
        }
    }
    recordStartCode(file);
    if (!S.empty()) head += "_super";
    head += "){\n";
    if (quorRoot) head += "//";

    if (isPublic && reuseCachedScript(text, js, file)) return 0;

    // The file's other classes: declared here, created by the static
    // initialiser.
    if (mode != EMIT_INTERNAL_CLASS && package && !package->internalClassList.empty()) {
        const auto& list = package->internalClassList;
        if (reportListedAsInternal(list, head, file)) return 0;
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
            k->toJsScript(js.internals, parse, EMIT_INTERNAL_CLASS, flag);
            if (k->usesStaticInit) js.internals += k->fullName + ".__init$();\n";
        }
        package->currentClass = this;
    }
    // Functions written outside the package block of a class file.
    if (mode != EMIT_INTERNAL_CLASS && file && !file->packageFunction) {
        for (Token* f : file->fileFunctions) {
            if (!f) continue;
            const size_t at = head.size();
            f->toJsScript(head, parse, EMIT_FILE_FUNCTION, flag);
            if (head.size() > at) head += ";\n";
        }
    }

    // Class-body statements other than methods and instance variables.
    if (Token* block = tokenutil::firstChildOfType(this, TOKEN_BLOCK)) {
        TokenVector_t& v = block->childs;
        std::string piece;
        TokenClass* const outer = writingBodyOf;
        for (size_t i = 0; i < v.size(); ++i) {
            Token* c = v[i];
            if (!c || c->type == TOKEN_FUNCTION || (c->type == TOKEN_VAR && !c->isStatic())) continue;
            piece = c->leadingText;
            c->addTypeDeclarationClassUse();
            writingBodyOf = c->type == TOKEN_VAR ? outer : this;
            if (c->enabled) {
                const int used = c->toJsScript(piece, file, EMIT_STATIC, flag);
                if (used > 0) i += static_cast<size_t>(used);
            }
            (piece.find('\x03') != std::string::npos ? js.statics : js.statements) += piece;
        }
        writingBodyOf = outer;
    }

    // The constructor. The super constructor is called for the class unless
    // its own constructor calls super(...).
    std::string& body = js.body;
    const std::string superCallLine = X + ".__super.call(this);\n";
    const bool superDue = !S.empty() && !constructorCallsSuper();
    TokenFunction* ctor = constructorFunction;
    std::string params, rest;
    if (quorRoot) {
        // The runtime object stands for this class: its constructor stays
        // one commented-out line.
        body += "function Quor(){}\n";
    } else if (instanceVars.empty() && ctor) {
        body += "function ";
        body += X;
        if (superDue) {
            std::string t;
            ctor->toJsScript(t, file, EMIT_CONSTRUCTOR_SPLIT, flag);
            splitConstructor(t, params, rest);
            body += params;
            body += "\n{\n";
            body += superCallLine;
            body += rest;
            body += '\n';
        } else {
            ctor->toJsScript(body, file, EMIT_CONSTRUCTOR, flag);
        }
        body += '\n';
        if (CompilerOptions::ReservedComment && !ctor->comment.empty()) body.insert(0, ctor->comment);
    } else if (!instanceVars.empty()) {
        std::string t;
        if (ctor)
            ctor->toJsScript(t, file, EMIT_CONSTRUCTOR_SPLIT, flag);
        else
            t = "()--##END{}\n";
        splitConstructor(t, params, rest);
        body += "function ";
        body += X;
        body += params;
        body += "\n{\n";
        const size_t fieldsAt = body.size();
        writeFieldList(body, file, EMIT_LITERAL_FIELDS, flag);
        if (superDue) body += superCallLine;
        for (size_t i = 0; i < instanceVars.size(); ++i) {
            Token* v = instanceVars[i];
            if (!v) continue;
            const int used = v->toJsScript(body, file, EMIT_MEMBER, flag);
            if (used > 0) i += static_cast<size_t>(used);
        }
        body += '\n';
        // A field initialiser's function expression reaches the instance as
        // _$this, which must exist where the initialisers run.
        if (body.find("_$this", fieldsAt) != std::string::npos) body.insert(fieldsAt, "var _$this=this;\n");
        if (!noEnumerationVars.empty()) {
            std::vector<const std::string*> names;
            names.reserve(noEnumerationVars.size());
            for (const auto& e : noEnumerationVars) names.push_back(&e.first);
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
        body += rest;
        body += '\n';
    } else {
        body += "function ";
        body += X;
        body += "(){\n";
        if (superClass && !S.empty()) {
            body += X;
            body += ".__super.call(this);;\n";
        }
        body += "}\n";
    }

    // The registration call.
    if (!quorRoot) {
        body += "__class(";
        body += X;
        body += ",'";
        if (!isFileInternal) body += F;
        body += '\'';
        writeRegistrationArgs(body, S, "_super", M != X && M != F);
        body += ");\n\n";
    }

    toJsMembers(js, file, flag);
    toJsClosing(js, file, flag);
    updateScriptCache(js, file);
    text += js.head;
    return 0;
}
