// The package token of one file.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Token.h"

class TokenClass;

class TokenPackage : public Token {
public:
    std::string packageName;
    uint8_t hasError = 0;
    Parse* parse = nullptr;
    std::vector<Token*> importTokens;
    std::unordered_map<std::string, std::string> importMap;
    std::unordered_map<std::string, std::string> wildcardPackages;
    std::unordered_map<std::string, Token*> packageMembers;
    std::unordered_map<std::string, TokenClass*> internalClasses;
    std::vector<TokenClass*> internalClassList;
    uint8_t importsExpanded = 0;
    TokenClass* mainClass = nullptr;
    TokenClass* currentClass = nullptr;

    TokenPackage(int type, const char* value, int position, int line, Token* parent)
        : Token(type, value, position, line, parent) {}

    TokenClass* getTokenClass() override { return nullptr; }
};
