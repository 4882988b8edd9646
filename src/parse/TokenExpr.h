// The remaining expression tokens: typed vectors, super, the intrinsics, new and ":".
#pragma once

#include <string>

#include "Token.h"

class TokenVector : public Token {
public:
    std::string elementType;
    VELLOX_TOKEN_CTOR(TokenVector)
    int pretreatment(Parse* parse) override;
    // After new or is: "__newvec" or "Array"; elsewhere nothing.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenSuper : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenSuper)
    // Records itself as the class's super call.
    int pretreatment(Parse* parse) override;
    // The super class reference; marks the following group as a super call.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenUntyped : public Token {
public:
    // "__JS__" or "__INCLUDESTR__"; the value holds the argument.
    std::string intrinsicName;
    VELLOX_TOKEN_CTOR(TokenUntyped)
    // Takes the argument out of the parent.
    int pretreatment(Parse* parse) override;
    // __JS__ passes code through; __INCLUDESTR__ inlines a file as a string.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenNew : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenNew)
    int pretreatment(Parse* parse) override;
    // Array and vector constructions become literals or __newvec calls.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenColon : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenColon)
    // Type annotations leave the list; object keys and labels are marked;
    // ternary and case colons stay.
    int pretreatment(Parse* parse) override;
    // ":"; an own method as an object-literal value is bound.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
    // The colon of a ternary or a case: a '?', case or default stands
    // before it. A colon after it in the same list is one too, which keeps
    // deeply nested ternaries linear.
    bool ternary = false;
};
