// Pretreatment of function nodes: the head is taken from the siblings, the
// parameters and body are pretreated and the function is registered where
// other code looks for it.
#include <string>
#include <unordered_set>

#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "TokenParent.h"
#include "diagnostics.h"
#include "ScriptFile.h"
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

// The head: name, parameter list and return type stand after the node in
// its parent p. Only a ( ) group where the list is expected is taken as the
// list. Returns the offset of the first slot after the signature.
int takeSignature(TokenFunction& f, Token* p, bool& hasCandidate) {
    Token* first = p->childAt(&f, 1);
    if (isNameWord(first)) {
        Token* second = p->childAt(&f, 2);
        int listAt;
        if ((first->value == "get" || first->value == "set") && isNameWord(second)) {
            f.accessorKind = first->value == "get" ? -1 : 1;
            f.name = second->value;
            listAt = 3;
        } else {
            f.name = first->value;
            listAt = 2;
        }
        Token* list = p->childAt(&f, listAt);
        if (list && list->type == TOKEN_PAREN) f.paramList = dynamic_cast<TokenParent*>(list);
        const int last = f.paramList ? listAt : listAt - 1;
        for (int k = last; k >= 1; --k) p->clearNextToken(&f, k);
        hasCandidate = f.paramList != nullptr;
        return last + 1;
    }
    if (first && first->type == TOKEN_PAREN) {
        f.paramList = dynamic_cast<TokenParent*>(first);
        if (f.paramList) {
            p->clearNextToken(&f, 1);
            hasCandidate = true;
            return 2;
        }
    }
    return 1;
}

// The return type at offset after; a setter's is dropped.
void takeReturnType(TokenFunction& f, Token* p, int& after) {
    Token* type = p->childAt(&f, after + 1);
    if (type && type->type == TOKEN_BLOCK) type = nullptr;  // "():{...}" has no type
    if (type) {
        if (f.accessorKind != 1) f.setTypeDeclaration(type);
        p->clearNextToken(&f, after + 1);
    }
    p->clearNextToken(&f, after);
    after += type ? 2 : 1;
}

// The body is a block right after the signature; a function without one
// (a native or interface-like signature) keeps none.
void takeBody(TokenFunction& f, Token* p, int after) {
    const long n = static_cast<long>(p->childs.size());
    long k = f.index + after;
    while (k < n && !p->childs[k]) ++k;
    if (k < n && p->childs[k]->type == TOKEN_BLOCK) {
        f.body = p->childs[k];
        p->clearNextToken(&f, static_cast<int>(k - f.index));
    }
}

// A function of a package, or of the file outside its package block: its
// name is registered where name resolution finds it.
void registerFileLevel(TokenFunction& f, Parse* file, TokenPackage* package) {
    const std::string& name = f.name;
    if (package && !package->currentClass && f.parent != file && !name.empty()) {
        const std::string full = package->packageName.empty() ? name : package->packageName + "." + name;
        package->importMap[name] = full;
        ScriptFile::GlobalFunctionWidthFileMap[full] = package;
    }
    if (file && f.parent == package && package) file->packageFunction = &f;
    if (file && f.parent == file && file->packageFunction != &f && !name.empty()) {
        // Beside a class, the main class's closure holds it (see class
        // emission); the package resolves its name.
        if (file->packageFunction) file->packageFunction->varMap[name] = &f;
        f.isFunctionType = 1;
        f.isLocalDeclaration = 1;
        file->fileFunctions.push_back(&f);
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

    const bool inSlot = tokenutil::inSlot(this);
    Token* p = inSlot ? parent : nullptr;
    bool hasCandidate = false;
    int after = p ? takeSignature(*this, p, hasCandidate) : 1;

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

    if (p && hasCandidate && p->checkNextType(this, after, TOKEN_COLON)) takeReturnType(*this, p, after);

    if (!isMember)
        registerOutside();
    else if (cls)
        registerMember(inSlot);

    if (p) takeBody(*this, p, after);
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
    registerFileLevel(*this, file, package);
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
