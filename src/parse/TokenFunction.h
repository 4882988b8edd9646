// Function and method declarations.
#pragma once

#include <string>
#include <vector>

#include "TokenOther.h"

class TokenFunctionDefaultValue;

class TokenFunction : public Token {
public:
    std::string name;
    std::string varName;
    TokenParent* paramList = nullptr;
    Token* body = nullptr;
    int8_t accessorKind = 0;
    bool isMember = false;
    std::vector<TokenFunctionDefaultValue*> defaultValues;
    int32_t paramCount = 0;
    std::string restParam;
    std::string restType;
    uint8_t thisUseCount = 0;
    TokenVarMap varMap;

    VELLOX_TOKEN_CTOR(TokenFunction)

    std::string getValue() override { return name; }
    TokenFunction* getTokenFunction() override { return this; }
    TokenFunction* getClassTokenFunction() override;
    bool isInlineFunction() override { return !isMember; }
    TokenVarMap* getVarMap() override { return &varMap; }

    // Counts a use of this method's captured this; never wraps.
    void addThisUse() {
        if (thisUseCount < 255) ++thisUseCount;
    }
};
