// Statement keywords: for, continue, break, case, catch, in and with.
#pragma once

#include <string>

#include "Token.h"

class TokenFor : public Token {
public:
    uint8_t isEach = 0;
    VELLOX_TOKEN_CTOR(TokenFor)
    int pretreatment(Parse* parse) override;
    // "for"; a for each loop is rewritten into a for-in loop over the keys.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenContinue : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenContinue)
    // A label after the word is written verbatim.
    int pretreatment(Parse* parse) override;
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenBreak : public Token {
public:
    TokenBreak(int type_, const char* value_, int position_, int line_, Token* parent_)
        : Token(type_, value_, position_, line_, parent_) {
        leadingText = "\n";
    }
    // A label after the word is written verbatim.
    int pretreatment(Parse* parse) override;
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenCase : public Token {
public:
    TokenCase(int type_, const char* value_, int position_, int line_, Token* parent_)
        : Token(type_, value_, position_, line_, parent_) {
        leadingText = "\n";
    }
    // "case " or "default ".
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenCatch : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenCatch)
    // The catch variable is a local of its catch body.
    int pretreatment(Parse* parse) override;
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenIn : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenIn)
    // Keeps TOKEN_IN only inside a for header; elsewhere it is a word.
    int pretreatment(Parse* parse) override;
    // " in ", whatever the type.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenWith : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenWith)
    // Takes the body block under the with token, so that names in it are
    // written unqualified.
    int pretreatment(Parse* parse) override;
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};
