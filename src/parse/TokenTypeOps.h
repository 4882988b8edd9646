// The type operators: as and is.
#pragma once

#include <string>

#include "Token.h"

class TokenParent;

class TokenAs : public Token {
public:
    Token* expression = nullptr;
    Token* castType = nullptr;
    uint8_t afterParen = 0;
    VELLOX_TOKEN_CTOR(TokenAs)
    // Takes the operand before and the type after out of the parent.
    int pretreatment(Parse* parse) override;
    // The operand; a checked cast in debug builds, a TypeScript cast in
    // release TypeScript builds.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenIs : public Token {
public:
    TokenParent* left = nullptr;
    Token* right = nullptr;
    VELLOX_TOKEN_CTOR(TokenIs)
    // Takes both operands out of the parent.
    int pretreatment(Parse* parse) override;
    // A typeof, instanceof or runtime type test, by the kind of type.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
    // The test for a built-in type; false, writing nothing, for other types.
    bool toJs(std::string& text, std::string& left, const std::string& type);
};
