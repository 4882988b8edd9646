// var and const declarations.
#pragma once

#include <cstdint>
#include <string>

#include "Token.h"

class TokenEmbed;

class TokenVar : public Token {
public:
    Token* embed = nullptr;
    uint8_t isClassMember = 0;
    uint8_t disableOutput = 0;
    // Set by the first pretreatment; a second one does nothing.
    uint8_t pretreated = 0;
    VELLOX_TOKEN_CTOR(TokenVar)
    // Gathers the declarators, records constants and registers the names.
    int pretreatment(Parse* parse) override;
    // Modes 10, 1 (100, 101): constructor field lists; 2 (201): class-body
    // statics; any other: a statement, or a package-level variable.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};
