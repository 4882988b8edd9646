// Statement keywords: for and for each, continue and break with labels,
// case and default, catch, in and with. Their ( ) headers and { } bodies
// stay siblings of the keyword and are written by the parent, except where
// a token takes them over.
#include <string>
#include <vector>

#include "Parse.h"
#include "Token.h"
#include "TokenOther.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "intcoerce.h"
#include "tokenutil.h"

namespace {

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

// continue label; and break label;: the label is written as it stands.
int labelRule(Token* t, Parse* file) {
    takeOwner(t, file);
    Token* next = sibling(t, 1);
    if (!next || next->type != TOKEN_WORD) return 0;
    Token* after = sibling(t, 2);
    if (after && after->type != TOKEN_SEMICOLON) return 0;
    next->type = TOKEN_RAW;
    return 1;
}

const char kEachPrefix[] = "$each_";

bool isNameByte(unsigned char c) {
    return c >= 0x80 || c == '_' || c == '$' || c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

// Whether the collection text needs brackets before an index is put behind
// it: anything but a name chain with calls and indexes (a || b, c ? d : e,
// new F()) would take the index itself.
bool needsBrackets(const std::string& list) {
    int depth = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '"' || c == '\'') {
            if (depth == 0) return true;
            for (++i; i < list.size() && list[i] != c; ++i)
                if (list[i] == '\\') ++i;
            continue;
        }
        if (c == '(' || c == '[') {
            ++depth;
        } else if (c == ')' || c == ']') {
            if (--depth < 0) return true;
        } else if (depth == 0 && !isNameByte(static_cast<unsigned char>(c))) {
            return true;
        }
    }
    return depth != 0;
}

}  // namespace

int TokenFor::pretreatment(Parse*) { return 0; }

// for each (x in list) {body} becomes a for-in loop over the keys whose body
// first assigns the element: x=list[$each_x];
int TokenFor::toJsScript(std::string& text, Parse* file, int mode, int flag) {
    Token* group = sibling(this, 1);
    if (!isEach || !group || group->type != TOKEN_PAREN) {
        text += "for";
        return 0;
    }
    TokenVector_t& g = group->childs;
    const int inAt = group->findThisType(TOKEN_IN, 0);

    // The loop variable: a var statement's first name, or an existing name.
    Token* head = firstChild(group);
    const bool declared = head && head->type == TOKEN_VAR;
    Token* e = declared ? firstChild(head) : head;
    Token* in = inAt >= 0 ? g[inAt] : nullptr;
    if (!e || e == in || e->value.empty()) {
        // Nothing to rename: written as a plain loop.
        record(this, file, "\"for each\" err,find in err");
        text += "for";
        return 0;
    }
    const std::string n = e->value;
    const std::string each = kEachPrefix + n;
    if (declared)
        text += "\nvar " + n + ";\n";
    else
        text += "\nvar " + each + ";\n";
    e->value = each;
    if (TokenVarMap* locals = getVarMap()) (*locals)[each] = e;

    // The header, each token written once; the collection L is the part
    // after the in.
    if (inAt < 1) record(this, file, "\"for each\" err,find in err");
    std::string header = "(";
    size_t listFrom = std::string::npos;
    group->addTypeDeclarationClassUse();
    for (long k = 0; k < static_cast<long>(g.size()); ++k) {
        Token* c = g[k];
        if (!c) {
            if (inAt >= 1 && k > inAt) record(this, file, "\"for each\" err,use ()");
            continue;
        }
        // The collection's first leading text stays out of L.
        header += c->leadingText;
        if (inAt >= 1 && k > inAt && listFrom == std::string::npos) listFrom = header.size();
        c->addTypeDeclarationClassUse();
        if (!c->enabled) continue;
        const int used = c->toJsScript(header, file, 0, flag);
        if (used > 0) k += used;
    }
    const std::string list = listFrom == std::string::npos ? std::string() : header.substr(listFrom);
    header += ')';

    const std::string keyword = _DEBUF_("/*for each*/") + "for";
    Token* body = sibling(this, 2);
    if (!body || body->type != TOKEN_BLOCK) {
        record(this, file, "\"for each\" err,must add{}");
        text += keyword;
        text += header;
        e->value = n;
        return 1;
    }
    text += keyword;
    text += header;
    std::string inner;
    body->addTypeDeclarationClassUse();
    if (body->enabled) body->toJsScript(inner, file, mode, flag);
    e->value = n;

    // An existing name is assigned through its own translation, so that a
    // member is written as one.
    std::string target = n;
    if (!declared && e->type == TOKEN_WORD) {
        target.clear();
        e->toJsScript(target, file, 0, flag);
        if (target.empty()) target = n;
    }
    // An int or uint loop variable holds the element truncated.
    const char* cut = nullptr;
    if (declared && e->typeToken)
        cut = intcoerce::truncationFor(e->typeToken->value);
    else if (!declared && intcoerce::namesDeclaration(e))
        cut = intcoerce::truncationFor(e->refType);
    text += "{\n";
    text += target;
    text += '=';
    const size_t mark = text.size();
    if (needsBrackets(list)) {
        text += '(';
        text += list;
        text += ')';
    } else {
        text += list;
    }
    text += '[';
    text += each;
    text += ']';
    if (cut) intcoerce::wrap(text, mark, cut);
    text += ";\n";
    if (inner.empty())
        text += '}';
    else
        text.append(inner, 1, std::string::npos);
    return 2;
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

// catch (e:Error): e is written as it stands and is a local of the enclosing
// function, so that uses in the catch body are not qualified.
int TokenCatch::pretreatment(Parse* file) {
    takeOwner(this, file);
    Token* group = sibling(this, 1);
    if (!group || group->type != TOKEN_PAREN) return 0;
    Token* v = firstChild(group);
    if (!v) return 0;
    v->type = TOKEN_RAW;
    if (TokenVarMap* locals = getVarMap()) (*locals)[v->value] = v;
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
    if (chain.empty() || (chain.size() == 1 && catchesAll(chain[0].name))) return 0;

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
        if (rename) {
            text += "{var ";
            text += c.name->value;
            text += '=';
            text += e;
            text += ';';
        }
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
        errorText = "err with must{}";
        return 0;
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
