// Extends and implements clauses.
#pragma once

#include <string>

#include "Token.h"

class TokenExtends : public Token {
public:
    std::string baseName;
    TokenExtends(int type, const char* value, int position, int line, Token* parent)
        : Token(type, value, position, line, parent) {}
};
