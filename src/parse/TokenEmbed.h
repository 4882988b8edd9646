// Embed metadata.
#pragma once

#include <string>
#include <unordered_map>

#include "Token.h"

// Embed metadata: the first token of an [Embed(...)] group, followed there by
// the ( ) group of its arguments.
class TokenEmbed : public Token {
public:
    // Attribute name -> value as written (a string keeps its quotes).
    std::unordered_map<std::string, std::string> attributes;
    std::string source;
    // "image", "swf", or empty for any other source.
    std::string kind;
    // Set once a standalone build has warned that the asset class needs the
    // library.
    uint8_t warnedStandalone = 0;
    VELLOX_TOKEN_CTOR(TokenEmbed)
    // Reads the arguments, the source and its kind; an asset kind adds its
    // library class to the file's imports.
    int pretreatment(Parse* parse) override;
    // Nothing: the var statement after the metadata takes it over.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
    // "=" and the class expression of the asset for the member name; empty
    // for a source of no asset kind. text, mode and flag are not used.
    std::string getJsScript(const std::string& name, std::string& text, Parse* parse, int mode, int flag);
};
