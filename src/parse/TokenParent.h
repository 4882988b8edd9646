// The ( ) group and the call helpers its writer shares.
#pragma once

#include <string>

#include "Token.h"

// A word (or a point after a group) that ends with a point, before the
// ( ) group of an E4X filter.
bool isFilterReceiver(const Token* t);
// (@name == value) and (@name != value) after a point: the filter by one
// attribute, a call of the XML method getChildByAttribute.
bool isAttributeFilter(const TokenVector_t& v);

// A ( ) group.
class TokenParent : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenParent)
    // A function's parameter list becomes defaults, rest parameter and count;
    // any other group pretreats its children.
    int pretreatment(Parse* parse) override;
    // Parameter lists, super calls, E4X attribute filters and call arguments
    // (own methods bound with auto-binding); EMIT_FLAG_NO_BRACKETS drops the brackets.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

// "__bind(r,r.m)": the own-class method name bound to the instance where at
// stands (r is "_$this" inside a nested function of a method).
std::string boundMethod(Token* at, const std::string& name, const char* marker);
// "__bind(r,r.m)" for the word r.m, written as written, when the declared
// type of r has the instance method m; empty otherwise.
std::string boundTypedMethod(Token* word, const std::string& written);
// The class or interface that a type annotation names in t's file.
TokenClass* annotatedClass(const Token* t, const std::string& type);
