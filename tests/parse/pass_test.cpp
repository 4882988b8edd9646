/*
 * Checks the two walks over a token tree: pretreatment, which rewrites slots and returns how far
 * to move, and _childsToJs_, which writes text and passes over slots a child reports as written.
 * Small token subclasses log their visits, return chosen results or change the vector in mid-walk,
 * and helpers turn slots and logs into strings to compare. Other tests cover conditional names,
 * namespaces, class lookup and the recording of class uses. The visit log, the maps, the use hook
 * and the release flag are global, so tests that read the log clear it first, and switched globals
 * are put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "Parse.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "support/as3.h"

namespace {

using as3::DefineGuard;
using as3::group;

// Shared by the Probe tokens of all tests and not emptied on its own, so a test that reads it
// clears it just before the walk.
std::vector<std::string> visits;

// A token that logs each first-pass visit and adds `extra` to the result.
struct Probe : Token {
    // The base result is 0 for the plain words used here, so this is what the walk gets: 2 passes
    // over two more slots, -1 asks to go back.
    int extra = 0;
    explicit Probe(const char* v, int t = TOKEN_WORD) : Token(t, v, 0, 0, nullptr) {}
    int pretreatment(Parse* f) override {
        visits.push_back(value);
        return Token::pretreatment(f) + extra;
    }
};

// Removes itself and the slot after it, as a token answering -2 does.
struct PairRemover : Token {
    PairRemover() : Token(TOKEN_COLON, "", 0, 0, nullptr) {}
    int pretreatment(Parse*) override {
        // The slot is copied first: after one erase this token is out of the vector and its
        // partner has moved into slot i, so the second call with the same number removes the
        // partner. Without a partner, i is already past the end.
        int i = index;
        parent->eraseChild(i);
        parent->eraseChild(i);
        return -2;
    }
};

// Writes its value and reports `consumed` following slots as written.
struct Out : Token {
    int consumed = 0;
    // The lead goes into leadingText and toJsScript does not write it, so lead text found in a
    // result was put there by the walk.
    explicit Out(const char* v, const char* lead = "") : Token(TOKEN_WORD, v, 0, 0, nullptr) { leadingText = lead; }
    int toJsScript(std::string& text, Parse*, int, int) override {
        text += value;
        return consumed;
    }
};

// Position and line default to 10 and 1 because a ";" with 0 and 0 is taken for one inserted by
// the word classifier. A test that wants such a semicolon passes both zeros.
Token* tok(int type, const char* v, const char* lead = "", int pos = 10, int line = 1) {
    Token* t = new Token(type, v, pos, line, nullptr);
    t->leadingText = lead;
    return t;
}

// Slot values joined by '|', "_" for an empty slot.
std::string values(const Token* g) {
    std::string s;
    for (size_t i = 0; i < g->childs.size(); ++i) {
        if (i) s += '|';
        s += g->childs[i] ? g->childs[i]->value : "_";
    }
    return s;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : ",") + x;
    return s;
}

}  // namespace

TEST(PassDefine, TrueSplicesBlockIntoParent) {
    DefineGuard d("PASSDEF::on", "true");
    Token* block = group(TOKEN_BLOCK, {new Probe("s1"), new Probe("s2"), new Probe("s3")});
    block->leadingText = " ";
    // Slots 1 and 2, the name and its block, give way to the three statements, so four slots
    // become five.
    Token* root = group(TOKEN_BLOCK, {new Probe("a"), tok(TOKEN_WORD, "PASSDEF::on"), block, new Probe("b")});
    visits.clear();
    root->pretreatment(nullptr);
    EXPECT_EQ(values(root), "a|s1|s2|s3|b");
    for (size_t i = 0; i < root->childs.size(); ++i) {
        // The spliced tokens come from another vector, so index and parent have to be rewritten,
        // and b's index moves from 3 to 4. Code such as PairRemover finds its own slot through
        // these two fields.
        EXPECT_EQ(root->childs[i]->index, static_cast<int>(i));
        EXPECT_EQ(root->childs[i]->parent, root);
    }
    // The first spliced statement is the next one pretreated; none is skipped.
    EXPECT_EQ(joined(visits), "a,s1,s2,s3,b");
}

TEST(PassDefine, OtherValuesDropTheBlockUnvisited) {
    // Only the exact lowercase text "true" keeps a block; "TRUE", "1" and an empty value all count
    // as false.
    for (const char* v : {"false", "TRUE", "1", ""}) {
        SCOPED_TRACE(v);
        DefineGuard d("PASSDEF::off", v);
        Token* block = group(TOKEN_BLOCK, {new Probe("s1")});
        Token* root = group(TOKEN_BLOCK, {new Probe("a"), tok(TOKEN_WORD, "PASSDEF::off"), block, new Probe("b")});
        visits.clear();
        root->pretreatment(nullptr);
        // The name and the block become null slots instead of being erased, so b keeps slot 3 and
        // later walks have to step over null.
        EXPECT_EQ(values(root), "a|_|_|b");
        EXPECT_EQ(joined(visits), "a,b");
    }
}

TEST(PassDefine, TrueBeforeEmptyBlockKeepsTheBlock) {
    DefineGuard d("PASSDEF::empty", "true");
    Token* block = group(TOKEN_BLOCK, {});
    Token* def = tok(TOKEN_WORD, "PASSDEF::empty");
    Token* root = group(TOKEN_BLOCK, {def, block});
    root->pretreatment(nullptr);
    ASSERT_EQ(root->childs.size(), 2u);
    EXPECT_EQ(root->childs[0], def);
    // With no statements to splice in, neither slot is removed: the name stays as a token with an
    // empty value, ahead of the empty block.
    EXPECT_EQ(def->value, "");
    EXPECT_EQ(root->childs[1], block);
}

TEST(PassDefine, DefinedNameWithoutBlockOrDeclarationIsOrdinary) {
    DefineGuard d("PASSDEF::plain", "false");
    Token* root = group(TOKEN_BLOCK, {tok(TOKEN_WORD, "PASSDEF::plain"), tok(TOKEN_SEMICOLON, ";"),
                                      tok(TOKEN_WORD, "x")});
    root->pretreatment(nullptr);
    EXPECT_EQ(values(root), "PASSDEF::plain|;|x");
    Token* inParen = group(TOKEN_PAREN, {tok(TOKEN_WORD, "PASSDEF::plain")});
    // In if (NAME) {} the name sits alone in the parenthesis group while the block is a slot of
    // the outer group, so nothing follows the name in its own vector.
    Token* root2 = group(TOKEN_BLOCK, {tok(TOKEN_CONTROL, "if"), inParen, group(TOKEN_BLOCK, {})});
    root2->pretreatment(nullptr);
    EXPECT_EQ(inParen->childs[0]->value, "PASSDEF::plain");
}

// A defined name before a declaration without braces applies to that
// declaration, as the word classifier leaves it (a ";" of position 0 and
// line 0 stands before var and const that follow a word).
TEST(PassDefine, AppliesToSingleDeclaration) {
    // One declaration form. build returns new tokens at each call because a walk alters them and
    // each form runs with both values. The lambdas capture nothing, which lets them convert to a
    // plain function pointer. In the first form slots 0 to 6 run from the name to the body, and
    // slot 7 must survive.
    struct Case {
        const char* name;
        std::vector<Token*> (*build)();
        int lastRemoved;  // with a false value, slots 0..lastRemoved go
        int declSlot;     // with true, the declaration stays here
    };
    const Case cases[] = {
        {"function with body",
         [] {
             return std::vector<Token*>{tok(TOKEN_WORD, "PASSDEF::decl", "\n\t"), tok(TOKEN_FUNCTION, ""),
                                        tok(TOKEN_WORD, "trace2"), group(TOKEN_PAREN, {}),
                                        tok(TOKEN_COLON, ""), tok(TOKEN_SYSTEM, "void"),
                                        group(TOKEN_BLOCK, {new Probe("inner")}), new Probe("after", TOKEN_WORD)};
         },
         6, 1},
        {"function, body on the next line",
         [] {
             Token* body = group(TOKEN_BLOCK, {new Probe("inner")});
             body->leadingText = "\n";
             return std::vector<Token*>{tok(TOKEN_WORD, "PASSDEF::decl"), tok(TOKEN_FUNCTION, ""),
                                        tok(TOKEN_WORD, "f"), group(TOKEN_PAREN, {}), body, new Probe("after")};
         },
         4, 1},
        {"interface method ends at its semicolon",
         [] {
             // The ";" in slot 4 closes the method. A search for the next block would run on into
             // the following function and take slots 5 and 6 as well.
             return std::vector<Token*>{tok(TOKEN_WORD, "PASSDEF::decl"), tok(TOKEN_FUNCTION, ""),
                                        tok(TOKEN_WORD, "f"), group(TOKEN_PAREN, {}), tok(TOKEN_SEMICOLON, ";"),
                                        tok(TOKEN_FUNCTION, "", "\n"), group(TOKEN_BLOCK, {}), new Probe("after")};
         },
         4, 1},
        {"class through its body",
         [] {
             return std::vector<Token*>{tok(TOKEN_WORD, "PASSDEF::decl"), tok(TOKEN_CLASS, ""), tok(TOKEN_WORD, "A"),
                                        tok(TOKEN_EXTENDS, "extends", "\n"), tok(TOKEN_WORD, "B"),
                                        group(TOKEN_BLOCK, {new Probe("inner")}), new Probe("after")};
         },
         5, 1},
        {"var through its semicolon",
         [] {
             // Slot 1 is the inserted ";" and must not close the declaration. The braces in slot 5
             // belong to the initial value, so the end is the ";" in slot 6.
             return std::vector<Token*>{tok(TOKEN_WORD, "PASSDEF::decl"), tok(TOKEN_SEMICOLON, ";", "", 0, 0),
                                        tok(TOKEN_VAR, ""), tok(TOKEN_WORD, "x"), tok(TOKEN_ASSIGN, "="),
                                        group(TOKEN_BLOCK, {new Probe("inner")}), tok(TOKEN_SEMICOLON, ";"),
                                        new Probe("after")};
         },
         6, 2},
        {"const without semicolon ends at the line",
         [] {
             // The line break before b does not end the statement, since the + ahead of it still
             // needs an operand. The next token that starts a line is in slot 8, so slot 7 is the
             // last one removed.
             return std::vector<Token*>{tok(TOKEN_WORD, "PASSDEF::decl"), tok(TOKEN_SEMICOLON, ";", "", 0, 0),
                                        tok(TOKEN_CONST, ""), tok(TOKEN_WORD, "x"), tok(TOKEN_ASSIGN, "="),
                                        tok(TOKEN_WORD, "a"), tok(TOKEN_OPERATOR, "+"),
                                        tok(TOKEN_WORD, "b", "\n"), new Probe("after")};
         },
         7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* value : {"false", "true"}) {
            SCOPED_TRACE(value);
            DefineGuard d("PASSDEF::decl", value);
            Token* after = nullptr;
            Token* root = group(TOKEN_BLOCK, {});
            for (Token* t : c.build()) root->push(t);
            // The survivor starts a new line in each form; the const form has no closing ";" and
            // needs this break to end.
            root->childs.back()->leadingText = "\n";
            after = root->childs.back();
            Token* decl = root->childs[c.declSlot];
            Token* def = root->childs[0];
            def->modifierFlags = TOKEN_FLAG_STATIC;
            const size_t size = root->childs.size();
            visits.clear();
            root->pretreatment(nullptr);
            ASSERT_EQ(root->childs.size(), size);
            if (value[0] == 'f') {
                for (int i = 0; i <= c.lastRemoved; ++i) EXPECT_EQ(root->childs[i], nullptr) << i;
                // In the interface form this slot is the next function, not the last token, so a
                // removal that runs too far shows up here.
                EXPECT_NE(root->childs[c.lastRemoved + 1], nullptr);
                EXPECT_EQ(root->childs.back(), after);
                // inner sits in the removed bodies and is missing from the log: dropped code is
                // not pretreated.
                EXPECT_EQ(joined(visits), "after");
            } else {
                for (int i = 0; i < c.declSlot; ++i) EXPECT_EQ(root->childs[i], nullptr) << i;
                EXPECT_EQ(root->childs[c.declSlot], decl);
                EXPECT_EQ(decl->modifierFlags & TOKEN_FLAG_STATIC, TOKEN_FLAG_STATIC);
                // The name's lead goes to the front of the declaration's, so the text before the
                // name is kept. Only the first form builds the name with a lead, "\n\t". def is
                // read after its slot was nulled, so the token has to outlive the slot.
                EXPECT_EQ(decl->leadingText.substr(0, def->leadingText.size()), def->leadingText);
                EXPECT_EQ(visits.back(), "after");
            }
        }
    }
}

TEST(PassDefine, RealSemicolonBeforeVarIsNotSkipped) {
    DefineGuard d("PASSDEF::semi", "false");
    Token* root = group(TOKEN_BLOCK, {tok(TOKEN_WORD, "PASSDEF::semi"), tok(TOKEN_SEMICOLON, ";", "", 20, 2),
                                      tok(TOKEN_VAR, "var"), tok(TOKEN_WORD, "x")});
    root->pretreatment(nullptr);
    EXPECT_EQ(values(root), "PASSDEF::semi|;|var|x");
}

TEST(PassLoop, NegativeResultsNeverLeaveTheVector) {
    // -2 from slot 0 (as for "f(:int)"): the walk goes on at slot 0.
    Token* root = group(TOKEN_PAREN, {new PairRemover(), tok(TOKEN_WORD, "int"), new Probe("y"), new Probe("z")});
    visits.clear();
    root->pretreatment(nullptr);
    EXPECT_EQ(values(root), "y|z");
    EXPECT_EQ(joined(visits), "y,z");

    // The same through childsPretreatment, with a lone remover.
    Token* lone = group(TOKEN_PAREN, {new PairRemover()});
    lone->childsPretreatment(nullptr, lone->childs);
    EXPECT_TRUE(lone->childs.empty());
}

TEST(PassLoop, RevisitRequestOfATokenStillInItsSlotDoesNotHang) {
    Probe* stuck2 = new Probe("stuck2");
    // Both tokens stay in place, so going back from stuck1 in slot 1 would reach stuck2 again and
    // repeat without end. The walk moves forward unless the token has left its slot.
    stuck2->extra = -2;
    Probe* stuck1 = new Probe("stuck1");
    stuck1->extra = -1;
    Token* root = group(TOKEN_BLOCK, {stuck2, stuck1, new Probe("z")});
    visits.clear();
    root->pretreatment(nullptr);
    EXPECT_EQ(joined(visits), "stuck2,stuck1,z");
}

TEST(PassLoop, PositiveResultSkipsSlots) {
    Probe* a = new Probe("a");
    // From slot 0 the next visit is 0 + 2 + 1 = 3, so b and c are passed over.
    a->extra = 2;
    Token* root = group(TOKEN_BLOCK, {a, new Probe("b"), new Probe("c"), new Probe("d")});
    visits.clear();
    root->pretreatment(nullptr);
    EXPECT_EQ(joined(visits), "a,d");
}

TEST(PassLoop, NoDefaultValueReachesEveryAncestor) {
    Probe* p = new Probe("p");
    p->noDefaultValue = 1;
    Token* inner = group(TOKEN_PAREN, {p});
    Token* mid = group(TOKEN_BLOCK, {inner});
    Token* root = group(TOKEN_BLOCK, {new Probe("x"), mid});
    Token* other = root->childs[0];
    root->pretreatment(nullptr);
    EXPECT_EQ(inner->noDefaultValue, 1);
    EXPECT_EQ(mid->noDefaultValue, 1);
    EXPECT_EQ(root->noDefaultValue, 1);
    EXPECT_EQ(other->noDefaultValue, 0);
}

TEST(PassWord, SpaceAfterPointIsReported) {
    // A word is reported when the value in the slot before it ends in a point, be that a word such
    // as "a." or a lone "." operator. A parenthesis or a number in the same place is not reported,
    // and an empty previous value has no last character to look at.
    struct Case {
        int prevType;
        const char* prev;
        int type;
        bool reported;
    };
    const Case cases[] = {
        {TOKEN_WORD, "a.", TOKEN_WORD, true},      {TOKEN_OPERATOR, ".", TOKEN_WORD, true},
        {TOKEN_WORD, "a", TOKEN_WORD, false},      {TOKEN_RAW, "", TOKEN_WORD, false},
        {TOKEN_WORD, "a.", TOKEN_PAREN, false},    {TOKEN_WORD, "a.", TOKEN_NUMBER, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prev) + " " + std::to_string(c.type));
        Token* t = tok(c.type, "b");
        Token* root = group(TOKEN_BLOCK, {tok(c.prevType, c.prev), t});
        root->pretreatment(nullptr);
        EXPECT_EQ(t->errorText, c.reported ? "Behind[.]There can be no Spaces" : "");
    }
    // The first slot has nothing before it.
    Token* first = tok(TOKEN_WORD, "b");
    group(TOKEN_BLOCK, {first})->pretreatment(nullptr);
    EXPECT_EQ(first->errorText, "");
}

TEST(PassWord, NamespaceDeclarationOutsideAPackage) {
    Token* ns = tok(TOKEN_WORD, "passns_plain");
    ns->modifierFlags = TOKEN_FLAG_NAMESPACE;
    Token* used = tok(TOKEN_WORD, "passns_used");
    used->modifierFlags = TOKEN_FLAG_NAMESPACE | TOKEN_FLAG_USE;
    group(TOKEN_BLOCK, {ns, used})->pretreatment(nullptr);
    auto& map = TokenClass::NameSpaceMap;
    // The count is asserted before [] is used below, which would insert a missing key and hide
    // that it was absent.
    ASSERT_EQ(map.count("passns_plain"), 1u);
    EXPECT_EQ(map["passns_plain"], "passns_plain");
    EXPECT_EQ(map.count("passns_used"), 0u);
}

TEST(PassEmit, ConsumedSlotsAreSkippedWithTheirLeadingText) {
    Out* second = new Out("B", " ");
    second->consumed = 1;
    Token* root = group(TOKEN_BLOCK, {new Out("A", "\n"), second, new Out("C", "<skipped>"), new Out("D", " ")});
    std::string text;
    root->_childsToJs_(text, nullptr, 0, 0, 0);
    EXPECT_EQ(text, "\nA B D");
}

TEST(PassEmit, SeparatorDisabledNullAndStart) {
    Out* off = new Out("off", "~");
    off->enabled = 0;
    Token* root = group(TOKEN_BLOCK, {new Out("a"), new Out("b"), off, new Out("c")});
    root->childs[1] = nullptr;
    std::string text;
    root->_childsToJs_(text, nullptr, root->childs, 0, ",", 0, 0);
    // Each written child is followed by the separator, the last one included. The disabled child
    // adds its lead "~" but neither value nor separator, and the null slot adds nothing.
    EXPECT_EQ(text, "a,~c,");
    text.clear();
    // The last argument is the slot to start from: 3 writes c alone, and the -5 below is treated
    // as 0.
    root->_childsToJs_(text, nullptr, 0, 0, 3);
    EXPECT_EQ(text, "c");
    text.clear();
    root->_childsToJs_(text, nullptr, 0, 0, -5);
    EXPECT_EQ(text, "a~c");
}

TEST(PassEmit, VectorChangesWhileWriting) {
    // A child that appends a sibling: the new one is not visited.
    struct Grower : Out {
        Grower() : Out("g") {}
        int toJsScript(std::string& text, Parse*, int, int) override {
            text += value;
            // The append may move the vector's storage, so the walk cannot hold an iterator or
            // element reference across this call. Only the two slots present at the start are
            // written.
            parent->push(new Out("new"));
            return 0;
        }
    };
    // A child that drops the rest of the vector, or claims more than is left.
    struct Shrinker : Out {
        Shrinker() : Out("s") {}
        int toJsScript(std::string& text, Parse*, int, int) override {
            text += value;
            // Cuts the vector to slots 0 and 1 of four. The walk has to look at the size again
            // after writing a child, or it would go on to read b past the end.
            parent->childs.resize(index + 1);
            return 0;
        }
    };
    Token* grow = group(TOKEN_BLOCK, {new Grower(), new Out("x")});
    std::string text;
    grow->_childsToJs_(text, nullptr, 0, 0, 0);
    EXPECT_EQ(text, "gx");

    Token* shrink = group(TOKEN_BLOCK, {new Out("a"), new Shrinker(), new Out("b"), new Out("c")});
    text.clear();
    shrink->_childsToJs_(text, nullptr, 0, 0, 0);
    EXPECT_EQ(text, "as");

    Out* greedy = new Out("q");
    greedy->consumed = 99;
    Token* over = group(TOKEN_BLOCK, {greedy, new Out("r")});
    text.clear();
    over->_childsToJs_(text, nullptr, 0, 0, 0);
    EXPECT_EQ(text, "q");
}

TEST(PassClassLookup, GetTokenClassNeverInserts) {
    auto& map = TokenClass::_classMap_();
    // A null value is still an entry. GetTokenClass answers null for it as for a missing key, so
    // only the map itself can tell the two apart, and a lookup that inserted would make an unknown
    // class look known.
    map["passlookup.Known"] = nullptr;  // known by name, not pretreated yet
    TokenClass* cls = new TokenClass(TOKEN_CLASS, "", 0, 0, nullptr);
    map["passlookup.Ready"] = cls;
    const size_t size = map.size();
    EXPECT_EQ(TokenClass::GetTokenClass("passlookup.Known"), nullptr);
    EXPECT_EQ(TokenClass::GetTokenClass("passlookup.Missing"), nullptr);
    EXPECT_EQ(TokenClass::GetTokenClass(nullptr), nullptr);
    EXPECT_EQ(TokenClass::GetTokenClass("passlookup.Ready"), cls);
    EXPECT_EQ(map.size(), size);
    EXPECT_EQ(map.count("passlookup.Missing"), 0u);
}

namespace {

// A root with a package token of the given name.
Parse* fileWithPackage(const char* path, const char* packageName) {
    Parse* p = new Parse(nullptr, "", path);
    p->package = new TokenPackage(TOKEN_PACKAGE, "", 0, 0, nullptr);
    p->package->packageName = packageName;
    return p;
}

std::vector<std::string> uses;
void recordUse(TokenPackage*, const char* name) { uses.push_back(name); }

}  // namespace

TEST(PassPackage, OwnerClassAndNamespaceKey) {
    Parse* p = fileWithPackage("/passpkg/A.as", "passpkg.b");
    TokenClass* cls = new TokenClass(TOKEN_CLASS, "", 0, 0, nullptr);
    p->package->currentClass = cls;
    Token* ns = tok(TOKEN_WORD, "ns");
    ns->modifierFlags = TOKEN_FLAG_NAMESPACE;
    Token* inner = tok(TOKEN_WORD, "y");
    Token* root = group(TOKEN_BLOCK, {ns, group(TOKEN_PAREN, {inner})});
    root->pretreatment(p);
    EXPECT_EQ(ns->ownerClass, cls);
    EXPECT_EQ(inner->ownerClass, cls);
    // Inside a package the key is package name, point and word: "passpkg.b" and "ns" give
    // "passpkg.b.ns", where the walk without a Parse used the bare word.
    ASSERT_EQ(TokenClass::NameSpaceMap.count("passpkg.b.ns"), 1u);
    EXPECT_EQ(TokenClass::NameSpaceMap["passpkg.b.ns"], "passpkg.b.ns");
}

TEST(PassPackage, ImportedNamespaceMakesDeclarationPublic) {
    Parse* p = fileWithPackage("/passns/A.as", "passns");
    // An imported name is resolved in two steps: importMap gives the full name, and that must be a
    // key of NameSpaceMap. passplain passes the first step but not the second, so it stays an
    // ordinary word.
    p->package->importMap["passimpns"] = "passother.passimpns";
    p->package->importMap["passplain"] = "passother.passplain";  // a class, not a namespace
    TokenClass::NameSpaceMap["passother.passimpns"] = "passother.passimpns";
    struct Case {
        const char* word;
        int declType;
        bool insertedSemicolon;
        bool applies;
    };
    const Case cases[] = {
        {"passimpns", TOKEN_VAR, true, true},      {"passimpns", TOKEN_FUNCTION, false, true},
        {"passimpns", TOKEN_CONST, true, true},    {"passimpns", TOKEN_CLASS, false, false},
        {"passplain", TOKEN_VAR, true, false},     {"passimpns.x", TOKEN_FUNCTION, false, false},
        {"passunknown", TOKEN_FUNCTION, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.declType));
        Token* word = tok(TOKEN_WORD, c.word);
        word->modifierFlags = TOKEN_FLAG_STATIC;
        Token* decl = tok(c.declType, "");
        decl->modifierFlags = TOKEN_FLAG_PRIVATE;
        Token* root = group(TOKEN_BLOCK, {word});
        if (c.insertedSemicolon) root->push(tok(TOKEN_SEMICOLON, ";", "", 0, 0));
        root->push(decl);
        root->push(tok(TOKEN_WORD, "x"));
        root->pretreatment(p);
        if (c.applies) {
            EXPECT_EQ(word->value, "");
            EXPECT_EQ(word->type, TOKEN_RAW);
            // The match is exact: private is replaced by public instead of both being set, and
            // static comes over from the word.
            EXPECT_EQ(decl->modifierFlags, uint32_t(TOKEN_FLAG_PUBLIC | TOKEN_FLAG_STATIC));
            if (c.insertedSemicolon) {
                EXPECT_EQ(root->childs[1], nullptr);
            }
        } else {
            EXPECT_EQ(word->value, c.word);
            EXPECT_EQ(decl->modifierFlags, uint32_t(TOKEN_FLAG_PRIVATE));
        }
    }
}

TEST(PassTypeUse, RecordsTheAnnotatedClassOnceInReleaseBuilds) {
    // The hook and the release flag are global. The test uses EXPECT throughout, as a failed
    // ASSERT would return before the two are put back at the end.
    auto savedHook = Token::RecordClassUse;
    const bool savedRelease = __ISRELEASE__;
    Token::RecordClassUse = recordUse;
    auto& classes = TokenClass::_classMap_();
    classes["passuseTop"] = new TokenClass(TOKEN_CLASS, "", 0, 0, nullptr);
    classes["passuse.Local"] = new TokenClass(TOKEN_CLASS, "", 0, 0, nullptr);
    classes["passuse.Named"] = nullptr;  // known by name only
    Parse* p = fileWithPackage("/passuse/A.as", "passuse");
    p->package->importMap["Imported"] = "passuse.x.Imported";

    struct Case {
        const char* type;
        const char* recorded;  // null: nothing
    };
    // A type name can be found through importMap, in the class map as written, or in the class map
    // behind the package name, so Local gives passuse.Local. The import counts although the class
    // map has no entry for it; Named has an entry, but a null one, and records nothing.
    const Case cases[] = {{"Imported", "passuse.x.Imported"}, {"passuseTop", "passuseTop"},
                          {"Local", "passuse.Local"}, {"Named", nullptr}, {"Unknown", nullptr}};
    __ISRELEASE__ = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        uses.clear();
        Token* v = tok(TOKEN_VAR, "");
        v->typeToken = tok(TOKEN_WORD, c.type);
        p->push(v);
        v->addTypeDeclarationClassUse();
        // The second call must add nothing. The first one sets typeUseRecorded even when the
        // lookup found no class to record.
        v->addTypeDeclarationClassUse();
        EXPECT_EQ(joined(uses), c.recorded ? c.recorded : "");
        EXPECT_EQ(v->typeUseRecorded, 1);
    }

    // Written children are recorded, disabled ones too; debug builds record nothing.
    uses.clear();
    Out* off = new Out("off");
    off->enabled = 0;
    off->typeToken = tok(TOKEN_WORD, "Imported");
    Token* holder = group(TOKEN_BLOCK, {off});
    p->push(holder);
    off->root = p;
    std::string text;
    holder->_childsToJs_(text, p, 0, 0, 0);
    EXPECT_EQ(joined(uses), "passuse.x.Imported");

    __ISRELEASE__ = false;
    uses.clear();
    Token* dbg = tok(TOKEN_VAR, "");
    dbg->typeToken = tok(TOKEN_WORD, "Imported");
    p->push(dbg);
    dbg->addTypeDeclarationClassUse();
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(dbg->typeUseRecorded, 0);

    __ISRELEASE__ = savedRelease;
    Token::RecordClassUse = savedHook;
}
