// Vector element and length stores, and Dictionary keys that are objects.
#include <string>
#include <string_view>

#include "TranslateSettings.h"
#include "TokenClass.h"
#include "TokenJs.h"
#include "TokenJsInternal.h"
#include "TokenParent.h"
#include "intcoerce.h"

namespace tokenjs {

// v[i] = x (or v[i] op= x, v[i]++, --v[i]) with v a variable declared
// Vector.<int> (or Vector.<uint>), or v[j][i] = x with v a
// Vector.<Vector.<int>> and so on: the element is truncated as the vector
// stores it; a compound store becomes v[i]=(v[i] op= x)|0 when the indices
// read the same twice (a bitwise op leaves an int as it is).
// Returns the slots consumed, or -1 when t is no such store.
int writeVectorStore(Token* t, string& text, Parse* file, int mode, int flag, const string& f) {
    if (!t->refToken || !intcoerce::namesDeclaration(t)) return -1;
    Token* index = sibling(t, 1);
    if (!index || index->type != TOKEN_BRACKET) return -1;
    // Each index but the last one picks a vector out of a vector.
    const string& declared = t->refType;
    string_view type = declared;
    Token* last = index;
    for (Token* n = sibling(last, 1); n && n->type == TOKEN_BRACKET; n = sibling(last, 1)) {
        if (!startsWith(type, "Vector.<") || type.back() != '>') return -1;
        type = type.substr(8, type.size() - 9);
        last = n;
    }
    if (!startsWith(type, "Vector.<") || type.back() != '>') return -1;
    int opSlots = 0;
    const Token* op = assignmentAfter(last, opSlots);
    // Number, String and Boolean elements convert what a plain store gives.
    const string element(type.substr(8, type.size() - 9));
    const char* cut = intcoerce::truncationFor(element);
    if (!cut && isPlainAssign(op)) cut = intcoerce::conversionFor(element);
    if (!cut) return -1;
    // v[i]++, --v[i] and the like: the element wraps at the type's limits.
    Token* step = op ? nullptr : sibling(last, 1);
    if (step && !isIncDec(step)) step = nullptr;
    Token* before = op || step || t->index == 0 ? nullptr : sibling(t, -1);
    const bool prefixed = before && isIncDec(before) && isPrefixOperator(before);
    if (prefixed) step = before;
    const bool wraps = step != nullptr;
    if (!op && !wraps) return -1;
    const bool plain = !wraps && isPlainAssign(op);
    if (!plain)
        for (Token* i = index; i != sibling(last, 1); i = sibling(i, 1))
            if (!tokenutil::readsTwiceAlike(i)) return -1;
    if (prefixed) {
        if (!takeWrittenPrefix(text, before, t)) return -1;
        text += t->leadingText;
    }
    const size_t start = text.size();
    text += f;
    for (Token* i = index; i != sibling(last, 1); i = sibling(i, 1)) {
        text += i->leadingText;
        i->toJsScript(text, file, mode, flag);
    }
    const string target = plain ? string() : text.substr(start);
    if (wraps) {
        const string update = wrappedStep(target, step->value[0], cut);
        text.resize(start);
        if (prefixed ? standsAlone(t, before->index, last->index) : standsAlone(t, t->index, step->index))
            text += update;
        else
            writeUpdateValue(text, update, prefixed, step->value[0], cut);
        return static_cast<int>((prefixed ? last->index : step->index) - t->index);
    }
    text += op->leadingText;
    text += op->value;
    if (opSlots == 2) text += sibling(last, 2)->leadingText + "=";
    const long from = last->index + 1 + opSlots;
    const char* needed = nullptr;
    size_t mark = 0;
    const long end = writeTruncatedValue(t, text, file, mode, flag, from, cut, needed, mark);
    if (plain) {
        if (needed) intcoerce::wrap(text, mark, needed);
    } else if (end >= from && !keepsInteger(op->value, cut)) {
        intcoerce::wrap(text, start, cut);
        text.insert(start, "=");
        text.insert(start, target);
    }
    return static_cast<int>((end < from ? from - 1 : end) - t->index);
}

// The truncation of the elements of a Vector.<int> (or Vector.<uint>)
// variable that word t names with the member suffix (".push"), or null.
const char* vectorElementCut(const Token* t, string_view suffix) {
    const Token* d = t->refToken;
    string_view v = t->value;
    if (startsWith(v, "this.")) v.remove_prefix(5);
    if (!d || d->type != TOKEN_DECLARED_NAME || v.size() != d->value.size() + suffix.size() ||
        !startsWith(v, d->value) || v.substr(d->value.size()) != suffix)
        return nullptr;
    const string& type = t->refType;
    return type == "Vector.<int>" ? "|0" : type == "Vector.<uint>" ? ">>>0" : nullptr;
}

// v.push(a, b), v.unshift(a, b) and v.splice(i, n, a, b) with v declared
// Vector.<int> (or Vector.<uint>): each element is truncated as the vector
// stores it. Returns the slots consumed, or -1 when t is no such call.
int writeVectorPush(Token* t, string& text, Parse* file, int flag, const string& f) {
    // Most words name no vector: settle that before the three member tests.
    const Token* d = t->refToken;
    if (!d || d->type != TOKEN_DECLARED_NAME || !startsWith(t->refType.str(), "Vector.<")) return -1;
    size_t skip = 0;
    const char* cut = vectorElementCut(t, ".push");
    if (!cut) cut = vectorElementCut(t, ".unshift");
    if (!cut && (cut = vectorElementCut(t, ".splice"))) skip = 2;
    Token* args = sibling(t, 1);
    if (!cut || !args || args->type != TOKEN_PAREN || !args->enabled) return -1;
    text += f;
    text += args->leadingText;
    text += '(';
    intcoerce::writeElements(args, text, file, flag, cut, skip);
    text += ')';
    return 1;
}

// v.length = n (or += n, -= n) with v a variable declared Vector.<T>: a
// longer vector gets T's default in its new slots, as in AS3, not holes.
// Returns the slots consumed, or -1 when t is no such store.
int writeVectorLength(Token* t, string& text, Parse* file, int mode, int flag, const string& f) {
    if (__ISTOTS) return -1;  // the TypeScript runtime has no __veclen
    const Token* d = t->refToken;
    const string& type = t->refType;
    if (!d || d->type != TOKEN_DECLARED_NAME || !startsWith(type, "Vector.<")) return -1;
    string_view v = t->value;
    if (startsWith(v, "this.")) v.remove_prefix(5);
    int opSlots = 0;
    const Token* op = assignmentAfter(t, opSlots);
    if (!d || d->type != TOKEN_DECLARED_NAME || v.size() != d->value.size() + 7 || !startsWith(v, d->value) ||
        v.substr(d->value.size()) != ".length" || type.compare(0, 8, "Vector.<") != 0 || type.back() != '>' || !op ||
        !(isPlainAssign(op) || op->value == "+=" || op->value == "-="))
        return -1;
    if (f.size() < 7 || f.compare(f.size() - 7, 7, ".length") != 0) return -1;
    string value;
    int count = 0;
    const long last = writeAssignedValue(t, value, file, mode, flag, t->index + 2, count);
    if (!count) return -1;
    text += "Quor.__veclen(";
    text.append(f, 0, f.size() - 7);
    text += ',';
    if (isPlainAssign(op)) {
        text += value;
    } else {
        // v.length += n: the new length from the old one.
        text += f;
        text += op->value[0];
        text += '(';
        text += value;
        text += ')';
    }
    text += ',';
    text += tokenutil::vectorFill(type.substr(8, type.size() - 9));
    text += ')';
    return static_cast<int>(last - t->index);
}

bool isDictionaryType(const string& type) {
    return type == "Dictionary" || type == "flash.utils.Dictionary" || type == "oskel.utils.Dictionary";
}

// The member name of cls or of a class above it, as declared there.
Token* memberUpTheChain(TokenClass* cls, const string& name, bool statics) {
    int steps = 0;
    for (TokenClass* k = cls; k && steps < tokenutil::kMaxSuperSteps; k = k->resolvedSuperClass(), ++steps) {
        auto& table = statics ? k->staticMembers : k->instanceMembers;
        auto it = table.find(name);
        if (it != table.end()) return it->second;
    }
    return nullptr;
}

}  // namespace tokenjs

