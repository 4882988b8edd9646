// Class and interface declarations and the class registries.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GetSetFunction.h"
#include "Token.h"

class TokenFunction;
class GetSetFunction;

// The pieces of one class's JavaScript while it is being written: the head
// takes the body, then the statics and the closing.
struct ClassScriptParts {
    // Comment line, closure opening, names of the file's other classes.
    std::string head;
    // Constructor, registration call, members, accessors, static methods.
    std::string body;
    // Class-body pieces that hold static variables (marked with byte 0x03).
    std::string statics;
    // Every other class-body statement; runs in the static initialiser.
    std::string statements;
    // The file-internal classes, created by the static initialiser.
    std::string internals;
    // Method and accessor lines of the quick-compile declaration stub.
    std::string methodStub;
    std::string accessorStub;
};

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
    // Names declared by class-body statements: locals of the static
    // initialiser that runs them.
    TokenVarMap initLocals;
    // Classes that the class-body statements use: their static initialisers
    // run before this class's.
    std::vector<TokenClass*> initUses;
    // The class whose class-body statements are being written, else null.
    static TokenClass* writingBodyOf;
    std::unordered_map<std::string, std::string> implementsMap;
    std::unordered_map<std::string, std::string> bindableProps;
    // The setter body of [Bindable] variable n over its stored value: the
    // store, with the library the change event.
    static std::string bindableStore(const std::string& n);
    std::vector<Token*> staticVars;
    TokenVector_t staticFunctions;
    std::vector<Token*> instanceVars;
    std::vector<Token*> methods;
    std::unordered_map<std::string, GetSetFunction*> getSetMap;
    std::unordered_map<std::string, GetSetFunction*> staticGetSetMap;
    std::string declarationStub;
    uint8_t isFileInternal = 0;
    std::string declaredFullName;
    // Set by the first pretreatment; a second one does nothing.
    uint8_t pretreated = 0;

    TokenClass(int type, const char* value, int position, int line, Token* parent);

    TokenClass* getTokenClass() override { return this; }
    bool isInStatic() override { return false; }
    TokenVarMap* getVarMap() override { return &initLocals; }
    // Names and registers the class, adopts its clauses and body and
    // pretreats them.
    int pretreatment(Parse* parse) override;
    // Writes the class closure; mode -111 writes a file-internal class from
    // inside its main class. In TypeScript output it writes toTsScript.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;
    // The class as TypeScript in "module quor"; mode -111 as above.
    int toTsScript(std::string& out, Parse* parse, int mode, int flag);
    // The "///<reference path=...>" lines for the file's imports.
    std::string addReferencePath(Parse* parse);

    // Whether a class other than fullName may claim shortName.
    static bool _OnlyClassNameMapHasOtherClass_(Token* token, const std::string& shortName,
                                                const std::string& fullName);
    // Ordering weight by inheritance; recomputes the whole super chain.
    double makeExtendsDeph();
    // Marks a private member name of a super class for renaming.
    void setPrivateWillAdjustName(const char* name);
    // True when a super class up the chain has the instance member name.
    bool superHasThisVar(const char* name);
    // The super class, looked up by name and linked when it is not linked
    // yet; a link that would close a cycle is not made.
    TokenClass* resolvedSuperClass();

    // Identifier chain: the class's own name, instance members up the super
    // chain, class-qualified statics and constants, statics up the chain;
    // anything else goes to the parent.
    std::string jsFormatProperty(std::string& word, std::string& head, Token* ref, int mode, int& extra,
                                 TokenHeadMsg& msg) override;
    // Instance members from this class up the super chain; cls is the class
    // where the search began.
    bool jsFormatPropertyInVapMap(std::string& out, std::string& word, std::string& head, Token* cls, Token* ref,
                                  TokenFunction* f, int mode, TokenHeadMsg& msg);
    // Static members from this class up the super chain.
    void noteStaticVariable(Token* ref, const std::string& name);
    bool jsFormatPropertyInStaticMap(std::string& out, std::string& word, std::string& head, Token* cls, int mode,
                                     TokenHeadMsg& msg);
    // className + "." + member (+ the rest of word) when the class has the
    // static member that word names after head, else "".
    static std::string _checkStaticGet_Set(const char* marker, const std::string& className, const std::string& word,
                                           const std::string& head);
    void add_set(const std::string& name, TokenFunction* fn);
    void add_get(const std::string& name, TokenFunction* fn);
    // The static accessor table for a function in a static context, else the
    // instance table.
    std::unordered_map<std::string, GetSetFunction*>& getGetSetMap(TokenFunction* fn);
    // kind "get" or "set": the accessor exists here or up the super chain.
    bool hasThisGetOrSetFun(const char* name, const char* kind);

    // Stores the resolved super class and the inheritance depth. A link that
    // closes a cycle is reported and not made; returns whether it was made.
    bool linkSuperClass(TokenClass* cls);
    // Finds a cycle in the stored super chain; reports it and cuts it.
    // Returns true when there was one.
    bool breakSuperCycle();
    // True when the constructor calls super(...).
    bool constructorCallsSuper();

    // True when the file that declares the class name is known; that file is
    // then handed to this file's translator unless it was already.
    bool compilerThisClassFile(const char* name);
    // The implemented interfaces as class emission writes them:
    // "a.I":true,"a.J":true
    std::string toFullImplements();

    // Class emission after the registration call: members, accessors and
    // static methods into the body.
    void toJsMembers(ClassScriptParts& js, Parse* parse, int flag);
    // The body into the head, then statics, the static initialiser and the
    // end of the closure.
    void toJsClosing(ClassScriptParts& js, Parse* parse, int flag);
    // The main class's start code, recorded while the head is written; the
    // Oskel start only with withOskel.
    void recordStartCode(Parse* parse, bool withOskel);
    // Quick-compile reuse: true when text received the cached class and the
    // emission ends.
    bool reuseCachedScript(std::string& text, ClassScriptParts& js, Parse* parse);
    // Quick-compile stub and cache, once the class text is complete.
    void updateScriptCache(ClassScriptParts& js, Parse* parse);

    // Steps that JavaScript and TypeScript class emission share.
    // False when the class is not written: not public outside mode -111, in a
    // disabled file, or unnamed. Else sets file and package, makes this the
    // package's current class and settles the super class.
    bool beginEmission(Parse* parse, int mode, bool ts, Parse*& file, TokenPackage*& package);
    // The class's comment after a line break, with that option.
    void writeClassComment(std::string& out) const;
    // The run-time object's own class, Quor without a super class.
    bool isQuorRoot() const { return fullName == "Quor" && superName.empty(); }
    // The functions written outside the package block of file, each through
    // writer, each followed by ";\n".
    void writeFileFunctions(std::string& out, Parse* file, Parse* writer, int flag);
    // The constructor from its parameters on; with superDue, superLine is put
    // at the top of its body. Its comment (with that option) starts out.
    void writeOwnConstructor(std::string& out, bool superDue, const std::string& superLine, Parse* file, int flag);
    // call, the class's name, the quoted registered name (empty for a
    // file-internal class) and the registration arguments.
    void writeRegistration(std::string& out, const char* call, const std::string& name, const std::string& registered,
                           const std::string& errorRef, const std::string& superRef, bool withMini) const;
    // Object, Function and an interface are no super classes; the named one
    // is linked, its use recorded and the inheritance depth set. alsoLinked:
    // a super class linked without a super name is settled as well.
    void settleSuperClass(TokenPackage* package, bool alsoLinked);
    // True, once reported into out, when the file's other classes (list)
    // hold this class itself.
    bool reportListedAsInternal(const std::vector<TokenClass*>& list, std::string& out, Parse* parse);
    // The instance fields that mode writes, each after its comment, then a
    // line break.
    void writeFieldList(std::string& into, Parse* parse, int mode, int flag);
    // True when the class has a method of that name.
    bool hasMethod(const char* name) const;
    // The registration arguments after the quoted class name: the dictionary
    // flag (with that option), then a native base (Array, Map or errorRef),
    // or else the super class as superRef and, with withMini, the mini name.
    void writeRegistrationArgs(std::string& out, const std::string& errorRef, const std::string& superRef,
                               bool withMini) const;
    // Accessor pairs in declaration order (the first half's source
    // position), ties by name.
    static std::vector<std::pair<std::string, GetSetFunction*>> accessorsInOrder(
        const std::unordered_map<std::string, GetSetFunction*>& map);
    // The name an instance accessor pair n is written under: for a private
    // one that a subclass's member would shadow, the adjusted name its uses
    // are written with; else n.
    std::string accessorName(const std::string& n);

    // Registries keyed by name; created on first use, never cleared.
    static std::unordered_map<std::string, TokenClass*>& _classMap_();
    static std::unordered_map<std::string, std::string>& _interfacesMap_();
    static std::unordered_map<std::string, int>& _MiniClassMap_();
    static std::unordered_map<std::string, std::string>& _onlyTopPathMap_();
    static std::unordered_map<std::string, std::string>& _onlyClassNameMap_();
    static std::unordered_map<std::string, std::string>& _classAndMiniNameMap_();
    static std::unordered_map<std::string, std::string> NameSpaceMap;
    static TokenClass* __pMainClass__;

    // Records that shortName may stand for fullName (";full;" once per name).
    static void _addToOnlyClassNameMap_(std::string shortName, std::string fullName);
    // True when name is a mini or full name of a pretreated class; never inserts.
    static bool HasClassAndMiniName(const char* name);
    // The driver's built-in names, before any pre-scan ("Image" with Oskel).
    static void seedBuiltinNames(bool useOskel);

    // The class registered under fullName, or null; never inserts.
    static TokenClass* GetTokenClass(const char* fullName);
};

class TokenInterface : public TokenClass {
public:
    // Full names of the extended interfaces, separated by ",".
    std::string extendsList;
    TokenInterface(int type_, const char* value_, int position_, int line_, Token* parent_)
        : TokenClass(type_, value_, position_, line_, parent_) {
        isInterface = 1;
    }
    // Names and registers the interface and adopts its extends clause and
    // body; the body is pretreated only for TypeScript output.
    int pretreatment(Parse* parse) override;
    // The runtime registration (a TypeScript interface with ;ts=true;), and
    // the file weight that puts interface files first.
    int toJsScript(std::string& text, Parse* parse, int mode, int flag) override;

    // The weight fraction of an interface name: 0.9999999 / its hash.
    static double nameWeight(const std::string& fullName);
};
