// The remaining expression tokens: typed vectors, super, the intrinsics
// __JS__ and __INCLUDESTR__, new, and every ":" of the source.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenExpr.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "TokenParent.h"
#include "diagnostics.h"
#include "intcoerce.h"
#include "ScriptFile.h"
#include "tokenizer.h"
#include "tokenutil.h"

using std::string;

string realPath(const string& path) {
    string out;
    if (path.empty()) return out;
    if (char* r = realpath(path.c_str(), nullptr)) {
        out = r;
        free(r);
    }
    return out;
}

namespace {

bool isUnder(const string& file, const string& folder) {
    if (folder.empty() || file.size() <= folder.size() || file.compare(0, folder.size(), folder) != 0) return false;
    return folder.back() == '/' || file[folder.size()] == '/';
}

}  // namespace

// Only files inside the folders the project compiles from are read: the
// source's folder and class path, the project folder and the class paths.
bool insideProjectFolders(const string& file, const Parse* root) {
    std::vector<const string*> folders = {&root->folder, &root->sourceRoot, &translateSettings().projectDir};
    for (const string& c : translateSettings().classPaths) folders.push_back(&c);
    for (const string* f : folders) {
        const string real = realPath(*f);
        if (!real.empty() && isUnder(file, real)) return true;
    }
    return false;
}

namespace {

void setOwner(Token* t, Parse* file) {
    if (file && file->package) t->ownerClass = file->package->currentClass;
}

using tokenutil::inSlot;
using tokenutil::vectorFill;

// The token at t's index + offset in its parent, or null.
Token* siblingAt(const Token* t, long offset) {
    return t->parent ? t->parent->childAt(const_cast<Token*>(t), static_cast<int>(offset)) : nullptr;
}

bool isGroup(const Token* t, int type) { return t && t->type == type; }

bool hasChildren(const Token* g) {
    for (const Token* c : g->childs)
        if (c) return true;
    return false;
}

size_t childCount(const Token* g) {
    size_t n = 0;
    for (const Token* c : g->childs)
        if (c) ++n;
    return n;
}

// ---- __INCLUDESTR__ ----

constexpr long long kMaxIncludedString = 16LL << 20;

// Reads a regular file of the project whole; false when there is none.
bool readProjectFile(const string& path, const Parse* root, string& out) {
    const string real = realPath(path);
    if (real.empty() || !insideProjectFolders(real, root)) return false;
    // Opened without blocking: a fifo never holds the build up.
    const int fd = open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxIncludedString) {
        close(fd);
        return false;
    }
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
        return false;
    }
    out.clear();
    char buf[8192];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    fclose(f);
    return true;
}

// The file content as one string literal.
void appendStringLiteral(string& text, const string& content) {
    text.reserve(text.size() + content.size() + content.size() / 8 + 2);
    text += '"';
    for (char c : content) {
        switch (c) {
            case '\r':
                break;
            case '\n':
                text += "\\n";
                break;
            case '"':
                text += "\\\"";
                break;
            case '\\':
                text += "\\\\";
                break;
            default:
                // NUL and the other control bytes as escapes: the literal
                // stays whole and valid
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    static const char hex[] = "0123456789abcdef";
                    text += "\\x";
                    text += hex[(c >> 4) & 0xF];
                    text += hex[c & 0xF];
                } else {
                    text += c;
                }
        }
    }
    text += '"';
}

}  // namespace

// ---- TokenVector ----

int TokenVector::pretreatment(Parse* file) {
    setOwner(this, file);
    return 0;
}

int TokenVector::toJsScript(std::string& text, Parse*, int, int) {
    if (!enabled) return 0;
    Token* before = siblingAt(this, -1);
    Token* after = siblingAt(this, 1);
    if (before && (before->type == TOKEN_IS || before->type == TOKEN_NEW))
        text += isGroup(after, TOKEN_PAREN) && childCount(after) == 1 ? "__newvec" : "Array";
    // Vector.<T>(x) builds a new vector from x; the copy keeps x unshared.
    else if (type == TOKEN_VECTOR && isGroup(after, TOKEN_PAREN) && hasChildren(after)) {
        // Elements of the primitive types are converted as AS3 stores them.
        const string& e = elementType;
        if (!__ISTOTS && (e == "int" || e == "uint" || e == "Number" || e == "String" || e == "Boolean"))
            text += "Quor.__vecOf." + e;
        else
            text += "Array.prototype.slice.call";
    } else if (type == TOKEN_VECTOR && !isGroup(after, TOKEN_PAREN)) {
        text += "Array";  // the class as a value: var c:Class = Vector.<int>;
    }
    // The fixed-length argument is dropped: (10, true) keeps 10.
    if (isGroup(after, TOKEN_PAREN) && after->childs.size() >= 3) {
        TokenVector_t& v = after->childs;
        for (size_t k = v.size(); k-- > 0;)
            if (v[k] && v[k]->type == TOKEN_COMMA) {
                v.resize(k);
                break;
            }
    }
    return 0;
}

