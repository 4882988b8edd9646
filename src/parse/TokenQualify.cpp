// Identifier qualification: the base link of the jsFormatProperty chain.
#include "Token.h"

std::string Token::getSelfValue() { return getValue(); }

std::string Token::jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int& extra,
                                    TokenHeadMsg& msg) {
    if (parent) return parent->jsFormatProperty(word, head, ref, mode, extra, msg);
    return word;
}