using namespace tokenjs;

bool namesDictionary(Token* word) {
    if (intcoerce::namesDeclaration(word)) return isDictionaryType(word->refType);
    // d, this.d, r.d, this.r.d, K.d: each name's declared type leads to the
    // class that declares the next one.
    const string& v = word->value;
    size_t at = 0;
    TokenClass* cls = nullptr;
    bool statics = false;
    Token* decl = nullptr;
    if (v.compare(0, 5, "this.") == 0) {
        cls = word->getTokenClass();
        at = 5;
    } else {
        const size_t dot = v.find('.');
        const string head = v.substr(0, dot);
        decl = word->getTokenInVarMap(head.c_str());
        if (!decl) decl = memberUpTheChain(word->getTokenClass(), head, false);
        if (!decl && dot != npos) {
            cls = annotatedClass(word, head);
            statics = true;
        }
        at = dot == npos ? v.size() : dot + 1;
        if (!decl && !cls) return false;
    }
    while (at < v.size()) {
        if (decl) {
            if (!decl->typeToken) return false;
            cls = annotatedClass(word, decl->typeToken->value);
            statics = false;
        }
        const size_t dot = v.find('.', at);
        decl = memberUpTheChain(cls, v.substr(at, dot == npos ? npos : dot - at), statics);
        if (!decl) return false;
        at = dot == npos ? v.size() : dot + 1;
    }
    return decl && (decl->type == TOKEN_DECLARED_NAME || decl->type == TOKEN_FUNCTION) && decl->typeToken &&
           isDictionaryType(decl->typeToken->value);
}

namespace tokenjs {

// d[k] with d a word declared Dictionary: a key that is an object or a
// function counts by itself, not by its text, which all instances of a class
// (and all plain objects) share. Returns the slots consumed, or -1 when t is
// no such index.
int writeDictionaryIndex(Token* t, string& text, Parse* file, int flag, const string& f) {
    if (!translateSettings().enableDic || __ISTOTS || !namesDictionary(t)) return -1;
    Token* index = sibling(t, 1);
    if (!index || index->type != TOKEN_BRACKET || !index->enabled) return -1;
    text += f;
    text += index->leadingText;
    text += "[BREVANE.dicKey(";
    index->_childsToJs_(text, file, index->childs, EMIT_PLAIN, nullptr, flag, 0);
    text += ")]";
    return 1;
}

// k in d, with k the word t and d a word declared Dictionary: k is tested
// as the index writes it.
bool testsDictionaryKey(Token* t) {
    if (!translateSettings().enableDic || __ISTOTS) return false;
    const Token* in = sibling(t, 1);
    Token* d = sibling(t, 2);
    if (!in || in->type != TOKEN_WORD || in->value != "in" || !d || d->type != TOKEN_WORD) return false;
    return namesDictionary(d);
}

}  // namespace tokenjs