// ---- TokenSuper ----

int TokenSuper::pretreatment(Parse* file) {
    setOwner(this, file);
    if (ownerClass) ownerClass->superCall = this;
    return 0;
}

int TokenSuper::toJsScript(std::string& text, Parse*, int, int) {
    if (!enabled) return 0;
    Token* after = siblingAt(this, 1);
    const bool call = isGroup(after, TOKEN_PAREN);
    superCallMark = 1;
    // Without a super class there is nothing to call.
    if (!ownerClass || ownerClass->superName.empty()) return 0;
    if (__ISTOTS) {
        text += _DEBUF_(" /*super*/");
        text += "super";
        if (call && !hasChildren(after)) text += "()";
    } else if (call) {
        text += ownerClass->shortName;
        text += ".__super";
    } else {
        text += "_super";
    }
    return 0;
}

// ---- TokenUntyped ----

int TokenUntyped::pretreatment(Parse* file) {
    setOwner(this, file);
    if (!intrinsicName.empty() || !inSlot(this)) return 0;
    intrinsicName = std::move(value);
    value.clear();
    TokenVector_t& v = parent->childs;
    const size_t at = static_cast<size_t>(index) + 1;
    Token* next = at < v.size() ? v[at] : nullptr;
    if (!next) return 0;
    Token* arg = next;
    if (next->type == TOKEN_PAREN) arg = next->childs.empty() ? nullptr : next->childs[0];
    if (arg) {
        const string& a = arg->value;
        if (!a.empty() && (a[0] == '"' || a[0] == '\''))
            value = a.size() >= 2 ? a.substr(1, a.size() - 2) : string();
        else
            value = a;
    }
    v[at] = nullptr;
    return 0;
}

int TokenUntyped::toJsScript(std::string& text, Parse* file, int, int) {
    if (!enabled) return 0;
    if (intrinsicName == "__JS__") {
        if (!__ISRELEASE__) text += "/*__JS__ */";
        text += value;
    } else if (intrinsicName == "__INCLUDESTR__") {
        Parse* r = root ? root : file;
        if (!r) return 0;
        // A file that includes another is never taken from the cache.
        if (r->scriptFile) r->scriptFile->cacheable = false;
        string content;
        if (!value.empty() &&
            (readProjectFile(r->folder + "/" + value, r, content) || readProjectFile(value, r, content))) {
            appendStringLiteral(text, content);
        } else {
            brokenOutput(this, file, diagText<Diag::IncludeStrNotFound>(value));
            text += "\"\"";
        }
    } else {
        text += "/*UNNOW*/";
    }
    return 0;
}

// ---- TokenNew ----

