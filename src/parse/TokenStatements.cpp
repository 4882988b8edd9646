// Statement keywords: for and for each, continue and break with labels,
// case and default, catch, in and with. Their ( ) headers and { } bodies
// stay siblings of the keyword and are written by the parent, except where
// a token takes them over.
#include <algorithm>
#include <string>
#include <vector>

#include "TranslateSettings.h"
#include "Parse.h"
#include "Token.h"
#include "TokenJs.h"
#include "TokenPackage.h"
#include "TokenStatements.h"
#include "diagnostics.h"
#include "intcoerce.h"
#include "tokenutil.h"

namespace {

using tokenutil::inSlot;
using tokenutil::sibling;

Token* firstChild(const Token* t) {
    for (Token* c : t->childs)
        if (c) return c;
    return nullptr;
}

void takeOwner(Token* t, Parse* file) {
    TokenPackage* package = file ? file->package : nullptr;
    if (package) t->ownerClass = package->currentClass;
}

void record(Token* t, Parse* file, const char* message) {
    std::string none;
    t->scriptErr(none, file, message, true);
}

// continue label; and break label;: the label is written as it stands. The
// statement ends at its ";" or, without one, at the end of its line.
int labelRule(Token* t, Parse* file) {
    takeOwner(t, file);
    Token* next = sibling(t, 1);
    if (!next || next->type != TOKEN_WORD || next->leadingText.find('\n') != std::string::npos) return 0;
    Token* after = sibling(t, 2);
    if (after && after->type != TOKEN_SEMICOLON && after->leadingText.find('\n') == std::string::npos) return 0;
    next->type = TOKEN_RAW;
    return 1;
}

const char kEachPrefix[] = "$each_";
const char kHoldPrefix[] = "$eachof_";

bool isNameByte(unsigned char c) {
    return c >= 0x80 || c == '_' || c == '$' || c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

bool isWord(const Token* t, const char* word) {
    return t && (t->type == TOKEN_WORD || t->type == TOKEN_CONTROL) && t->value == word;
}

// The first filled slot from i on, or the vector's size.
long filled(const TokenVector_t& v, long i) {
    const long n = static_cast<long>(v.size());
    if (i < 0) return n;
    while (i < n && !v[i]) ++i;
    return i;
}

// The slot of the last token of the statement that starts at slot i (null
// slots before it passed over), or -1 when no statement starts there.
long statementEnd(const TokenVector_t& v, long i, int depth = 0) {
    const long n = static_cast<long>(v.size());
    i = filled(v, i);
    if (i >= n || depth > 200) return -1;
    Token* t = v[i];
    auto at = [&](long k) { return k < n ? v[k] : nullptr; };
    // keyword (header) statement
    auto headed = [&]() -> long {
        const long h = filled(v, i + 1);
        Token* g = at(h);
        return g && g->type == TOKEN_PAREN ? statementEnd(v, h + 1, depth + 1) : -1;
    };
    switch (t->type) {
        case TOKEN_BLOCK:
        case TOKEN_SEMICOLON:
            return i;
        case TOKEN_VAR:
        case TOKEN_CONST:
            // Once pretreated, a declaration holds its own tokens.
            if (!t->childs.empty()) return i;
            break;
        case TOKEN_FOR:
        case TOKEN_WHILE:
        case TOKEN_WITH:
            return headed();
        case TOKEN_CASE:
        case TOKEN_DEFAULT:
            return -1;
        default:
            break;
    }
    if (isWord(t, "else")) return -1;
    if (isWord(t, "if")) {
        const long e = headed();
        if (e < 0) return -1;
        const long k = filled(v, e + 1);
        return isWord(at(k), "else") ? statementEnd(v, k + 1, depth + 1) : e;
    }
    if (isWord(t, "do")) {
        const long e = statementEnd(v, i + 1, depth + 1);
        if (e < 0) return -1;
        const long w = filled(v, e + 1);
        if (!at(w) || at(w)->type != TOKEN_WHILE) return -1;
        const long g = filled(v, w + 1);
        if (!at(g) || at(g)->type != TOKEN_PAREN) return -1;
        const long s = filled(v, g + 1);
        return at(s) && at(s)->type == TOKEN_SEMICOLON ? s : g;
    }
    if (isWord(t, "switch")) {
        const long g = filled(v, i + 1), b = filled(v, g + 1);
        return at(g) && at(g)->type == TOKEN_PAREN && at(b) && at(b)->type == TOKEN_BLOCK ? b : -1;
    }
    if (isWord(t, "try")) {
        long e = filled(v, i + 1);
        if (!at(e) || at(e)->type != TOKEN_BLOCK) return -1;
        for (;;) {
            const long k = filled(v, e + 1);
            Token* c = at(k);
            if (c && c->type == TOKEN_CATCH) {
                const long b = filled(v, filled(v, k + 1) + 1);
                if (!at(b) || at(b)->type != TOKEN_BLOCK) return e;
                e = b;
            } else if (isWord(c, "finally")) {
                const long b = filled(v, k + 1);
                return at(b) && at(b)->type == TOKEN_BLOCK ? b : e;
            } else {
                return e;
            }
        }
    }
    // label: statement
    const long c = filled(v, i + 1);
    if ((t->type == TOKEN_RAW || t->type == TOKEN_WORD) && at(c) && at(c)->type == TOKEN_COLON)
        return statementEnd(v, c + 1, depth + 1);

    // An expression, return, throw, break or continue: up to its ";", or to
    // the end of its line where the next line cannot carry it on.
    long last = i;
    for (long k = i; k < n; ++k) {
        Token* w = v[k];
        if (!w) continue;
        if (w->type == TOKEN_SEMICOLON) return k;
        if (k > i) {
            if (w->type == TOKEN_CASE || w->type == TOKEN_DEFAULT || isWord(w, "else")) return last;
            if (tokenutil::beginsStatement(v[last], w)) return last;
        }
        last = k;
    }
    return last;
}

// Moves the filled slots from..to of parent into a new { } block that
// stands in the first of them.
Token* enclose(Token* parent, long from, long to) {
    TokenVector_t& v = parent->childs;
    from = filled(v, from);
    Token* first = v[from];
    Token* block = new Token(TOKEN_BLOCK, "", first->position, first->line, parent);
    block->root = parent->root;
    block->leadingText = std::move(first->leadingText);
    first->leadingText.clear();
    for (long k = from; k <= to; ++k) {
        if (!v[k]) continue;
        block->push(v[k]);
        v[k] = nullptr;
    }
    v[from] = block;
    block->index = static_cast<int32_t>(from);
    return block;
}

// Whether t stands where a statement begins, so that a declaration may be
// written before it; not so for the body of if, else, a loop or a label.
bool canDeclareBefore(const Token* t) {
    const TokenVector_t& v = t->parent->childs;
    long k = t->index - 1;
    while (k >= 0 && !v[k]) --k;
    if (k < 0) return true;
    const Token* p = v[k];
    if (p->type == TOKEN_PAREN || isWord(p, "else") || isWord(p, "do")) return false;
    if (p->type != TOKEN_COLON) return true;
    // a label's colon, not that of case or default
    long q = k - 1;
    while (q >= 0 && !v[q]) --q;
    if (q < 0 || v[q]->type != TOKEN_RAW) return true;
    long r = q - 1;
    while (r >= 0 && !v[r]) --r;
    return r >= 0 && v[r]->type == TOKEN_CASE;
}

// The body of loop t, whose header is its next sibling: a block's text
// without its "{", or the statement's tokens as the parent writes them and
// a "}". Answers the slot of its last token, or -1 when there is none.
long writeLoopBody(Token* t, std::string& inner, Parse* file, int mode, int flag) {
    const long from = t->index + 2;
    Token* body = sibling(t, 2);
    if (body && body->type == TOKEN_BLOCK) {
        body->addTypeDeclarationClassUse();
        if (body->enabled) body->toJsScript(inner, file, mode, flag);
        if (inner.empty()) inner = "}";
        else inner.erase(0, 1);
        return from;
    }
    TokenVector_t& v = t->parent->childs;
    const long end = statementEnd(v, from);
    long last = end;
    for (long k = from; k <= end && k < static_cast<long>(v.size()); ++k) {
        Token* c = v[k];
        if (!c) continue;
        inner += c->leadingText;
        c->addTypeDeclarationClassUse();
        if (!c->enabled) continue;
        const int used = c->toJsScript(inner, file, mode, flag);
        if (used > 0) k += used;
        last = std::max(last, k);
    }
    if (end >= 0) inner += '}';
    return last;
}

// The value as a variable of the type holds it: int, uint and Number
// convert it, as AS3 does on every store.
std::string stored(const std::string& type, std::string value) {
    // TypeScript truncates only numbers: the element may be of any type.
    if (__ISTOTS && (type == "int" || type == "uint")) value = "(" + value + " as any)";
    if (type == "int") return value + "|0";
    if (type == "uint") return value + ">>>0";
    if (type == "Number") return "Number(" + value + ")";
    return value;
}

// The loop variable e of a for or for each header: a declared name's type,
// or, for an existing name, the type its translation found (written into
// target).
std::string loopVariableType(Token* e, bool declared, std::string& target, Parse* file, int flag) {
    if (declared) return e->typeToken ? e->typeToken->value.str() : std::string();
    if (e->type != TOKEN_WORD) return std::string();
    target.clear();
    e->toJsScript(target, file, EMIT_PLAIN, flag);
    if (target.empty()) target = e->value;
    return e->refType.str();
}

// Whether the for-in header's collection is a single word typed Dictionary,
// whose object keys are written as their key text.
bool overDictionary(Token* group, int inAt) {
    if (!translateSettings().enableDic || __ISTOTS) return false;
    const TokenVector_t& v = group->childs;
    const long c = filled(v, inAt + 1);
    if (c >= static_cast<long>(v.size()) || filled(v, c + 1) < static_cast<long>(v.size())) return false;
    Token* list = v[c];
    return list->type == TOKEN_WORD && namesDictionary(list);
}

// for (k in o) with k an int, uint or Number: the key string is converted
// at the start of the body; over a Dictionary a key text gives back its
// object. Other for loops are left to the parent.
int writeForIn(Token* t, Token* group, std::string& text, Parse* file, int mode, int flag) {
    text += "for";
    const int inAt = group->findThisType(TOKEN_IN, 0);
    if (inAt < 1 || filled(group->childs, 1) != inAt) return 0;
    Token* head = firstChild(group);
    const bool declared = head->type == TOKEN_VAR;
    Token* k = declared ? firstChild(head) : head;
    if (!k || k->value.empty()) return 0;
    text += group->leadingText;
    group->addTypeDeclarationClassUse();
    group->toJsScript(text, file, mode, flag);
    // The header's translation of an existing name found its type.
    const std::string type = declared ? (k->typeToken ? k->typeToken->value.str() : std::string()) : k->refType.str();
    const bool numeric = type == "int" || type == "uint" || type == "Number";
    const bool dicKeys = !numeric && type != "String" && overDictionary(group, inAt);
    if (!numeric && !dicKeys) return 1;
    std::string target = k->value;
    loopVariableType(k, declared, target, file, flag);
    const std::string converted = dicKeys ? "BREVANE.dicObject(" + target + ")" : stored(type, target);
    std::string inner;
    const long last = writeLoopBody(t, inner, file, mode, flag);
    if (last < 0) return 1;
    text += "{";
    text += target;
    text += '=';
    text += converted;
    text += ';';
    text += inner;
    return static_cast<int>(last - t->index);
}

// Whether the collection is taken once before the loop: anything but a
// plain name (a member, a getter, a call, a literal) could give another
// collection, or other elements, when it is read again for an element.
bool needsHolding(const std::string& list) {
    const size_t s = list.find_first_not_of(" \t\r\n");
    if (s == std::string::npos) return false;
    const size_t e = list.find_last_not_of(" \t\r\n");
    for (size_t i = s; i <= e; ++i) {
        const unsigned char c = static_cast<unsigned char>(list[i]);
        if (c == '.' || !isNameByte(c)) return true;
    }
    return false;
}

// Why a loop head g (its "in" at inAt) cannot be written, or empty.
std::string brokenHead(const TokenVector_t& g, int inAt, bool isEach) {
    const long size = static_cast<long>(g.size());
    const char* loop = isEach ? "for each" : "for";
    return filled(g, 0) >= size                           ? diagText<Diag::LoopEmptyHead>(loop)
           : inAt >= 0 && filled(g, inAt + 1) >= size ? diagText<Diag::LoopNoCollection>(loop)
           : isEach && inAt < 1                         ? diagText<Diag::LoopWithoutIn>(loop)
                                                        : std::string();
}

// The tokens of a for each head, each written once after header; returns
// where the collection after the in begins in header (npos for none).
size_t writeEachHeader(Token* loop, Token* group, int inAt, std::string& header, Parse* file, int flag) {
    TokenVector_t& g = group->childs;
    size_t listFrom = std::string::npos;
    group->addTypeDeclarationClassUse();
    for (long k = 0; k < static_cast<long>(g.size()); ++k) {
        Token* c = g[k];
        if (!c) {
            if (inAt >= 1 && k > inAt) record(loop, file, diagText<Diag::ForEachNeedsParens>());
            continue;
        }
        // The collection's first leading text stays out of L.
        header += c->leadingText;
        if (inAt >= 1 && k > inAt && listFrom == std::string::npos) listFrom = header.size();
        c->addTypeDeclarationClassUse();
        if (!c->enabled) continue;
        const int used = c->toJsScript(header, file, EMIT_PLAIN, flag);
        if (used > 0) k += used;
    }
    return listFrom;
}

}  // namespace

int TokenFor::pretreatment(Parse*) { return 0; }

// for each (x in list) {body} becomes a for-in loop over the keys whose body
// first assigns the element: x=list[$each_x]; a body without braces is
// written as a block. Where no declaration may stand before the loop (the
// body of if, else, another loop or a label), the key is declared in the
// header and the element in the body.
int TokenFor::toJsScript(std::string& text, Parse* file, int mode, int flag) {
    Token* group = sibling(this, 1);
    if (!group || group->type != TOKEN_PAREN) {
        text += "for";
        return 0;
    }
    TokenVector_t& g = group->childs;
    const int inAt = group->findThisType(TOKEN_IN, 0);
    const std::string broken = brokenHead(g, inAt, isEach);
    if (!broken.empty()) {
        // A loop that never runs keeps the module loadable; the build fails.
        brokenOutput(this, file, broken);
        text += "for(;false;)";
        return 1;
    }
    if (!isEach) return writeForIn(this, group, text, file, mode, flag);

    // The loop variable: a var statement's first name, or an existing name.
    Token* head = firstChild(group);
    const bool declared = head && head->type == TOKEN_VAR;
    Token* e = declared ? firstChild(head) : head;
    Token* in = inAt >= 0 ? g[inAt] : nullptr;
    if (!e || e == in || e->value.empty()) {
        // Nothing to rename: written as a plain loop.
        record(this, file, diagText<Diag::ForEachWithoutIn>());
        text += "for";
        return 0;
    }
    const bool before = canDeclareBefore(this);
    const std::string n = e->value;
    const std::string each = kEachPrefix + n;
    e->value = each;
    if (TokenVarMap* locals = getVarMap()) (*locals)[each] = e;

    // The header, each token written once; the collection L is the part
    // after the in.
    if (inAt < 1) record(this, file, diagText<Diag::ForEachWithoutIn>());
    std::string header = before || declared ? "(" : "(var ";
    const size_t listFrom = writeEachHeader(this, group, inAt, header, file, flag);
    const std::string list = listFrom == std::string::npos ? std::string() : header.substr(listFrom);
    // The collection is taken once, into $eachof_x, unless it is a plain
    // name.
    const bool hold = needsHolding(list);
    const std::string source = hold ? kHoldPrefix + n : list;
    if (hold) {
        header.resize(listFrom);
        if (!before) header += source + "=" + list;
        else header += source;
    }
    header += ')';
    if (before) {
        text += declared ? "\nvar " + n + ";\n" : "\nvar " + each + ";\n";
        // Another loop of the function may hold a collection of another
        // type under the same name.
        if (hold) text += "var " + source + (__ISTOTS ? ":any=" : "=") + list + ";\n";
    }

    const std::string keyword = _DEBUF_("/*for each*/") + "for";
    std::string inner;
    const long last = writeLoopBody(this, inner, file, mode, flag);
    if (last < 0) {
        record(this, file, diagText<Diag::ForEachNeedsBlock>());
        text += keyword;
        text += header;
        e->value = n;
        return 1;
    }
    text += keyword;
    text += header;
    e->value = n;

    // An existing name is assigned through its own translation, so that a
    // member is written as one.
    std::string target = n;
    const std::string varType = loopVariableType(e, declared, target, file, flag);
    text += "{\n";
    if (hold && !before) text += "var " + source + ";\n";
    if (!before && declared) text += "var ";
    text += target;
    text += '=';
    text += stored(varType, source + "[" + each + "]");
    text += ";\n";
    text += inner;
    return static_cast<int>(last - index);
}

int TokenContinue::pretreatment(Parse* file) { return labelRule(this, file); }

int TokenContinue::toJsScript(std::string& text, Parse*, int, int) {
    text += "continue ";
    return 0;
}

int TokenBreak::pretreatment(Parse* file) { return labelRule(this, file); }

int TokenBreak::toJsScript(std::string& text, Parse*, int, int) {
    text += "break ";
    return 0;
}

int TokenCase::toJsScript(std::string& text, Parse*, int, int) {
    text += type == TOKEN_DEFAULT ? "default " : "case ";
    return 0;
}

// catch (e:Error): e is written as it stands. It is a local of its catch
// body only (see TokenCatch::toJsScript), so that a member of the same name
// is reached before and after the catch.
int TokenCatch::pretreatment(Parse* file) {
    takeOwner(this, file);
    Token* group = sibling(this, 1);
    if (!group || group->type != TOKEN_PAREN) return 0;
    Token* v = firstChild(group);
    if (v) v->type = TOKEN_RAW;
    return 0;
}

namespace {

// One catch (v:T) {...} of a chain: the slots of its keyword, its ( ) header
// and its { } body.
struct CatchClause {
    long at, header, body;
    Token* name;
};

// The slot of the first token after slot i of v, or -1.
long nextFilled(const TokenVector_t& v, long i) {
    for (long k = i + 1; k < static_cast<long>(v.size()); ++k)
        if (v[k]) return k;
    return -1;
}

// A type that every thrown value passes: none, *, Object, and Error, which
// the runtime's own throws need not derive from.
bool catchesAll(const Token* name) {
    if (!name->typeToken) return true;
    const std::string& t = name->typeToken->value;
    return t.empty() || t == "*" || t == "Object" || t == "Error";
}

// The catch variable is a local name of the enclosing function while its
// body is written, shadowing whatever the name stood for, and no longer after.
class CatchScope {
public:
    CatchScope(Token* keyword, Token* name) : map_(keyword->getVarMap()), name_(name->value) {
        if (!map_) return;
        auto it = map_->find(name_);
        if (it != map_->end()) {
            had_ = true;
            saved_ = it->second;
            it->second = name;
        } else {
            map_->emplace(name_, name);
        }
    }
    ~CatchScope() {
        if (!map_) return;
        if (had_)
            (*map_)[name_] = saved_;
        else
            map_->erase(name_);
    }
    CatchScope(const CatchScope&) = delete;
    CatchScope& operator=(const CatchScope&) = delete;

private:
    TokenVarMap* map_;
    const std::string& name_;
    Token* saved_ = nullptr;
    bool had_ = false;
};

// Writes the slot k of v as the parent would.
void writeSlot(TokenVector_t& v, long k, std::string& text, Parse* file, int mode, int flag) {
    Token* t = v[k];
    text += t->leadingText;
    t->addTypeDeclarationClassUse();
    if (t->enabled) t->toJsScript(text, file, mode, flag);
}

}  // namespace

// JavaScript has one catch per try, and it catches everything: catch
// (a:T1) {...} catch (b:T2) {...} becomes one catch that tests the types in
// order and throws on when none matches. A single catch of every value
// (untyped, or typed Error) is written as the keyword alone.
int TokenCatch::toJsScript(std::string& text, Parse* file, int mode, int flag) {
    text += "catch";
    if (!tokenutil::inSlot(this)) return 0;
    TokenVector_t& v = parent->childs;
    std::vector<CatchClause> chain;
    for (long at = index; at >= 0 && v[at] && v[at]->type == TOKEN_CATCH;) {
        const long header = nextFilled(v, at);
        const long body = header < 0 ? -1 : nextFilled(v, header);
        if (body < 0 || v[header]->type != TOKEN_PAREN || v[body]->type != TOKEN_BLOCK) break;
        Token* name = firstChild(v[header]);
        if (!name) break;
        chain.push_back({at, header, body, name});
        at = nextFilled(v, body);
    }
    if (chain.empty()) return 0;
    if (chain.size() == 1 && catchesAll(chain[0].name)) {
        const CatchClause& c = chain[0];
        writeSlot(v, c.header, text, file, mode, flag);
        CatchScope scope(this, c.name);
        writeSlot(v, c.body, text, file, mode, flag);
        return static_cast<int>(c.body - index);
    }

    const std::string& e = chain[0].name->value;
    text += v[chain[0].header]->leadingText;
    text += '(';
    text += e;
    text += ')';
    text += v[chain[0].body]->leadingText;
    text += '{';
    bool all = false;
    for (size_t k = 0; k < chain.size() && !all; ++k) {
        const CatchClause& c = chain[k];
        all = catchesAll(c.name);
        if (k) text += "else ";
        if (!all) {
            text += "if (";
            text += e;
            text += " instanceof ";
            c.name->typeToken->toJsScript(text, file, mode, flag);
            text += ")";
        }
        const bool rename = c.name->value != e;
        // A local of the same name must survive the clause: the value is
        // caught again under the clause's name.
        TokenVarMap* locals = rename ? getVarMap() : nullptr;
        const bool rethrow = locals && locals->count(c.name->value);
        if (rethrow) {
            text += "{try {throw ";
            text += e;
            text += ";}catch (";
            text += c.name->value;
            text += ')';
        } else if (rename) {
            text += "{var ";
            text += c.name->value;
            text += '=';
            text += e;
            text += ';';
        }
        CatchScope scope(this, c.name);
        v[c.body]->toJsScript(text, file, mode, flag);
        if (rename) text += '}';
    }
    if (!all) {
        text += "else throw ";
        text += e;
        text += ';';
    }
    text += '}';
    return static_cast<int>(chain.back().body - index);
}

int TokenIn::pretreatment(Parse* file) {
    takeOwner(this, file);
    if (type != TOKEN_IN) return 0;
    Token* group = parent;
    Token* keyword = group && group->type == TOKEN_PAREN ? sibling(group, -1) : nullptr;
    if (!keyword || keyword->type != TOKEN_FOR) type = TOKEN_WORD;
    return 0;
}

int TokenIn::toJsScript(std::string& text, Parse*, int, int) {
    text += " in ";
    return 0;
}

// with (o) {...}: the block also becomes the with token's child, so that the
// name resolution of the names in it sees the with; the parent still writes
// it. The header is not pretreated.
int TokenWith::pretreatment(Parse* file) {
    takeOwner(this, file);
    Token* body = sibling(this, 2);
    if (!body || body->type != TOKEN_BLOCK) {
        // with (o) statement; is written as with (o) {statement;}
        Token* header = sibling(this, 1);
        const long end = header && header->type == TOKEN_PAREN ? statementEnd(parent->childs, index + 2) : -1;
        if (end < 0) {
            errorText = diagText<Diag::WithNeedsBlock>();
            return 0;
        }
        body = enclose(parent, index + 2, end);
    }
    if (body->parent != this) push(body);
    childsPretreatment(file, childs);
    return 2;
}

int TokenWith::toJsScript(std::string& text, Parse* file, int, int) {
    if (!errorText.empty()) scriptErr(text, file, errorText.c_str(), true);
    if (__ISRELEASE__)
        for (Token* c : childs)
            if (c) c->addTypeDeclarationClassUse();
    text += "with";
    return 0;
}
