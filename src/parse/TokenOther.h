// The statement and expression token classes.
#pragma once

#include <string>
#include <unordered_map>

#include "Token.h"

#define VELLOX_TOKEN_CTOR(Cls)                                                                       \
    Cls(int type_, const char* value_, int position_, int line_, Token* parent_)                     \
        : Token(type_, value_, position_, line_, parent_) {}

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

class TokenEmbed;

class TokenVar : public Token {
public:
    Token* embed = nullptr;
    uint8_t isClassMember = 0;
    uint8_t disableOutput = 0;
    // Set by the first pretreatment; a second one does nothing.
    uint8_t pretreated = 0;
    VELLOX_TOKEN_CTOR(TokenVar)
    // Gathers the declarators, records constants and registers the names.
    int pretreatment(Parse* parse) override;
    // Modes 10, 1 (100, 101): constructor field lists; 2 (201): class-body
    // statics; any other: a statement, or a package-level variable.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

// A ( ) group.
// A word (or a point after a group) that ends with a point, before the
// ( ) group of an E4X filter.
bool isFilterReceiver(const Token* t);
// (@name == value) and (@name != value) after a point: the filter by one
// attribute, a call of the XML method getChildByAttribute.
bool isAttributeFilter(const TokenVector_t& v);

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
// The receiver that the word callee, ending with a point, ends (x.i. or the
// point after x.children()[0]), as written: taken off text, before the last
// tail characters, and returned; empty when the text does not end with it.
std::string takeBackReceiver(Token* callee, std::string& text, size_t tail, Parse* file, int mode, int flag);
// Whether the word names a variable or getter declared Dictionary (d, this.d,
// r.d with r of a known class, K.d).
bool namesDictionary(Token* word);

class TokenAs : public Token {
public:
    Token* expression = nullptr;
    Token* castType = nullptr;
    uint8_t afterParen = 0;
    VELLOX_TOKEN_CTOR(TokenAs)
    // Takes the operand before and the type after out of the parent.
    int pretreatment(Parse* parse) override;
    // The operand; a checked cast in debug builds, a TypeScript cast in
    // release TypeScript builds.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenIs : public Token {
public:
    TokenParent* left = nullptr;
    Token* right = nullptr;
    VELLOX_TOKEN_CTOR(TokenIs)
    // Takes both operands out of the parent.
    int pretreatment(Parse* parse) override;
    // A typeof, instanceof or runtime type test, by the kind of type.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
    // The test for a built-in type; false, writing nothing, for other types.
    bool toJs(std::string& text, std::string& left, const std::string& type);
};

class TokenVector : public Token {
public:
    std::string elementType;
    VELLOX_TOKEN_CTOR(TokenVector)
    int pretreatment(Parse* parse) override;
    // After new or is: "__newvec" or "Array"; elsewhere nothing.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenSuper : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenSuper)
    // Records itself as the class's super call.
    int pretreatment(Parse* parse) override;
    // The super class reference; marks the following group as a super call.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenUntyped : public Token {
public:
    // "__JS__" or "__INCLUDESTR__"; the value holds the argument.
    std::string intrinsicName;
    VELLOX_TOKEN_CTOR(TokenUntyped)
    // Takes the argument out of the parent.
    int pretreatment(Parse* parse) override;
    // __JS__ passes code through; __INCLUDESTR__ inlines a file as a string.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenNew : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenNew)
    int pretreatment(Parse* parse) override;
    // Array and vector constructions become literals or __newvec calls.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
};

class TokenColon : public Token {
public:
    VELLOX_TOKEN_CTOR(TokenColon)
    // Type annotations leave the list; object keys and labels are marked;
    // ternary and case colons stay.
    int pretreatment(Parse* parse) override;
    // ":"; an own method as an object-literal value is bound.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
    // The colon of a ternary or a case: a '?', case or default stands
    // before it. A colon after it in the same list is one too, which keeps
    // deeply nested ternaries linear.
    bool ternary = false;
};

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
