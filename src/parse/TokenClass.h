// Class and interface declarations and the class registries.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Token.h"

class TokenFunction;
class GetSetFunction;

class TokenClass : public Token {
public:
    uint8_t usesStaticInit = 0;
    std::string shortName;
    std::string miniName;
    std::string fullName;
    std::string superName;
    uint8_t isInterface = 0;
    int32_t orderWeight = 0;
    std::string deferredStaticInits;
    uint8_t forcedCompile = 0;
    std::unordered_map<std::string, Token*> noEnumerationVars;
    double extendsWeight = 0;
    double classNumber = 0;
    int32_t inheritDepth = 0;
    TokenFunction* constructorFunction = nullptr;
    Token* superCall = nullptr;
    TokenClass* superClass = nullptr;
    std::unordered_map<std::string, Token*> staticMembers;
    std::unordered_map<std::string, Token*> instanceMembers;
    std::unordered_map<std::string, std::string> implementsMap;
    std::unordered_map<std::string, std::string> bindableProps;
    std::vector<Token*> staticVars;
    std::vector<Token*> staticFunctions;
    std::vector<Token*> instanceVars;
    std::vector<Token*> methods;
    std::unordered_map<std::string, GetSetFunction*> getSetMap;
    std::unordered_map<std::string, GetSetFunction*> staticGetSetMap;
    std::string declarationStub;
    uint8_t isFileInternal = 0;
    std::string declaredFullName;

    TokenClass(int type, const char* value, int position, int line, Token* parent);

    TokenClass* getTokenClass() override { return this; }
    bool isInStatic() override { return false; }

    // Registries keyed by name; created on first use, never cleared.
    static std::unordered_map<std::string, TokenClass*>& _classMap_();
    static std::unordered_map<std::string, std::string> NameSpaceMap;

    // The class registered under fullName, or null; never inserts.
    static TokenClass* GetTokenClass(const char* fullName);
};

class TokenInterface : public TokenClass {
public:
    std::string extendsList;
    TokenInterface(int type, const char* value, int position, int line, Token* parent)
        : TokenClass(type, value, position, line, parent) {
        isInterface = 1;
    }
};
