// The function node's small operations: navigation, the local-name link of
// the identifier chain and the translation of parameter defaults.
#include "TokenFunction.h"

#include "TokenClass.h"
#include "TokenFunctionDefaultValue.h"
#include "TokenOther.h"
#include "diagnostics.h"

TokenFunction* TokenFunction::getClassTokenFunction() {
    if (isMember) return this;
    return parent ? parent->getClassTokenFunction() : nullptr;
}

std::string TokenFunction::jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int& extra,
                                            TokenHeadMsg& msg) {
    auto it = varMap.find(head);
    if (it == varMap.end()) return parent ? parent->jsFormatProperty(word, head, ref, mode, extra, msg) : word;
    return formatLocal(it->second, word, ref, root, msg);
}

namespace {

// r.m with r a local of the class that encloses ref and m a private member
// of that class: m under its written name (adjusted where a subclass
// declares a member of that name too); empty when there is none to adjust.
std::string adjustedPrivateMember(const Token* decl, const std::string& word, Token* ref) {
    const size_t dot = word.find('.');
    if (dot == std::string::npos || !decl || !decl->typeToken || !ref) return std::string();
    TokenClass* cls = ref->getTokenClass();
    if (!cls || annotatedClass(ref, decl->typeToken->value) != cls) return std::string();
    const size_t end = word.find('.', dot + 1);
    auto it = cls->instanceMembers.find(word.substr(dot + 1, end == std::string::npos ? end : end - dot - 1));
    if (it == cls->instanceMembers.end() || !it->second || !(it->second->modifierFlags & TOKEN_FLAG_PRIVATE))
        return std::string();
    std::string out = word.substr(0, dot + 1);
    out += it->second->getThisSelfValue(word.c_str() + dot + 1);
    return out;
}

}  // namespace

// A local name is written as it is referred to.
std::string TokenFunction::formatLocal(Token* decl, std::string& word, Token* ref, Parse* file, TokenHeadMsg& msg) {
    std::string type = decl ? decl->toTypeDeclaration(file) : std::string();
    if (ref) {
        ref->refToken = decl;
        ref->refType = type;
    }
    std::string out;
    if (__SHOWDEBUG__) out = _DEBUF_((" /*fun var: " + type + "*/").c_str());
    const std::string adjusted = adjustedPrivateMember(decl, word, ref);
    out += adjusted.empty() ? word : adjusted;
    out += tsVarType(ref);
    msg.headType = std::move(type);
    return out;
}

std::string TokenFunction::tsVarType(Token* t) {
    if (!__ISTOTS || !t || !t->typeToken) return std::string();
    const std::string& v = t->typeToken->value;
    if (v.empty()) return std::string();
    std::string ts;
    if (v == "int" || v == "uint" || v == "Number")
        ts = "number";
    else if (v == "Boolean")
        ts = "boolean";
    else if (v == "String")
        ts = "string";
    else if (v == "Array" || v.compare(0, 7, "Vector.") == 0)
        ts = "Array<any>";
    else if (v == "XmlDom")
        ts = "XMLDocument";
    else if (v == "Object" || v == "*" || v == "Class")
        ts = "any";
    else if (v.compare(0, 5, "quor.") == 0)
        ts = "quor." + v.substr(v.rfind('.') + 1);
    else
        ts = v;
    return ":" + ts;
}

void TokenFunctionDefaultValue::makeValue(Parse* parse, int mode, int flag) {
    const size_t n = valueTokens.size();
    for (size_t i = 0; i < n; ++i) {
        Token* t = valueTokens[i];
        if (!t) continue;
        int used = t->toJsScript(valueText, parse, mode, flag);
        if (used > 0) i += static_cast<size_t>(used);
    }
}
