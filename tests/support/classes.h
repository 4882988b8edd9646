// Helpers for the class tests: class files parsed as the driver does it, the
// identifier chain asked as the emitter asks it, and stand-in members.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "support/as3.h"

namespace cls {

namespace fs = std::filesystem;

class ClassFiles : public as3::SourceFiles {
public:
    ClassFiles() : SourceFiles("vellox_cls") {}

    // The first class of a parsed file.
    static TokenClass* mainOf(Parse* p) { return p && p->package ? p->package->mainClass : nullptr; }

    // The class a.<name> declared with these members.
    TokenClass* classWith(const std::string& members, const std::string& name = "B") {
        return mainOf(parse("a/" + name + ".as", "package a {\npublic class " + name + " {\n" + members + "\n}\n}\n"));
    }
};

// Class files written as JavaScript for a debug build, without debug output.
class JsClassFiles : public ClassFiles {
public:
    void SetUp() override {
        ClassFiles::SetUp();
        __ISRELEASE__ = __ISTOTS = __SHOWDEBUG__ = false;
    }
};

// The block of a class's body.
inline Token* bodyOf(TokenClass* k) {
    for (Token* c : k->childs)
        if (c && c->type == TOKEN_BLOCK) return c;
    return nullptr;
}

// The instance or static member function name of k.
inline TokenFunction* member(TokenClass* k, const char* name) {
    for (auto* map : {&k->instanceMembers, &k->staticMembers}) {
        auto it = map->find(name);
        if (it != map->end()) return dynamic_cast<TokenFunction*>(it->second);
    }
    return nullptr;
}

// A function written inside body: named, assigned in a var statement, or a
// bare expression; returns its own body block.
inline Token* nested(Token* body, const char* name = "", const char* varName = "") {
    auto* f = new TokenFunction(TOKEN_FUNCTION, "function", 0, 0, body);
    f->name = name;
    f->varName = varName;
    body->push(f);
    f->body = new Token(TOKEN_BLOCK, "", 0, 0, f);
    f->push(f->body);
    return f->body;
}

// An instance field of k with the modifier flags and type annotation, as
// the declaration pass registers it.
inline Token* field(TokenClass* k, const char* name, uint32_t flags = 0, const char* type = "") {
    Token* d = new Token(TOKEN_VAR, name, 0, 0, bodyOf(k));
    d->modifierFlags = flags;
    d->typeDeclaration = type;
    k->instanceMembers[name] = d;
    return d;
}

// A static field of k, as the declaration pass registers it.
inline Token* staticField(TokenClass* k, const char* name, uint32_t flags) {
    Token* d = new Token(TOKEN_VAR, name, 0, 0, bodyOf(k));
    d->modifierFlags = flags | TOKEN_FLAG_STATIC;
    k->staticMembers[name] = d;
    return d;
}

inline Token* paren() { return new Token(TOKEN_PAREN, "", 0, 0, nullptr); }

// What the identifier chain answers for a word.
struct Answer {
    std::string text;
    std::string word;  // the caller's word afterwards
    Token* ref = nullptr;
    TokenHeadMsg msg;
    int extra = 0;
};

// Asks the chain for word at a new word token (of line 6) appended to at, as
// the emitter asks it; before and after become its siblings (null for an
// empty slot).
inline Answer ask(Token* at, const std::string& word, const std::vector<Token*>& after = {},
                  const std::vector<Token*>& before = {}, int flag = 0) {
    auto put = [at](Token* t) {
        if (t)
            at->push(t);
        else
            at->childs.push_back(nullptr);
    };
    for (Token* t : before) put(t);
    Answer a;
    a.ref = new Token(TOKEN_WORD, word.c_str(), 0, 0, at);
    a.ref->line = 6;
    put(a.ref);
    for (Token* t : after) put(t);
    std::string w = word;
    const size_t dot = w.find('.');
    std::string head = dot == std::string::npos || dot == 0 ? w : w.substr(0, dot);
    a.text = a.ref->jsFormatProperty(w, head, a.ref, flag, a.extra, a.msg);
    a.word = w;
    return a;
}

// What an extends clause records: the super class's name and token.
inline void extend(TokenClass* sub, TokenClass* super) {
    sub->superName = super->fullName;
    sub->linkSuperClass(super);
}

// A class's own text, as its file's emission writes it.
inline std::string emitClass(TokenClass* k, int mode = 0) {
    std::string out;
    k->toJsScript(out, k->root, mode, 0);
    return out;
}

// Stands in for a constructor: fixed texts for the two constructor modes.
class FakeConstructor : public TokenFunction {
public:
    std::string withEnd;  // mode 4: parameters, "--##END", body
    std::string whole;    // mode 5: parameters and body
    int calls = 0;
    TokenPackage* package = nullptr;
    TokenClass* currentClassSeen = nullptr;

    FakeConstructor(TokenClass* owner, std::string four, std::string five)
        : TokenFunction(TOKEN_FUNCTION, "", 0, 0, owner), withEnd(std::move(four)), whole(std::move(five)) {
        name = owner->shortName;
        isMember = true;
        owner->constructorFunction = this;
        package = owner->root ? owner->root->package : nullptr;
    }
    int toJsScript(std::string& out, Parse*, int mode, int) override {
        ++calls;
        if (package) currentClassSeen = package->currentClass;
        if (mode == 4) out += withEnd;
        if (mode == 5) out += whole;
        return 0;
    }
};

// Stands in for an instance variable statement: fixed texts for the two
// field modes.
class FakeField : public Token {
public:
    std::string literal;   // mode 10
    std::string computed;  // mode 1
    FakeField(TokenClass* owner, std::string ten, std::string one)
        : Token(TOKEN_VAR, "var", 0, 0, owner), literal(std::move(ten)), computed(std::move(one)) {
        owner->instanceVars.push_back(this);
    }
    int toJsScript(std::string& out, Parse*, int mode, int) override {
        if (mode == 10) out += literal;
        if (mode == 1) out += computed;
        return 0;
    }
};

}  // namespace cls
