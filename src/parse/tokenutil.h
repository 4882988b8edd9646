// Small helpers over the token tree that several passes and writers share.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Token.h"
#include "diagnostics.h"

namespace tokenutil {

// Longer than any real inheritance chain; a walk over a chain of names that
// comes back on itself ends here.
constexpr int kMaxSuperSteps = 1000;

// Appends a debug comment when debug output is on.
inline void mark(std::string& out, const char* text) {
    if (__SHOWDEBUG__) out += text;
}

// True when t stands in its parent's slot, so its siblings can be edited.
inline bool inSlot(const Token* t) {
    const Token* p = t->parent;
    return p && t->index >= 0 && t->index < static_cast<long>(p->childs.size()) && p->childs[t->index] == t;
}

// Marks every group above t as one whose values take no defaults.
inline void markNoDefaultUpward(Token* t) {
    for (Token* p = t->parent; p; p = p->parent) p->noDefaultValue = 1;
}

// The token at t's slot + offset in its parent; null outside the vector, for
// an empty slot or when t does not stand in its slot.
inline Token* sibling(const Token* t, long offset) {
    if (!t || !inSlot(t)) return nullptr;
    const TokenVector_t& v = t->parent->childs;
    const long i = t->index + offset;
    return i >= 0 && i < static_cast<long>(v.size()) ? v[i] : nullptr;
}

// The first child of t with the given type, or null.
inline Token* firstChildOfType(const Token* t, int type) {
    for (Token* c : t->childs)
        if (c && c->type == type) return c;
    return nullptr;
}

// True when a with statement encloses t.
inline bool hasWithAncestor(const Token* t) {
    for (const Token* p = t ? t->parent : nullptr; p; p = p->parent)
        if (p->type == TOKEN_WITH) return true;
    return false;
}

// A native error class of the host ("Error" itself included). The AS3 error
// classes that JavaScript lacks count only in standalone builds, whose runtime
// defines them; with the Oskel library they are its own classes.
inline bool isNativeErrorClass(const std::string& name, bool standalone) {
    static const char* const js[] = {"Error", "TypeError", "RangeError", "ReferenceError", "SyntaxError",
                                     "EvalError", "URIError"};
    static const char* const as3[] = {"ArgumentError", "DefinitionError", "SecurityError", "VerifyError",
                                      "UninitializedError"};
    if (name.size() < 5 || name.compare(name.size() - 5, 5, "Error") != 0) return false;
    for (const char* n : js)
        if (name == n) return true;
    if (standalone)
        for (const char* n : as3)
            if (name == n) return true;
    return false;
}

// A class or interface name: an identifier of any word type ("Dictionary"
// and "Error" are system words, not plain ones).
inline bool isClassName(const Token* t) {
    if (!t || t->value.empty()) return false;
    switch (t->type) {
        case TOKEN_WORD:
        case TOKEN_SYSTEM:
        case TOKEN_CONTROL:
            break;
        default:
            return false;
    }
    const unsigned char c = static_cast<unsigned char>(t->value[0]);
    return c >= 0x80 || c == '_' || c == '$' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A plain "=" (not a compound assignment).
inline bool isPlainAssign(const Token* t) {
    return t && t->type == TOKEN_ASSIGN && std::string_view(t->value) == "=";
}

// An [Embed(...)] group: retyped to TOKEN_AS, the TokenEmbed first inside.
inline bool isEmbedGroup(const Token* t) {
    return t && t->type == TOKEN_AS && !t->childs.empty() && t->childs[0] && t->childs[0]->type == TOKEN_AS;
}

// The ";" that the word classifier puts before var and const when they
// follow a word; it has position 0 and line 0.
inline bool isInsertedSemicolon(const Token* t) {
    return t && t->type == TOKEN_SEMICOLON && t->position == 0 && t->line == 0 && t->leadingText.empty();
}

// A word, declared name, system or control word: what a declaration's name
// can be.
inline bool isWordOrDeclaredName(const Token* t) {
    return t && (t->type == TOKEN_WORD || t->type == TOKEN_DECLARED_NAME || t->type == TOKEN_SYSTEM ||
                 t->type == TOKEN_CONTROL);
}

// Any token with text other than a comma or an assignment: what may stand
// as the name before a parameter's "=".
inline bool hasNameText(const Token* t) {
    return t && t->type != TOKEN_COMMA && t->type != TOKEN_ASSIGN && !t->value.empty();
}

inline bool hasLineBreak(const std::string& s) { return s.find('\n') != std::string::npos; }

// A token after which an expression may be complete.
inline bool endsOperand(const Token* t) {
    switch (t->type) {
        case TOKEN_WORD:
        case TOKEN_NUMBER:
        case TOKEN_RAW:
        case TOKEN_SYSTEM:
        case TOKEN_DECLARED_NAME:
        case TOKEN_PAREN:
        case TOKEN_BRACKET:
        case TOKEN_BLOCK:
        case TOKEN_VECTOR:
        case TOKEN_SUPER:
        case TOKEN_UNTYPED:
            return true;
        case TOKEN_OPERATOR:
            return t->value == "++" || t->value == "--";
        default:
            return false;
    }
}

// A token that carries on the expression before it, even on a new line.
inline bool continuesOperand(const Token* t) {
    switch (t->type) {
        case TOKEN_OPERATOR:
            return t->value != "++" && t->value != "--";
        case TOKEN_ASSIGN:
        case TOKEN_QUESTION:
        case TOKEN_COLON:
        case TOKEN_AS:
        case TOKEN_IS:
        case TOKEN_IN:
        case TOKEN_PAREN:
        case TOKEN_BRACKET:
        case TOKEN_BLOCK:
            return true;
        case TOKEN_WORD:
            return !t->value.empty() && t->value[0] == '.';
        default:
            return false;
    }
}

// Whether c, written after prev in one expression, begins a new statement
// instead: it stands on a new line after a complete operand (a missing ";").
inline bool beginsStatement(const Token* prev, const Token* c) {
    return prev && hasLineBreak(c->leadingText) && endsOperand(prev) && !continuesOperand(c);
}

// Whether what t holds can be read twice alike: no call, group, function,
// construction, assignment, ++ or -- stands in it.
inline bool readsTwiceAlike(const Token* t) {
    for (const Token* c : t->childs) {
        if (!c) continue;
        switch (c->type) {
            case TOKEN_PAREN:
            case TOKEN_FUNCTION:
            case TOKEN_NEW:
            case TOKEN_ASSIGN:
                return false;
            case TOKEN_OPERATOR: {
                const std::string& o = c->value;
                if (o == "++" || o == "--") return false;
                if (o.size() > 1 && o.back() == '=' && o != "==" && o != "!=" && o != "<=" && o != ">=" &&
                    o != "===" && o != "!==")
                    return false;
                break;
            }
            default:
                break;
        }
        if (!readsTwiceAlike(c)) return false;
    }
    return true;
}

// The value that fills a new vector of this element type.
inline const char* vectorFill(const std::string& element) {
    if (element == "int" || element == "uint" || element == "Number") return "0";
    if (element == "Boolean") return "false";
    return "null";
}

// The assignment operator after word t: "=", "+=", "-=", "*=", "/=", "|=",
// or one of the compound assignments that the tokenizer splits in two ("%"
// and "=" and the like); slots tells how many tokens it takes.
inline const Token* assignmentAfter(const Token* t, int& slots) {
    const Token* op = sibling(t, 1);
    if (!op || op->safeFlag) return nullptr;
    slots = 1;
    if (isPlainAssign(op)) return op;
    if (op->type != TOKEN_OPERATOR) return nullptr;
    const std::string_view v = op->value;
    if (v == "+=" || v == "-=" || v == "*=" || v == "/=" || v == "|=") return op;
    static constexpr std::string_view split[] = {"*", "%", "&", "|", "^", "<<", ">>", ">>>"};
    for (std::string_view s : split) {
        if (v != s) continue;
        const Token* eq = sibling(t, 2);
        if (!isPlainAssign(eq)) return nullptr;
        slots = 2;
        return op;
    }
    return nullptr;
}

// The keys of a name-keyed map in byte order.
template <class Map>
std::vector<std::string> sortedKeys(const Map& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& e : map) keys.push_back(e.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace tokenutil
