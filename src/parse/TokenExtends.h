// Extends and implements clauses.
#pragma once

#include <string>

#include "Token.h"

// Built-in classes that may be extended without lookup, each between '|'.
extern const char* __sytemtclass__;

class TokenExtends : public Token {
public:
    // For the extends clause of a class: the resolved super class name.
    std::string baseName;
    TokenExtends(int type_, const char* value_, int position_, int line_, Token* parent_)
        : Token(type_, value_, position_, line_, parent_) {}

    // Resolves the names after the clause onto the class being declared.
    int pretreatment(Parse* p) override;
    // The clause writes nothing; class emission writes what it recorded.
    int toJsScript(std::string& text, Parse* p, int mode, int flag) override;

    // The super class: its name, token and depth; its file is parsed now
    // when it has not been yet. Ends the process (status 2) when that file
    // does not declare the class.
    int pretreatmentExtends(Parse* p);
    // The implemented interfaces, into TokenClass::implementsMap.
    int pretreatmentImplements(Parse* p);
};
