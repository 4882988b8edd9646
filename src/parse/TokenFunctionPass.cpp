// Pretreatment of function nodes: the head is taken from the siblings, the
// parameters and body are pretreated and the function is registered where
// other code looks for it.
#include <string>
#include <unordered_set>

#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "scriptfile.h"
#include "tokenutil.h"

namespace {

bool isNameWord(const Token* t) {
    return t && (t->type == TOKEN_WORD || t->type == TOKEN_SYSTEM || t->type == TOKEN_CONTROL);
}

// The parameter names of a list become local names; commas, "=" and the
// default values that stay in the list do not.
void addParams(TokenVarMap& map, const TokenParent* list) {
    bool inDefault = false;
    for (Token* c : list->childs) {
        if (!c) continue;
        if (c->type == TOKEN_COMMA) {
            inDefault = false;
        } else if (c->type == TOKEN_ASSIGN) {
            inDefault = true;
        } else if (!inDefault && !c->value.empty()) {
            map[c->value] = c;
        }
    }
}

}  // namespace

int TokenFunction::pretreatment(Parse* file) {
    if (pretreated) return 0;
    pretreated = 1;
    TokenPackage* package = file ? file->package : nullptr;
    TokenClass* cls = package ? package->currentClass : nullptr;
    ownerClass = cls;
    isMember = isClassMember();

    varMap.emplace("arguments", new Token(TOKEN_RAW, "arguments", 0, 0, this));

    // The head: name, parameter list and return type stand after the node.
    // Only a ( ) group where the list is expected is taken as the list.
    const bool inSlot = tokenutil::inSlot(this);
    Token* p = inSlot ? parent : nullptr;
    int after = 1;  // offset of the first slot after the signature
    bool hasCandidate = false;
    if (p) {
        Token* first = p->childAt(this, 1);
        if (isNameWord(first)) {
            Token* second = p->childAt(this, 2);
            int listAt;
            if ((first->value == "get" || first->value == "set") && isNameWord(second)) {
                accessorKind = first->value == "get" ? -1 : 1;
                name = second->value;
                listAt = 3;
            } else {
                name = first->value;
                listAt = 2;
            }
            Token* list = p->childAt(this, listAt);
            if (list && list->type == TOKEN_PAREN) paramList = dynamic_cast<TokenParent*>(list);
            const int last = paramList ? listAt : listAt - 1;
            for (int k = last; k >= 1; --k) p->clearNextToken(this, k);
            after = last + 1;
            hasCandidate = paramList != nullptr;
        } else if (first && first->type == TOKEN_PAREN) {
            paramList = dynamic_cast<TokenParent*>(first);
            if (paramList) {
                p->clearNextToken(this, 1);
                after = 2;
                hasCandidate = true;
            }
        }
    }

    // An interface signature in TypeScript output: only the parameters; the
    // rest is written by the interface.
    if (__ISTOTS && ownerClass && ownerClass->type == TOKEN_INTERFACE) {
        if (!paramList) return 0;
        paramList->parent = this;
        Pretreating self(this);
        paramList->pretreatment(file);
        addParams(varMap, paramList);
        return 0;
    }

    // The return type; a setter's is dropped.
    if (p && hasCandidate && p->checkNextType(this, after, TOKEN_COLON)) {
        Token* returnType = p->childAt(this, after + 1);
        if (returnType && returnType->type == TOKEN_BLOCK) returnType = nullptr;  // "():{...}" has no type
        if (returnType) {
            if (accessorKind != 1) setTypeDeclaration(returnType);
            p->clearNextToken(this, after + 1);
        }
        p->clearNextToken(this, after);
        after += returnType ? 2 : 1;
    }

    if (!isMember)
        registerOutside();
    else if (cls)
        registerMember(inSlot);

    // The body is a block right after the signature; a function without one
    // (a native or interface-like signature) keeps none.
    if (p) {
        const long n = static_cast<long>(p->childs.size());
        long k = index + after;
        while (k < n && !p->childs[k]) ++k;
        if (k < n && p->childs[k]->type == TOKEN_BLOCK) {
            body = p->childs[k];
            p->clearNextToken(this, static_cast<int>(k - index));
        }
    }
    Pretreating self(this);
    if (paramList) {
        paramList->parent = this;
        paramList->pretreatment(file);
    }
    if (!body) {
        if (paramList) addParams(varMap, paramList);
        return 0;
    }
    body->parent = this;
    body->pretreatment(file);
    // Only the body's own pretreatment asks which names were read early.
    std::unordered_set<std::string>().swap(readsBefore);
    // Parameters become local names only after the body.
    if (paramList) addParams(varMap, paramList);

    if (package && !package->currentClass && parent != file && !name.empty()) {
        const std::string full = package->packageName.empty() ? name : package->packageName + "." + name;
        package->importMap[name] = full;
        ScriptFile::GlobalFunctionWidthFileMap[full] = package;
    }
    if (file && parent == package && package) file->packageFunction = this;
    if (file && parent == file && file->packageFunction != this && !name.empty()) {
        // Beside a class, the main class's closure holds it (see class
        // emission); the package resolves its name.
        if (file->packageFunction) file->packageFunction->varMap[name] = this;
        isFunctionType = 1;
        isLocalDeclaration = 1;
        file->fileFunctions.push_back(this);
    }
    return 0;
}

// A local function is a local name of the function around it.
void TokenFunction::registerOutside() {
    TokenVarMap* outer = parent ? parent->getVarMap() : nullptr;
    if (!outer || name.empty() || accessorKind != 0) return;
    (*outer)[name] = this;
    isFunctionType = 1;
    isLocalDeclaration = 1;
}

// A member enters the tables of the class that is being pretreated and
// leaves the class body.
void TokenFunction::registerMember(bool inSlot) {
    TokenClass* cls = ownerClass;
    if (name.empty()) {
        isFunctionType = 1;
        isLocalDeclaration = 1;
        return;
    }
    if (name == cls->shortName) {
        cls->constructorFunction = this;
        if (inSlot) parent->clearNextToken(this, 0);
        return;
    }
    if (accessorKind == -1)
        cls->add_get(name, this);
    else if (accessorKind == 1)
        cls->add_set(name, this);
    if (isStatic()) {
        cls->staticFunctions.push_back(this);
        cls->staticMembers[name] = this;
    } else {
        cls->instanceMembers[name] = this;
        if (!(modifierFlags & TOKEN_FLAG_PRIVATE)) cls->setPrivateWillAdjustName(name.c_str());
        if (accessorKind == 0) cls->methods.push_back(this);
    }
    if (inSlot) parent->clearNextToken(this, 0);
}
