// Import statements.
#pragma once

#include <string>

#include "Token.h"

class TokenImport : public Token {
public:
    // Set once a refused import has been reported.
    uint8_t refused = 0;

    TokenImport(int type_, const char* value_, int position_, int line_, Token* parent_)
        : Token(type_, value_, position_, line_, parent_) {}

    // Turns the statement into rows of the file's import table.
    int pretreatment(Parse* parse) override;
    // Writes nothing; reports a refused Flash import.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
    // Enters one imported name into the import table of parse's package.
    void addImportToMap(Parse* parse, std::string name);
};
