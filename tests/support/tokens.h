// Helpers for the tokenizer tests: tokenize a text and render the tree.
#pragma once

#include <string>
#include <vector>

#include "Parse.h"
#include "Token.h"
#include "TokenStatements.h"
#include "BuildState.h"
#include "ScriptFile.h"

namespace tok {

// Turns source text into a token tree and the tree back into strings that tests can compare.
// tokenize parses a text under a path, and render, layout and lines then walk the children of a
// token recursively to show nesting, text or line numbers. Warnings are read from the ScriptFile
// registered for the same path, so a text has to be tokenized, or its root made, before warningsOf
// is called for it.
inline std::string tag(const Token* t) {
    switch (t->type) {
        case TOKEN_WORD:
            return t->value;
        case TOKEN_NUMBER:
            return "#" + t->value;
        case TOKEN_RAW:
            return "r:" + t->value;
        case TOKEN_OPERATOR:
            return "o:" + t->value;
        case TOKEN_ASSIGN:
            // A plain assignment stays bare, while a token with the value += gives "assign:+=", so
            // expected strings can tell the two apart.
            return t->value == "=" ? "=" : "assign:" + t->value;
        case TOKEN_COMMA:
            return ",";
        case TOKEN_SEMICOLON:
            return ";";
        case TOKEN_COLON:
            return ":";
        case TOKEN_QUESTION:
            return "?";
        case TOKEN_CONTROL:
            return "ctl:" + t->value;
        case TOKEN_SYSTEM:
            return "sys:" + t->value;
        case TOKEN_VECTOR:
            return "vec:" + t->value;
        case TOKEN_UNTYPED:
            return "js:" + t->value;
        case TOKEN_VAR:
            return "var";
        case TOKEN_CONST:
            return "const";
        case TOKEN_FUNCTION:
            return "function";
        case TOKEN_CLASS:
            return "class";
        case TOKEN_INTERFACE:
            return "interface";
        case TOKEN_PACKAGE:
            return "package";
        case TOKEN_IMPORT:
            return "import";
        case TOKEN_AS:
            return "as";
        case TOKEN_IS:
            return "is";
        case TOKEN_SUPER:
            return "super";
        case TOKEN_CASE:
            return "case";
        case TOKEN_DEFAULT:
            return "default";
        case TOKEN_CATCH:
            return "catch";
        case TOKEN_FOR:
            // The cast is unchecked: it relies on each token of type TOKEN_FOR being a TokenFor
            // object.
            return static_cast<const TokenFor*>(t)->isEach ? "for-each" : "for";
        case TOKEN_IN:
            return "in";
        case TOKEN_WHILE:
            return "while";
        case TOKEN_RETURN:
            return "return";
        case TOKEN_NEW:
            return "new";
        case TOKEN_INCLUDE:
            return "include";
        case TOKEN_WITH:
            return "with";
        case TOKEN_CONTINUE:
            return "continue";
        case TOKEN_BREAK:
            return "break";
        case TOKEN_EXTENDS:
            return "extends";
        case TOKEN_IMPLEMENTS:
            return "implements";
        default:
            // Types without a case, the three bracket groups among them, show as number:value, so
            // an unexpected token stays visible in the result. The number follows the order of the
            // token type constants.
            return std::to_string(t->type) + ":" + t->value;
    }
}

// Children as space-separated tags; ( ) { } [ ] groups nest, any other
// token with children shows them in < >.
inline std::string render(const Token* g) {
    std::string s;
    for (const Token* c : g->childs) {
        // The space goes in front of each child but the first, so the result has no space at its
        // end.
        if (!s.empty()) s += ' ';
        if (!c) {
            // A null child keeps its place as an underscore, so a missing operand can't be
            // mistaken for a shorter list.
            s += "_";
            continue;
        }
        switch (c->type) {
            case TOKEN_PAREN:
                // continue moves on to the next child, which keeps tag and the < > form away from
                // groups.
                s += "(" + render(c) + ")";
                continue;
            case TOKEN_BLOCK:
                s += "{" + render(c) + "}";
                continue;
            case TOKEN_BRACKET:
                s += "[" + render(c) + "]";
                continue;
            default:
                break;
        }
        s += tag(c);
        // This separates a child from a neighbour: a word f that owns a group holding a gives
        // "f<(a)>", while the same group standing beside it gives "f (a)".
        if (!c->childs.empty()) s += "<" + render(c) + ">";
    }
    return s;
}

// The text the tree stands for: leading texts, values and brackets.
inline std::string layout(const Token* g) {
    std::string s;
    for (const Token* c : g->childs) {
        if (!c) continue;
        s += c->leadingText;
        const char* open = c->type == TOKEN_PAREN     ? "("
                           : c->type == TOKEN_BLOCK   ? "{"
                           : c->type == TOKEN_BRACKET ? "["
                                                      : "";
        const char* close = c->type == TOKEN_PAREN     ? ")"
                            : c->type == TOKEN_BLOCK   ? "}"
                            : c->type == TOKEN_BRACKET ? "]"
                                                       : "";
        // An empty open string marks a token that is no group, and only then is the value printed;
        // for a group the bracket stands in its place.
        s += *open ? open : c->value;
        s += layout(c);
        // The closing text comes after the children and before the closing bracket, so text that
        // precedes a bracket keeps its place.
        s += c->closingText;
        s += close;
    }
    return s;
}

// Every token as value@line, depth first.
inline std::string lines(const Token* g) {
    std::string s;
    for (const Token* c : g->childs) {
        if (!c) continue;
        if (!s.empty()) s += ' ';
        // Tokens with an empty value fall back to their tag. Groups are then overwritten with
        // their opening bracket, whatever their value is.
        std::string v = c->value.empty() ? tag(c) : c->value.str();
        if (c->type == TOKEN_PAREN) v = "(";
        if (c->type == TOKEN_BLOCK) v = "{";
        if (c->type == TOKEN_BRACKET) v = "[";
        s += v + "@" + std::to_string(c->line);
        if (!c->childs.empty()) s += " " + lines(c);
    }
    return s;
}

// A registered, empty file root under path.
inline Parse* emptyRoot(const char* path = "/t/A.as") {
    std::string p(path);
    // An entry already registered for the path is kept, together with the warnings it holds, so
    // texts parsed under one path share it.
    if (!ScriptFile::find(p)) ScriptFile::LoadedFileMap[p] = new ScriptFile(path, "");
    return new Parse(nullptr, "", path);
}

// Tokenizes src into a fresh root for path (no cleaning, no pretreatment).
inline Parse* tokenize(const std::string& src, const char* path = "/t/A.as") {
    Parse* p = emptyRoot(path);
    // parse gets a writable buffer, so it works on a copy and src stays as the caller passed it.
    std::string buf(src);
    int pos = 0;
    int line = 0;
    p->parse(&buf[0], static_cast<int>(buf.size()), pos, line, nullptr);
    return p;
}

// Uses the default path, so warningsOf without an argument reads the matching entry.
inline std::string rendered(const std::string& src) { return render(tokenize(src)); }

// The result of find is dereferenced unchecked, so the path must be registered. The reference is
// to the live list, not a copy.
inline std::vector<std::string>& warningsOf(const char* path = "/t/A.as") { return ScriptFile::find(path)->warnings; }

}  // namespace tok
