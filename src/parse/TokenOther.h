// The statement and expression token classes.
#pragma once

#include <string>
#include <unordered_map>

#include "Token.h"

#define VELLOX_TOKEN_CTOR(Cls)                                                                       \
    Cls(int type, const char* value, int position, int line, Token* parent)                          \
        : Token(type, value, position, line, parent) {}

class TokenFor : public Token {
public:
    uint8_t isEach = 0;
    VELLOX_TOKEN_CTOR(TokenFor)
};

class TokenContinue : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenContinue)
};

class TokenBreak : public Token {
public:
    TokenBreak(int type, const char* value, int position, int line, Token* parent)
        : Token(type, value, position, line, parent) {
        leadingText = "\n";
    }
};

class TokenCase : public Token {
public:
    TokenCase(int type, const char* value, int position, int line, Token* parent)
        : Token(type, value, position, line, parent) {
        leadingText = "\n";
    }
};

class TokenCatch : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenCatch)
};

class TokenIn : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenIn)
};

class TokenWith : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenWith)
};

class TokenEmbed;

class TokenVar : public Token {
public:
    Token* embed = nullptr;
    uint8_t isClassMember = 0;
    uint8_t disableOutput = 0;
    VELLOX_TOKEN_CTOR(TokenVar)
};

// A ( ) group.
class TokenParent : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenParent)
    // A function's parameter list becomes defaults, rest parameter and count;
    // any other group pretreats its children.
    int pretreatment(Parse* parse) override;
};

class TokenAs : public Token {
public:
    Token* expression = nullptr;
    Token* castType = nullptr;
    uint8_t afterParen = 0;
    VELLOX_TOKEN_CTOR(TokenAs)
};

class TokenIs : public Token {
public:
    TokenParent* left = nullptr;
    Token* right = nullptr;
    VELLOX_TOKEN_CTOR(TokenIs)
};

class TokenVector : public Token {
public:
    std::string elementType;
    VELLOX_TOKEN_CTOR(TokenVector)
};

class TokenSuper : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenSuper)
};

class TokenUntyped : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenUntyped)
};

class TokenNew : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenNew)
};

class TokenColon : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenColon)
};

class TokenEmbed : public Token {
public:
    std::unordered_map<std::string, std::string> attributes;
    std::string source;
    std::string kind;
    VELLOX_TOKEN_CTOR(TokenEmbed)
};
