// The pass framework: the generic first pass, the child walks of both passes
// and the type-annotation class use.
#include <string>

#include "TranslateSettings.h"
#include "Parse.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "namespaces.h"
#include "tokenutil.h"

static void recordClassUse(TokenPackage* package, const char* name) {
    if (package) package->hasUseThisClass(name);
}

// Tests swap this to observe the records.
void (*Token::RecordClassUse)(TokenPackage* package, const char* name) = recordClassUse;

namespace {

using tokenutil::markNoDefaultUpward;

// Runs the first pass over v. Results move the index: PASS_REVISIT visits
// the same slot again, PASS_PREVIOUS the slot before, n > 0 skips n slots.
void childLoop(Parse* file, TokenVector_t& v) {
    long i = 0;
    while (i < static_cast<long>(v.size())) {
        Token* c = v[i];
        if (c) {
            if (c->noDefaultValue) {
                c->noDefaultValue = 1;
                markNoDefaultUpward(c);
            }
            long r = c->pretreatment(file);
            // A token that asks to be revisited while it still stands in its
            // slot would be run again and again.
            if (r < 0 && i < static_cast<long>(v.size()) && v[i] == c) r = 0;
            i += r;
            if (i < -1) i = -1;  // never before the first slot
        }
        ++i;
    }
}

bool isDeclarationType(int type) {
    return type == TOKEN_VAR || type == TOKEN_CONST || type == TOKEN_FUNCTION || type == TOKEN_CLASS ||
           type == TOKEN_INTERFACE;
}

// Slot of the declaration that follows slot i of v, passing over an inserted
// ";" before var and const; -1 when none follows.
long declarationAfter(const TokenVector_t& v, long i) {
    long n = static_cast<long>(v.size());
    if (i + 1 >= n || !v[i + 1]) return -1;
    Token* d = v[i + 1];
    if (tokenutil::isInsertedSemicolon(d) && i + 2 < n && v[i + 2] &&
        (v[i + 2]->type == TOKEN_VAR || v[i + 2]->type == TOKEN_CONST))
        return i + 2;
    return isDeclarationType(d->type) ? i + 1 : -1;
}

bool continuesExpression(int type) {
    switch (type) {
        case TOKEN_OPERATOR:
        case TOKEN_ASSIGN:
        case TOKEN_COMMA:
        case TOKEN_QUESTION:
        case TOKEN_COLON:
        case TOKEN_NEW:
        case TOKEN_AS:
        case TOKEN_IS:
        case TOKEN_IN:
        case TOKEN_VAR:
        case TOKEN_CONST:
        case TOKEN_EXTENDS:
        case TOKEN_IMPLEMENTS:
            return true;
        default:
            return false;
    }
}

// Last slot of the declaration at slot d: a function, class or interface
// runs through its body block, every declaration at most through its ";".
// Without either, a statement ends before a token on a new line that does
// not continue the expression, or at the end of v.
long declarationEnd(const TokenVector_t& v, long d) {
    long n = static_cast<long>(v.size());
    bool hasBody = v[d]->type != TOKEN_VAR && v[d]->type != TOKEN_CONST;
    long last = d;
    for (long k = d + 1; k < n; ++k) {
        Token* t = v[k];
        if (!t) continue;
        if (t->type == TOKEN_SEMICOLON || (hasBody && t->type == TOKEN_BLOCK)) return k;
        if (t->leadingText.find('\n') != std::string::npos && v[last] && !continuesExpression(v[last]->type) &&
            !continuesExpression(t->type))
            return last;
        last = k;
    }
    return last;
}

// Whether slot i follows the ( ) header of if, while, for or with, or the
// word else or do, so that what stands there is their body.
bool isBodyPlace(const TokenVector_t& v, long i) {
    long k = i - 1;
    while (k >= 0 && !v[k]) --k;
    if (k < 0) return false;
    const Token* p = v[k];
    if (p->type == TOKEN_CONTROL) return p->value == "else" || p->value == "do";
    if (p->type != TOKEN_PAREN) return false;
    long h = k - 1;
    while (h >= 0 && !v[h]) --h;
    if (h < 0) return false;
    const Token* w = v[h];
    return (w->type == TOKEN_CONTROL && w->value == "if") || w->type == TOKEN_WHILE || w->type == TOKEN_FOR ||
           w->type == TOKEN_WITH;
}

}  // namespace