namespace {
bool isHostErrorClass(const string& name) {
    return name == "Error" || name == "RangeError" || name == "TypeError" || name == "ReferenceError" ||
           name == "SyntaxError" || name == "EvalError" || name == "URIError";
}

// Whether the arguments have a second one that is not a string literal.
bool flagsMayBeNull(const Token* args) {
    const TokenVector_t& v = args->childs;
    size_t k = 0;
    while (k < v.size() && !(v[k] && v[k]->type == TOKEN_COMMA)) ++k;
    const Token* flags = nullptr;
    for (++k; k < v.size(); ++k) {
        if (!v[k]) continue;
        if (v[k]->type == TOKEN_COMMA) break;
        if (flags) return true;
        flags = v[k];
    }
    if (!flags) return false;
    const string& f = flags->value;
    return flags->type != TOKEN_RAW || f.empty() || (f[0] != '"' && f[0] != '\'');
}

// new <T>[...] after n: the angle brackets go, the array literal stays; the
// elements of an int or uint vector (y the type) are truncated. Returns the
// slots taken, or -1 without a closing ">".
int writeVectorLiteral(Token* n, Token* y, std::string& text, Parse* file, int flag) {
    const TokenVector_t& v = n->parent->childs;
    const size_t index = static_cast<size_t>(n->index);
    for (size_t k = index + 2; k < v.size(); ++k) {
        if (!v[k] || v[k]->value != ">") continue;
        if (!__ISRELEASE__) text += "/*new vector.<>*/";
        const char* cut = y && k == index + 3 ? intcoerce::truncationFor(y->value) : nullptr;
        Token* list = k + 1 < v.size() ? v[k + 1] : nullptr;
        if (cut && list && list->type == TOKEN_BRACKET && list->enabled) {
            text += list->leadingText;
            text += '[';
            intcoerce::writeElements(list, text, file, flag, cut);
            text += ']';
            return static_cast<int>(k + 1 - index);
        }
        return static_cast<int>(k - index);
    }
    return -1;
}

// new Vector.<T>(n) (x the Vector, y its arguments): the length is the
// first argument; the fixed flag is dropped and the elements get the
// element type's default value.
void writeNewVector(Token* x, Token* y, std::string& text, Parse* file, int flag) {
    const TokenVector_t& v = y->childs;
    // Slots emptied by pretreatment (n as int) do not count.
    Token* first = nullptr;
    for (Token* c : v)
        if (c) {
            first = c;
            break;
        }
    if (!first || first->type == TOKEN_BRACKET) {
        text += "[]";
        return;
    }
    text += "__newvec(";
    for (size_t k = 0; k < v.size(); ++k) {
        Token* c = v[k];
        if (!c) continue;
        if (c->type == TOKEN_COMMA) break;
        if (c != first) text += c->leadingText;
        c->addTypeDeclarationClassUse();
        if (!c->enabled) continue;
        const int used = c->toJsScript(text, file, EMIT_PLAIN, flag);
        if (used > 0) k += static_cast<size_t>(used);
    }
    text += ',';
    const TokenVector* vec = dynamic_cast<const TokenVector*>(x);
    text += vectorFill(vec ? vec->elementType : std::string());
    text += ')';
}
}  // namespace

int TokenNew::pretreatment(Parse* file) {
    setOwner(this, file);
    return 0;
}

int TokenNew::toJsScript(std::string& text, Parse* file, int, int flag) {
    if (!enabled) return 0;
    if (!file) file = root;
    Token* x = siblingAt(this, 1);
    Token* y = siblingAt(this, 2);

    if (x && x->value == "<") {
        const int used = writeVectorLiteral(this, y, text, file, flag);
        if (used >= 0) return used;
        scriptErr(text, file, diagText<Diag::VectorLiteralUnclosed>(), false);
    }

    if (x && x->value == "Array" && isGroup(y, TOKEN_PAREN)) {
        if (!hasChildren(y)) {
            text += "[]";
        } else {
            text += "new Array(";
            y->_childsToJs_(text, file, EMIT_PLAIN, flag, 0);
            text += ')';
        }
        return 2;
    }

    // A host error class built with an id: the id is kept as errorID.
    if (x && y && isGroup(y, TOKEN_PAREN) && isHostErrorClass(x->value) && !TokenClass::HasClassAndMiniName(x->value.c_str())) {
        bool withId = false;
        for (const Token* c : y->childs) withId = withId || (c && c->type == TOKEN_COMMA);
        if (withId) {
            text += "Quor.__error(" + x->value + ",";
            y->_childsToJs_(text, file, EMIT_PLAIN, flag, 0);
            text += ')';
            return 2;
        }
    }

    // new RegExp(source, flags) with flags that may be null or undefined,
    // which AS3 takes as no flags.
    if (x && x->value == "RegExp" && isGroup(y, TOKEN_PAREN) && !TokenClass::HasClassAndMiniName("RegExp") &&
        !__ISTOTS && flagsMayBeNull(y)) {
        text += "Quor.__regexp(";
        y->_childsToJs_(text, file, EMIT_PLAIN, flag, 0);
        text += ')';
        return 2;
    }

    if (x && x->type == TOKEN_VECTOR && y) {
        if (y->type == TOKEN_BRACKET) {
            text += "[]";
            return 2;
        }
        if (y->type == TOKEN_PAREN) {
            writeNewVector(x, y, text, file, flag);
            return 2;
        }
    }

    text += safeFlag ? "new/*[SAFE]*/ " : "new ";
    return 0;
}

// ---- TokenColon ----

