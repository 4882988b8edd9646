// One parameter default of a function, moved out of its parameter list.
#pragma once

#include <string>
#include <vector>

class Parse;
class Token;

class TokenFunctionDefaultValue {
public:
    std::string name;
    std::vector<Token*> valueTokens;
    std::string valueText;

    // Appends the translation of the value tokens to valueText.
    void makeValue(Parse* parse, int mode, int flag);
};
