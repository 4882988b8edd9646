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

namespace {

const char kCtorEnd[] = "--##END";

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

bool hasMethod(const std::vector<Token*>& methods, const char* name) {
    for (Token* m : methods)
        if (m && m->getValue() == name) return true;
    return false;
}

}  // namespace

int TokenClass::toJsScript(std::string& text, Parse* parse, int mode, int flag) {
    if (__ISTOTS) return toTsScript(text, parse, mode, flag);
    Parse* file = root ? root : parse;
    if (mode != -111 && !(modifierFlags & TOKEN_FLAG_PUBLIC)) return 0;
    if (file && !file->enabled) return 0;
    if (shortName.empty()) return 0;  // reported by pretreatment
    TokenPackage* package = file ? file->package : nullptr;
    if (package) package->currentClass = this;

    // The super class. Object and Function are no super classes; an interface
    // named after extends is none either.
    if (superName == "Object" || superName == "Function") {
        superName.clear();
        superClass = nullptr;
    }
    if (!superName.empty()) {
        if (!superClass) linkSuperClass(GetTokenClass(superName.c_str()));
        if (superClass) {
            if (package) package->hasUseThisClass(superClass->fullName.c_str());
            inheritDepth = superClass->inheritDepth + 1;
            if (superClass->isInterface) {
                superClass = nullptr;
                superName.clear();
            }
        }
    }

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
        std::string message = "The name of the class[";
        message += conflict;
        message += "] and package name conflicts";
        scriptErr(head, file, message.c_str(), true);
    }
    recordStartCode(file);
    if (!S.empty()) head += "_super";
    head += "){\n";
    if (quorRoot) head += "//";

    if (isPublic && reuseCachedScript(text, js, file)) return 0;

    // The file's other classes: declared here, created by the static
    // initialiser.
    if (mode != -111 && package && !package->internalClassList.empty()) {
        const auto& list = package->internalClassList;
        if (std::find(list.begin(), list.end(), this) != list.end()) {
            std::string message = "This Class[" + F + "] file err:" + (file ? file->path : std::string());
            scriptErr(head, file, message.c_str(), true);
            if (MsgBox) MsgBox(message.c_str(), "compile err");
            fdOut(file ? file->path.c_str() : "", line + 1, 0, 2, "%s", message.c_str());
            Warning(this, message);
            return 0;
        }
        head += "var ";
        bool first = true;
        for (TokenClass* k : list) {
            if (!k) continue;
            if (!first) head += ',';
            first = false;
            head += k->fullName;
        }
        head += ";\n";
        for (TokenClass* k : list)
            if (k) k->toJsScript(js.internals, parse, -111, flag);
        package->currentClass = this;
    }

    // Class-body statements other than methods and instance variables.
    Token* block = nullptr;
    for (Token* c : childs)
        if (c && c->type == TOKEN_BLOCK) {
            block = c;
            break;
        }
    if (block) {
        TokenVector_t& v = block->childs;
        std::string piece;
        for (size_t i = 0; i < v.size(); ++i) {
            Token* c = v[i];
            if (!c || c->type == TOKEN_FUNCTION || (c->type == TOKEN_VAR && !c->isStatic())) continue;
            piece = c->leadingText;
            c->addTypeDeclarationClassUse();
            if (c->enabled) {
                const int used = c->toJsScript(piece, file, 2, flag);
                if (used > 0) i += static_cast<size_t>(used);
            }
            (piece.find('\x03') != std::string::npos ? js.statics : js.statements) += piece;
        }
    }

    // The constructor. The super constructor is called for the class unless
    // its own constructor calls super(...).
    std::string& body = js.body;
    const std::string superCallLine = X + ".__super.call(this);\n";
    const bool superDue = !S.empty() && !constructorCallsSuper();
    TokenFunction* ctor = constructorFunction;
    std::string params, rest;
    if (instanceVars.empty() && ctor) {
        body += "function ";
        body += X;
        if (superDue) {
            std::string t;
            ctor->toJsScript(t, file, 4, flag);
            splitConstructor(t, params, rest);
            body += params;
            body += "\n{\n";
            body += superCallLine;
            body += rest;
            body += '\n';
        } else {
            ctor->toJsScript(body, file, 5, flag);
        }
        body += '\n';
        if (CompilerOptions::ReservedComment && !ctor->comment.empty()) body.insert(0, ctor->comment);
    } else if (!instanceVars.empty()) {
        std::string t;
        if (ctor)
            ctor->toJsScript(t, file, 4, flag);
        else
            t = "()--##END{}\n";
        splitConstructor(t, params, rest);
        body += "function ";
        body += X;
        body += params;
        body += "\n{\n";
        const size_t fieldsAt = body.size();
        std::string piece;
        for (size_t i = 0; i < instanceVars.size(); ++i) {
            Token* v = instanceVars[i];
            if (!v) continue;
            piece.clear();
            const int used = v->toJsScript(piece, file, 10, flag);
            if (!piece.empty() && CompilerOptions::ReservedComment) body += v->comment;
            body += piece;
            if (used > 0) i += static_cast<size_t>(used);
        }
        body += '\n';
        if (superDue) body += superCallLine;
        for (size_t i = 0; i < instanceVars.size(); ++i) {
            Token* v = instanceVars[i];
            if (!v) continue;
            const int used = v->toJsScript(body, file, 1, flag);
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
        const bool dic = _ompilerOptions_.enableDic;
        const char* D = dic && !hasMethod(methods, "toString") ? "true" : "false";
        const bool dicOn = D[0] == 't';
        const char* b =
            dicOn && (!superClass || superClass->shortName == "Object" || superClass->shortName == "Array") ? "true"
                                                                                                            : "false";
        body += "__class(";
        body += X;
        body += ",'";
        if (!isFileInternal) body += F;
        body += '\'';
        if (S == "Array" || S == "Dictionary" || S == "oskel.utils.Dictionary" || S == "Error") {
            if (dic) {
                body += ',';
                body += D;
            }
            body += ',';
            if (S == "Error")
                body += S;
            else
                body += dic || S == "Array" ? "Array" : "Map";
        } else {
            if (dic) {
                body += ',';
                body += b;
            }
            if (M != X && M != F) {
                body += superClass ? ",_super,'" : ",null,'";
                body += M;
                body += '\'';
            } else if (superClass) {
                body += ",_super";
            }
        }
        body += ");\n\n";
    }

    toJsMembers(js, file, flag);
    toJsClosing(js, file, flag);
    updateScriptCache(js, file);
    text += js.head;
    return 0;
}
