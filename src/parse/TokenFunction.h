// Function and method declarations.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Token.h"

class TokenFunctionDefaultValue;
class TokenParent;

class TokenFunction : public Token {
public:
    TokenText name;
    TokenText varName;
    TokenParent* paramList = nullptr;
    Token* body = nullptr;
    int8_t accessorKind = 0;
    bool isMember = false;
    std::vector<TokenFunctionDefaultValue*> defaultValues;
    int32_t paramCount = 0;
    TokenText restParam;
    TokenText restType;
    uint8_t thisUseCount = 0;
    TokenVarMap varMap;
    uint8_t pretreated = 0;
    uint8_t paramsReported = 0;
    // Names read in the body before a var of theirs, and the vars declared
    // after such reads (renamed when the reads name something outside).
    std::unordered_set<std::string> readsBefore;
    std::vector<Token*> laterLocals;
    std::unordered_map<std::string, std::string> renamedLocals;
    uint8_t localsSettled = 0;
    // The predicate of an E4X filter, called on each element: its unbound
    // names are the element's.
    uint8_t xmlFilter = 0;

    VELLOX_TOKEN_CTOR(TokenFunction)

    std::string getValue() override { return name; }
    TokenFunction* getTokenFunction() override { return this; }
    TokenFunction* getClassTokenFunction() override;
    bool isInlineFunction() override { return !isMember; }
    void pretreatmentAnsy(Parse*, TokenFunction*, Token*) override {}
    std::string jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int& extra,
                                 TokenHeadMsg& msg) override;
    int pretreatment(Parse* parse) override;
    int toJsScript(std::string& out, Parse* parse, int mode, int flag) override;
    TokenVarMap* getVarMap() override { return &varMap; }

    // Counts a use of this method's captured this; never wraps.
    void addThisUse() {
        if (thisUseCount < 255) ++thisUseCount;
    }

    // Declares the captured this right after the body's first "{".
    void adjustScriptBody(std::string& body);
    // text, or the shared runtime function that stands for its trivial body.
    std::string toFunMiniString(std::string text);
    // ":" and the TypeScript type of t's annotation in TypeScript output,
    // else "".
    static std::string tsVarType(Token* t);
    // Notes word w, met in source order, when no local or parameter of its
    // function has its name yet.
    static void noteRead(Token* w);
    // The function whose head or body is being pretreated, and the number of
    // var statements of more than one declarator being pretreated.
    static TokenFunction* pretreating;
    static int openMultiVars;
    // Makes f the function being pretreated while it lives.
    class Pretreating {
    public:
        explicit Pretreating(TokenFunction* f) : saved_(pretreating) { pretreating = f; }
        ~Pretreating() { pretreating = saved_; }
        Pretreating(const Pretreating&) = delete;
        Pretreating& operator=(const Pretreating&) = delete;

    private:
        TokenFunction* saved_;
    };
    // Records the var declarator d, about to become a local of this
    // function, when its name was read before.
    void noteLocal(Token* d);
    bool hasParameter(const std::string& name) const;
    // The output name of the local name, renamed or not.
    const std::string& localName(const std::string& name) const;
    // The text for a local name declared by decl, referred to by ref.
    static std::string formatLocal(Token* decl, std::string& word, Token* ref, Parse* file, TokenHeadMsg& msg);

private:
    void registerMember(bool inSlot);
    // Renames the later locals whose earlier reads name a member or an
    // outer name; once, before the body is written.
    void settleLaterLocals();
    bool namedOutside(const std::string& name);
    void registerOutside();
    void writeParams(std::string& out, Parse* parse, int flag);
    std::string makeBody(Parse* parse, int mode, int flag);
    int writeWithoutBody(std::string& out, Parse* parse, int mode, int flag);
    void writeMethod(std::string& out, Parse* parse, int flag, std::string& body);
};