int TokenColon::pretreatment(Parse* file) {
    setOwner(this, file);
    if (!inSlot(this)) return 0;
    TokenVector_t& v = parent->childs;
    const long i = index;
    const long n = static_cast<long>(v.size());
    Token* p = i > 0 ? v[i - 1] : nullptr;
    Token* q = i > 1 ? v[i - 2] : nullptr;
    Token* after = i + 1 < n ? v[i + 1] : nullptr;
    // After removing the colon and its type the walk goes back one slot, or
    // stays when there is none before.
    const int back = i > 0 ? -2 : -1;
    auto removeWithType = [&]() {
        parent->eraseChild(static_cast<int>(i));
        if (after && i < static_cast<long>(v.size()) && v[i] == after) parent->eraseChild(static_cast<int>(i));
    };
    // A function with a body has its return type already; a colon after it
    // is the colon of a ternary or an object literal.
    auto isSignature = [](const Token* t) {
        if (!t || t->type != TOKEN_FUNCTION) return false;
        const TokenFunction* f = dynamic_cast<const TokenFunction*>(t);
        return !f || !f->body;
    };
    auto isTypeName = [](const Token* t) {
        return t && (t->type == TOKEN_WORD || t->type == TOKEN_SYSTEM || t->type == TOKEN_VECTOR);
    };

    if (isSignature(q)) {
        if (isTypeName(after)) q->setTypeDeclaration(after);
        removeWithType();
        return back;
    }

    // A label before a loop or a switch is written verbatim.
    auto labelled = [](const Token* t) {
        return t && (t->type == TOKEN_FOR || t->type == TOKEN_WHILE ||
                     ((t->type == TOKEN_CONTROL || t->type == TOKEN_WORD) && (t->value == "do" || t->value == "switch")));
    };
    if (p && p->type == TOKEN_WORD && labelled(after) && !(q && q->type == TOKEN_CASE)) {
        p->type = TOKEN_RAW;
        return 0;
    }

    for (long k = i - 1; k >= 0; --k) {
        Token* t = v[k];
        if (!t) continue;
        if (t->type == TOKEN_COMMA) break;
        if (t->type == TOKEN_QUESTION || t->type == TOKEN_CASE || t->type == TOKEN_DEFAULT ||
            (t->type == TOKEN_COLON && static_cast<TokenColon*>(t)->ternary)) {
            ternary = true;
            return 0;
        }
        if (isSignature(t)) {
            t->setTypeDeclaration(after);
            removeWithType();
            return back;
        }
    }

    if (p) {
        if (parent->type == TOKEN_BLOCK &&
            (p->type == TOKEN_WORD || p->type == TOKEN_VECTOR || p->type == TOKEN_RAW))
            p->type = TOKEN_OBJECT_KEY;
        else
            p->setTypeDeclaration(after);
    }
    const int pt = parent->type;
    if (pt == TOKEN_PAREN || pt == TOKEN_VAR || pt == TOKEN_CONST || pt == TOKEN_FUNCTION) {
        removeWithType();
        return back;
    }
    return 0;
}

int TokenColon::toJsScript(std::string& text, Parse* file, int, int flag) {
    if (!enabled) return 0;
    if (!file) file = root;
    text += ':';
    if (!parent || parent->type != TOKEN_BLOCK || !translateSettings().autoBind || !inSlot(this)) return 0;
    // Only the value of a key: value pair of its own can be a method.
    auto alone = [](const Token* t) { return !t || t->type == TOKEN_COMMA; };
    Token* v = siblingAt(this, 1);
    if (!v || !v->enabled || !alone(siblingAt(this, -2)) || !alone(siblingAt(this, 2))) return 0;

    // The value is written here, so that it is translated once.
    const size_t lead = text.size();
    text += v->leadingText;
    const size_t mark = text.size();
    v->addTypeDeclarationClassUse();
    int used = v->toJsScript(text, file, EMIT_PLAIN, flag);
    if (used < 0) used = 0;

    TokenClass* cls = ownerClass ? ownerClass : getTokenClass();
    if (cls && text.find("this.", mark) != string::npos) {
        string name = v->value.compare(0, 5, "this.") == 0 ? v->value.substr(5) : v->value.str();
        if (isInSelFunction(name, cls)) {
            text.resize(lead);
            text += boundMethod(this, name, "/*bind in obj*/");
            return 1 + used;
        }
    }
    if (v->type == TOKEN_WORD && used == 0) {
        const string bound = boundTypedMethod(v, text.substr(mark));
        if (!bound.empty()) {
            text.resize(mark);
            text += bound;
        }
    }
    return 1 + used;
}
