// The node of every source tree: one per word, literal, operator, bracket
// group or declaration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "LazyText.h"
#include "TokenText.h"
#include "ChildList.h"

class Parse;
class TokenClass;
class TokenFunction;
class TokenPackage;

enum TokenType : int8_t {
    TOKEN_WORD = 0,
    TOKEN_WHILE = 16,
    TOKEN_RETURN = 18,
    TOKEN_NEW = 19,
    TOKEN_BLOCK = 21,
    TOKEN_PAREN = 23,
    TOKEN_COMMA = 26,
    TOKEN_SEMICOLON = 27,
    TOKEN_BRACKET = 30,
    TOKEN_COLON = 32,
    TOKEN_RESERVED_40 = 40,
    TOKEN_ASSIGN = 41,
    TOKEN_QUESTION = 42,
    TOKEN_VAR = 50,
    TOKEN_FUNCTION = 51,
    TOKEN_CLASS = 52,
    TOKEN_PACKAGE = 53,
    TOKEN_IMPORT = 54,
    TOKEN_AS = 55,
    TOKEN_DECLARED_NAME = 56,
    TOKEN_NUMBER = 57,
    TOKEN_RAW = 58,
    TOKEN_OBJECT_KEY = 59,
    TOKEN_INTERFACE = 60,
    TOKEN_EXTENDS = 61,
    TOKEN_SUPER = 62,
    TOKEN_CASE = 63,
    TOKEN_IS = 64,
    TOKEN_CATCH = 65,
    TOKEN_UNTYPED = 70,
    TOKEN_CONTROL = 71,
    TOKEN_IMPLEMENTS = 73,
    TOKEN_CONST = 74,
    TOKEN_VECTOR = 75,
    TOKEN_FOR = 76,
    TOKEN_IN = 77,
    TOKEN_SYSTEM = 78,
    TOKEN_WITH = 79,
    TOKEN_DEFAULT = 80,
    TOKEN_CONTINUE = 81,
    TOKEN_BREAK = 82,
    TOKEN_INCLUDE = 83,
    TOKEN_OPERATOR = 100,
};

enum TokenFlag : uint32_t {
    TOKEN_FLAG_PUBLIC = 0x1,
    TOKEN_FLAG_STATIC = 0x10,
    TOKEN_FLAG_PRIVATE = 0x20,
    TOKEN_FLAG_DYNAMIC = 0x40,
    TOKEN_FLAG_OVERRIDE = 0x80,
    TOKEN_FLAG_CONST = 0x200,
    TOKEN_FLAG_PROTECTED = 0x400,
    TOKEN_FLAG_LOCAL_CONST = 0x800,
    TOKEN_FLAG_FINAL = 0x1000,
    TOKEN_FLAG_NAMESPACE = 0x2000,
    TOKEN_FLAG_USE = 0x4000,
    TOKEN_FLAG_BINDABLE = 0x8000,
    TOKEN_FLAG_NOENUMERATION = 0x20000,
    TOKEN_FLAG_ASYNC = 0x40000,
};

// What toJsScript writes, by its mode.
enum EmitMode : int {
    EMIT_PLAIN = 0,                // a statement or expression where it stands
    EMIT_MEMBER = 1,               // a method, the fields whose value is computed, a function's parts
    EMIT_STATIC = 2,               // a static member, a package-level variable
    EMIT_ACCESSOR = 3,             // a getter or setter
    EMIT_CONSTRUCTOR_SPLIT = 4,    // the constructor, "--##END" between parameters and body
    EMIT_CONSTRUCTOR = 5,          // the constructor in one piece
    EMIT_LITERAL_FIELDS = 10,      // the fields with a literal value or a default
    EMIT_TS_LITERAL_FIELDS = 100,  // the same for TypeScript
    EMIT_TS_COMPUTED_FIELDS = 101,
    EMIT_TS_STATIC = 201,
    EMIT_TS_DECLARATION = 1000,  // an interface member's declaration
    EMIT_FILE_FUNCTION = -4,     // a function outside the package block
    EMIT_INTERNAL_CLASS = -111,  // a class of the file outside the package block
};

// toJsScript flags: EMIT_FLAG_BARE_CONSTANT inlines a constant without its
// name comment, EMIT_FLAG_STATIC_INIT writes for a static initialiser and
// EMIT_FLAG_NO_BRACKETS leaves a paren group's brackets out.
enum EmitFlag : int {
    EMIT_FLAG_NONE = 0,
    EMIT_FLAG_BARE_CONSTANT = 1,
    EMIT_FLAG_STATIC_INIT = 2,
    EMIT_FLAG_NO_BRACKETS = -123,
};

// toJsScript's result for a declaration that writes nothing.
constexpr int EMIT_NOTHING = -1;

// What pretreatment returns besides n > 0 (skip n slots): where the walk
// over the slots goes on.
enum PassStep : int {
    PASS_REVISIT = -1,   // the same slot again
    PASS_PREVIOUS = -2,  // the slot before
};

// getNextType's result where no token stands.
constexpr int TOKEN_TYPE_NONE = -10000;

// Identifiers whose part before the first point is in this list ('|'
// around each word) are written without name resolution.
extern const char* _SystemKeywords_;

// Travels with one identifier through the jsFormatProperty chain.
struct TokenHeadMsg {
    std::string headType;
    int32_t headKind = 1;
};

