// Import statements.
#pragma once

#include "Token.h"

class TokenImport : public Token {
public:
    TokenImport(int type, const char* value, int position, int line, Token* parent)
        : Token(type, value, position, line, parent) {}
};