int Token::pretreatment(Parse* file) {
    TokenPackage* package = file ? file->package : nullptr;
    if (package) ownerClass = package->currentClass;
    if (noDefaultValue) markNoDefaultUpward(this);

    // A token that does not stand in its parent's slot is never edited there.
    const bool inSlot = tokenutil::inSlot(this);

    // Conditional compilation: a defined name before a block or a declaration.
    if (inSlot && !value.empty()) {
        auto& defines = translateSettings().defines;
        auto def = defines.find(value);
        if (def != defines.end()) {
            TokenVector_t& v = parent->childs;
            long i = index;
            bool keep = def->second == "true";
            Token* next = i + 1 < static_cast<long>(v.size()) ? v[i + 1] : nullptr;
            if (next && next->type == TOKEN_BLOCK) {
                value.clear();
                // The body of if, else or a loop stays one statement: an
                // empty block when the name is not defined true.
                const bool body = isBodyPlace(v, i);
                if (!keep) {
                    v[i] = nullptr;
                    if (!body) v[i + 1] = nullptr;
                    else next->childs.clear();
                    return 1;
                }
                if (!next->childs.empty() && !body) {
                    TokenVector_t rebuilt(v.begin(), v.begin() + i);
                    rebuilt.insert(rebuilt.end(), next->childs.begin(), next->childs.end());
                    rebuilt.insert(rebuilt.end(), v.begin() + i + 2, v.end());
                    for (size_t k = 0; k < rebuilt.size(); ++k) {
                        if (!rebuilt[k]) continue;
                        rebuilt[k]->parent = parent;
                        rebuilt[k]->index = static_cast<int32_t>(k);
                    }
                    v.swap(rebuilt);
                    return PASS_REVISIT;
                }
            } else {
                long d = declarationAfter(v, i);
                if (d >= 0) {
                    value.clear();
                    if (!keep) {
                        long end = declarationEnd(v, d);
                        for (long k = i; k <= end; ++k) v[k] = nullptr;
                        return static_cast<int>(end - i);
                    }
                    // The define word disappears; the declaration keeps its
                    // place, its layout and the bits written before the word.
                    Token* decl = v[d];
                    decl->leadingText = leadingText + decl->leadingText;
                    decl->modifierFlags |= modifierFlags;
                    for (long k = i; k < d; ++k) v[k] = nullptr;
                    return 0;
                }
            }
        }
    }

    if ((modifierFlags & TOKEN_FLAG_NAMESPACE) && !(modifierFlags & TOKEN_FLAG_USE) && !value.empty()) {
        std::string key = package && !package->packageName.empty() ? package->packageName + "." + value : value.str();
        TokenClass::NameSpaceMap[key] = key;
    }

    if (type == TOKEN_WORD) {
        TokenFunction::noteRead(this);
        if (package && inSlot && value.find('.') == std::string::npos) {
            TokenVector_t& v = parent->childs;
            long d = declarationAfter(v, index);
            if (d >= 0 && v[d]->type != TOKEN_CLASS && v[d]->type != TOKEN_INTERFACE) {
                if (nsmember::namespaceNamed(package, value)) {
                    Token* decl = v[d];
                    nsmember::qualifyMember(this, decl);
                    value.clear();
                    type = TOKEN_RAW;
                    decl->modifierFlags = ((decl->modifierFlags | modifierFlags) & ~uint32_t(TOKEN_FLAG_PRIVATE)) |
                                          TOKEN_FLAG_PUBLIC;
                    for (long k = index + 1; k < d; ++k) v[k] = nullptr;
                }
            }
        }
        if (type == TOKEN_WORD && inSlot && index > 0) {
            Token* before = parent->childs[index - 1];
            if (before && !before->value.empty() && before->value.back() == '.')
                errorText = diagText<Diag::SpaceAfterDot>();
        }
    }

    childLoop(file, childs);
    return 0;
}

void Token::childsPretreatment(Parse* file, TokenVector_t& v) { childLoop(file, v); }

void Token::_childsToJs_(std::string& text, Parse* file, TokenVector_t& v, int mode, const char* separator, int flag,
                         int start) {
    // Children added while writing are not visited.
    const long n = static_cast<long>(v.size());
    for (long i = start < 0 ? 0 : start; i < n && i < static_cast<long>(v.size()); ++i) {
        Token* c = v[i];
        if (!c) continue;
        text += c->leadingText;
        c->addTypeDeclarationClassUse();
        if (!c->enabled) continue;
        int used = c->toJsScript(text, file, mode, flag);
        if (used > 0) i += used;
        if (separator) text += separator;
    }
}

void Token::_childsToJs_(std::string& text, Parse* file, int mode, int flag, int start) {
    _childsToJs_(text, file, childs, mode, nullptr, flag, start);
}

void Token::addTypeDeclarationClassUse() {
    if (!typeToken || !__ISRELEASE__ || typeUseRecorded) return;
    typeUseRecorded = 1;
    TokenPackage* p = root ? root->package : nullptr;
    if (!p || !RecordClassUse) return;
    const std::string& t = typeToken->value;
    auto imp = p->importMap.find(t);
    if (imp != p->importMap.end()) {
        RecordClassUse(p, imp->second.c_str());
    } else if (TokenClass::GetTokenClass(t.c_str())) {
        RecordClassUse(p, t.c_str());
    } else {
        std::string full = p->packageName + "." + t;
        if (TokenClass::GetTokenClass(full.c_str())) RecordClassUse(p, full.c_str());
    }
}