class Token;
typedef ChildList TokenVector_t;
typedef std::unordered_map<std::string, Token*> TokenVarMap;

// The included file that a token's text came from (its line counts there),
// or null for a token of its root file.
const std::string* includedFrom(const Token* t);

class Token {
public:
    // Pointers first, then the 4-byte fields, then the bytes: no padding.
    TokenText value;
    TokenText leadingText;
    Token* typeToken = nullptr;
    Token* parent;
    Token* refToken = nullptr;
    TokenClass* ownerClass = nullptr;
    Parse* root = nullptr;
    TokenVector_t childs;
    LazyText closingText;
    LazyText errorText;
    LazyText comment;
    LazyText typeDeclaration;
    LazyText refType;
    int32_t index = -1;
    int32_t line;
    int32_t endLine;
    int32_t position;
    uint32_t modifierFlags = 0;
    uint8_t safeFlag = 0;
    int8_t type;
    uint8_t enabled = 1;
    uint8_t willAdjustName = 0;
    uint8_t isFunctionType = 0;
    uint8_t isLocalDeclaration = 0;
    uint8_t noDefaultValue = 0;
    // Small marks share one byte (0 from the constructor).
    uint8_t superCallMark : 2;  // 1 a super call, 2 one on the receiver
    uint8_t typeUseRecorded : 1;
    // A word read before a var of its name in its function was declared;
    // a var renamed so that its hoisting cannot capture such reads.
    uint8_t readsBeforeLocal : 1;
    uint8_t renamedLocal : 1;

    Token(int type, const char* value, int position, int line, Token* parent);
    Token(int type, std::string&& value, int position, int line, Token* parent);
    // Tokens are never deleted one by one; this releases only the token's own
    // storage, never its children.
    ~Token() = default;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

    // Tokens live until the process ends: they are carved from large blocks
    // (defined with the tokenizer), and delete keeps their storage.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    // Virtual operations, in slot order.
    virtual std::string getValue();
    virtual std::string getSelfValue();
    virtual TokenClass* getTokenClass();
    virtual TokenFunction* getTokenFunction();
    virtual TokenFunction* getClassTokenFunction();
    virtual bool isInlineFunction();
    virtual void pretreatmentAnsy(Parse* parse, TokenFunction* fn, Token* t);
    virtual bool isInStatic();
    virtual std::string jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int& extra,
                                         TokenHeadMsg& msg);
    virtual int pretreatment(Parse* parse);
    virtual int toJsScript(std::string& text, Parse* parse, int mode, int flag);
    virtual TokenVarMap* getVarMap();
    virtual Token* getTokenInVarMap(const char* name);

    void push(Token* child);

    // Navigation and editing; offsets count from t's index.
    Token* getNextToken(Token* t, int offset, TokenVector_t* v = nullptr);
    std::string getNextValue(Token* t, int offset);
    int getNextType(Token* t, int offset);
    bool checkNextType(Token* t, int offset, int type);
    bool clearNextToken(Token* t, int offset);
    int findThisType(int type, int from);
    bool eraseChild(int i);
    bool isClassMember();
    int getPreLineInChilds(int i);
    int getNextLineInChilds(TokenVector_t* v, int i);
    void setTypeDeclaration(Token* t);
    std::string toTypeDeclaration(Parse* parse);
    bool typeIsText() const { return type == TOKEN_WORD; }
    bool isStatic() const { return (modifierFlags & TOKEN_FLAG_STATIC) != 0; }

    // Value of the child at t's index + offset, or null when outside.
    Token* childAt(Token* t, int offset) const;

    // Tokenizer: fills this token's children from text[pos..end].
    void parse(const char* text, int end, int& pos, int& line, Token* parent);
    // Word classifier: turns one collected word into a token or flags.
    static int _addWord_(const char* text, const char* word, int end, int line, Token* parent, int& flags,
                         std::string& leading);

    // Pass helpers.
    void childsPretreatment(Parse* file, TokenVector_t& childs);
    void _childsToJs_(std::string& text, Parse* file, TokenVector_t& childs, int mode, const char* separator,
                      int flag, int start);
    void _childsToJs_(std::string& text, Parse* file, int mode, int flag, int start);
    void addTypeDeclarationClassUse();
    // Records that package's file uses the class name
    // (TokenPackage::hasUseThisClass); null until the package module sets it.
    static void (*RecordClassUse)(TokenPackage* package, const char* name);

    // Identifier chain helpers.
    std::string getThisSelfValue(const char* text);
    bool isInSelFunction(std::string& name, TokenClass* cls);
    // The text that stands for the instance at this token: "this", or
    // "_$this" inside a named local function (or a function assigned in a
    // var statement) of a method; that method then counts a use of its
    // captured this.
    const char* thisReceiver();

    // Compile errors.
    void scriptErr(std::string& text, Parse* file, const char* message, bool annotate);
    void _scriptErr(Parse* file, const char* message, bool annotate);
};

// The declaration that super.member reaches from cls: the member of the
// nearest class above cls that declares it (isStatic tells which table,
// owner receives that class); null when none does.
Token* superMemberOf(TokenClass* cls, const std::string& member, bool& isStatic, TokenClass** owner = nullptr);

// The constructor of a token class that adds nothing to Token's.
#define VELLOX_TOKEN_CTOR(Cls)                                                                       \
    Cls(int type_, const char* value_, int position_, int line_, Token* parent_)                     \
        : Token(type_, value_, position_, line_, parent_) {}
