// The function node's small operations: navigation, the local-name link of
// the identifier chain and the translation of parameter defaults.
#include "TokenFunction.h"
#include "tsoutput.h"

#include "TokenFunctionDefaultValue.h"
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

// A local name is written as it is referred to.
std::string TokenFunction::formatLocal(Token* decl, std::string& word, Token* ref, Parse* file, TokenHeadMsg& msg) {
    std::string type = decl ? decl->toTypeDeclaration(file) : std::string();
    if (ref) {
        ref->refToken = decl;
        ref->refType = type;
    }
    std::string out;
    if (__SHOWDEBUG__) out = _DEBUF_((" /*fun var: " + type + "*/").c_str());
    // A rest parameter renamed for TypeScript.
    if (__ISTOTS && decl && decl->value == "...$arguments") out += '$';
    out += word;
    out += tsVarType(ref);
    msg.headType = std::move(type);
    return out;
}

std::string TokenFunction::tsVarType(Token* t) { return toTsVarType(t); }

void TokenFunctionDefaultValue::makeValue(Parse* parse, int mode, int flag) {
    const size_t n = valueTokens.size();
    for (size_t i = 0; i < n; ++i) {
        Token* t = valueTokens[i];
        if (!t) continue;
        int used = t->toJsScript(valueText, parse, mode, flag);
        if (used > 0) i += static_cast<size_t>(used);
    }
}
