// Generic translation of plain tokens and of the file root: punctuation,
// literals, operators, groups, control words, identifiers and metadata.
#include <algorithm>
#include <initializer_list>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "TranslateSettings.h"
#include "Parse.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenJs.h"
#include "TokenJsInternal.h"
#include "TokenPackage.h"
#include "TokenParent.h"
#include "diagnostics.h"
#include "intcoerce.h"
#include "namespaces.h"
#include "ScriptFile.h"
#include "tokenutil.h"
#include "tsnames.h"

const char* _SystemKeywords_ =
    "|Date|typeof|RegExp|FileSystem|implements|do|catch|default|while|String|Worker|Number|break|continue|is|as|"
    "class|as|new|delete|Math|Object|Array|true|false|undefine|null|return|in|if|else|for|switch|case|var|void|"
    "try|catch|finally|function|throw|Class|";

namespace tokenjs {

bool isSystemKeyword(string_view w) {
    static const std::unordered_set<string_view> words = [] {
        std::unordered_set<string_view> s;
        string_view list(_SystemKeywords_);
        size_t i = 0;
        while (i < list.size()) {
            size_t j = list.find('|', i);
            if (j == npos) j = list.size();
            if (j > i) s.insert(list.substr(i, j - i));
            i = j + 1;
        }
        return s;
    }();
    return words.count(w) != 0;
}

bool isIncDec(const Token* t) {
    return t && t->type == TOKEN_OPERATOR && (string_view(t->value) == "++" || string_view(t->value) == "--");
}

// "++" or "--" at op belongs to what follows it, not to what precedes it.
bool isPrefixOperator(const Token* op) {
    if (hasLineBreak(op->leadingText)) return true;
    const Token* before = sibling(op, -1);
    return !before || !endsOperand(before);
}

// The writer's scratch for t's file.
EmitState& emitStateOf(const Token* t) {
    static EmitState* rootless = new EmitState;  // tokens of no file, made by hand
    return t->root ? t->root->emit : *rootless;
}

bool isBeingAssigned(const Token* t) {
    const std::vector<const Token*>& targets = emitStateOf(t).assignedTargets;
    return std::find(targets.begin(), targets.end(), t) != targets.end();
}

// A word that is written as an attribute reference (x.@n), so that a "++" or
// "--" before it is part of the attribute write. Decided by the operator,
// before the word rewrites its value.
bool isAttributeWord(const Token* t) {
    if (!t || t->type != TOKEN_WORD || !t->enabled || (t->modifierFlags & TOKEN_FLAG_NAMESPACE)) return false;
    const string& v = t->value;
    if (v.empty() || isdigit(static_cast<unsigned char>(v[0]))) return false;
    if (v.find(".@") == npos) return false;
    const size_t d = v.find("..");
    if (d != npos && d > 0) return false;
    const size_t dot = v.find('.');
    const string_view first = dot == npos || dot == 0 ? string_view(v) : string_view(v).substr(0, dot);
    return !isSystemKeyword(first) && !isBeingAssigned(t);
}

bool continuesChain(const Token* t) {
    return t && (t->type == TOKEN_PAREN || t->type == TOKEN_BRACKET ||
                 (t->type == TOKEN_WORD && !t->value.empty() && t->value[0] == '.'));
}

bool isReceiverHead(const Token* t);

// The attribute word that a "++" or "--" at op updates: x.@n right after it,
// or the last part of a member chain such as a[i].@n; null when none.
Token* attributeAfter(const Token* op) {
    Token* t = sibling(op, 1);
    if (!t) return nullptr;
    long j = op->index + 1;
    if (isAttributeWord(t)) return t->value[0] != '.' && !continuesChain(sibling(op, 2)) ? t : nullptr;
    if (t->type == TOKEN_NEW) {
        t = sibling(op, 2);
        ++j;
    }
    if (!t || !(isReceiverHead(t) || t->type == TOKEN_PAREN || t->type == TOKEN_BRACKET)) return nullptr;
    const TokenVector_t& v = op->parent->childs;
    for (++j; j < static_cast<long>(v.size()); ++j) {
        Token* c = v[j];
        if (!continuesChain(c)) return nullptr;
        if (c->type == TOKEN_WORD && isAttributeWord(c))
            return j + 1 < static_cast<long>(v.size()) && continuesChain(v[j + 1]) ? nullptr : c;
    }
    return nullptr;
}

// The word super.x right after a prefix "++" or "--" at op; null when none
// (or when it is called).
Token* superWordAfter(const Token* op) {
    Token* t = sibling(op, 1);
    if (!t || t->type != TOKEN_WORD || t->value.compare(0, 6, "super.") != 0) return nullptr;
    const Token* next = sibling(op, 2);
    return next && (next->type == TOKEN_PAREN || next->type == TOKEN_BRACKET) ? nullptr : t;
}

// ++super.x on an overridden accessor, whose read f is written as
// Quor.superGet(...): the setter gets the getter's value plus or minus one.
// False when f is no such read.
bool writeSuperUpdate(string& text, const string& f, const string& op) {
    const size_t get = f.find("superGet(");
    if (get == npos || f.back() != ')' || f.find(')') != f.size() - 1) return false;
    size_t owner = npos;  // where "Quor." (or "Ts.") begins
    if (get >= 5 && f.compare(get - 5, 5, "Quor.") == 0) owner = get - 5;
    if (get >= 3 && f.compare(get - 3, 3, "Ts.") == 0) owner = get - 3;
    if (owner == npos) return false;
    const string_view read(f.data() + owner, f.size() - owner);
    const string_view args(f.data() + get + 9, f.size() - get - 10);
    text.append(f, 0, get);
    text += "superSet(";
    text += args;
    text += ',';
    text += read;
    text += op == "++" ? "+1)" : "-1)";
    return true;
}


PrefixOp takePrefix(const Token* word) {
    std::vector<PrefixOp>& pending = emitStateOf(word).pendingPrefixes;
    for (size_t i = pending.size(); i-- > 0;) {
        if (pending[i].word != word) continue;
        PrefixOp p = pending[i];
        pending.erase(pending.begin() + static_cast<long>(i));
        return p;
    }
    return PrefixOp();
}

// Writes a withheld operator after all, where it would have stood.
void restorePrefix(string& text, const PrefixOp& p, size_t mark) {
    if (!p.op) return;
    size_t at = p.buf == &text && p.pos <= mark ? p.pos : mark;
    text.insert(at, p.op->value);
}

// s without leading blanks and marker comments.
string_view stripMarkers(string_view s) {
    for (;;) {
        while (!s.empty() && s[0] == ' ') s.remove_prefix(1);
        if (!startsWith(s, "/*")) return s;
        const size_t e = s.find("*/", 2);
        if (e == npos) return s;
        s.remove_prefix(e + 2);
    }
}

// Writes the siblings of t from slot `from` on, up to the first empty slot,
// "," or ";", or a token on a new line that begins a new statement. The
// first token's leading text is left out. Returns the slot of the last
// token written plus the slots it reported; count gets the tokens written.
long writeValue(Token* t, string& out, Parse* file, int mode, int flag, long from, int& count) {
    TokenVector_t& v = t->parent->childs;
    long last = from - 1;
    count = 0;
    const Token* prev = nullptr;
    for (long j = from; j >= 0 && j < static_cast<long>(v.size());) {
        Token* c = v[j];
        if (!c || c->type == TOKEN_COMMA || c->type == TOKEN_SEMICOLON) break;
        if (tokenutil::beginsStatement(prev, c)) break;
        if (count) out += c->leadingText;
        int used = c->toJsScript(out, file, mode, flag);
        if (used < 0) used = 0;
        last = j + used;
        j = last + 1;
        prev = c;
        ++count;
    }
    return last;
}

// Tokens that begin the statement after a ( ) condition.
bool isStatementWord(const Token* t) {
    switch (t->type) {
        case TOKEN_CONTROL:
        case TOKEN_WHILE:
        case TOKEN_FOR:
        case TOKEN_WITH:
        case TOKEN_CATCH:
        case TOKEN_FUNCTION:
            return true;
        default:
            return false;
    }
}

bool isReceiverHead(const Token* t) {
    switch (t->type) {
        case TOKEN_WORD:
            return t->value.empty() || t->value[0] != '.';
        case TOKEN_SYSTEM:
        case TOKEN_RAW:
        case TOKEN_NUMBER:
        case TOKEN_SUPER:
        case TOKEN_VECTOR:
        case TOKEN_UNTYPED:
            return true;
        default:
            return false;
    }
}

// First slot of the expression that a word beginning with a point at slot
// `at` continues (getX()[0] before .@n); `at` when there is none.
long receiverStart(const TokenVector_t& v, long at) {
    long s = at;
    for (long j = at - 1; j >= 0; --j) {
        const Token* t = v[j];
        if (!t) break;
        // After a group the tokenizer may take .name for a number.
        if (t->type == TOKEN_PAREN || t->type == TOKEN_BRACKET ||
            ((t->type == TOKEN_WORD || t->type == TOKEN_NUMBER) && !t->value.empty() && t->value[0] == '.')) {
            const Token* before = j > 0 ? v[j - 1] : nullptr;
            if (t->type == TOKEN_PAREN && before && isStatementWord(before)) break;
            s = j;
            continue;
        }
        if (isReceiverHead(t)) {
            s = j;
            if (j > 0 && v[j - 1] && v[j - 1]->type == TOKEN_NEW) s = j - 1;
        }
        break;
    }
    return s;
}

// The text that slots from..to-1 of parent wrote, written once more. The
// errors they record again are dropped; the first writing recorded them.
string rewrite(Token* parent, long from, long to, Parse* file, int mode, int flag) {
    string out;
    const size_t errs = ScriptErr::__ERRS.size();
    TokenVector_t& v = parent->childs;
    for (long j = from; j < to && j < static_cast<long>(v.size()); ++j) {
        Token* c = v[j];
        if (!c) continue;
        if (j > from) out += c->leadingText;
        if (!c->enabled) continue;
        const int used = c->toJsScript(out, file, mode, flag);
        if (used > 0) j += used;
    }
    for (size_t i = errs; i < ScriptErr::__ERRS.size(); ++i) delete ScriptErr::__ERRS[i];
    ScriptErr::__ERRS.resize(errs);
    return out;
}

void writeChilds(Token* t, string& text, Parse* file, int flag) {
    if (!t->childs.empty()) t->_childsToJs_(text, file, t->childs, EMIT_PLAIN, nullptr, flag, 0);
}

bool hasOneArgument(const Token* g) {
    bool any = false;
    for (const Token* c : g->childs) {
        if (!c) continue;
        if (c->type == TOKEN_COMMA) return false;
        any = true;
    }
    return any;
}

// Foo(y) with Foo a known class is a cast: the name is dropped. XML() and
// XMLList() convert text and stay calls; new Foo(y) is no cast.
bool isClassCast(const Token* t, const char* name) {
    const Token* next = sibling(t, 1);
    if (!next || next->type != TOKEN_PAREN || !hasOneArgument(next)) return false;
    const Token* prev = t->index > 0 ? sibling(t, -1) : nullptr;
    if (prev && prev->type == TOKEN_NEW) return false;
    const string& v = t->value;
    const size_t dot = v.rfind('.');
    const string_view last = dot == npos ? string_view(v) : string_view(v).substr(dot + 1);
    if (last == "XML" || last == "XMLList") return false;
    return TokenClass::HasClassAndMiniName(name);
}

// TypeScript: Foo(y), a cast to a project class Foo, as (y as any as Foo);
// the slots used after t, or -1 when t is no such cast.
int writeTsClassCast(Token* t, string& text, Parse* file, int mode, int flag) {
    if (!t->parent) return -1;
    const TokenVector_t& v = t->parent->childs;
    size_t k = static_cast<size_t>(t->index) + 1;
    while (k < v.size() && !v[k]) ++k;
    if (k >= v.size() || v[k]->type != TOKEN_PAREN || !hasOneArgument(v[k])) return -1;
    const Token* prev = t->index > 0 ? sibling(t, -1) : nullptr;
    if (prev && prev->type == TOKEN_NEW) return -1;
    const std::string type = tsCastType(t);
    if (type.empty()) return -1;
    text += '(';
    v[k]->toJsScript(text, file, mode, flag);
    text += " as any as ";
    text += type;
    text += ')';
    return static_cast<int>(k - static_cast<size_t>(t->index));
}

bool endsValue(const Token* t) { return !t || t->type == TOKEN_SEMICOLON || t->type == TOKEN_COMMA; }

// The colon before t belongs to a conditional expression (a ? b : t).
bool isElseColon(const Token* colon) {
    for (long k = -1;; --k) {
        const Token* s = sibling(colon, k);
        if (!s || endsValue(s) || s->type == TOKEN_ASSIGN || s->type == TOKEN_RETURN || s->type == TOKEN_COLON)
            return false;
        if (s->type == TOKEN_QUESTION) return true;
    }
}

// A [ ] group that is an array literal, not an index.
bool isArrayLiteral(const Token* g) {
    if (!g || g->type != TOKEN_BRACKET) return false;
    const Token* before = sibling(g, -1);
    if (!before) return g->parent && g->parent->type != TOKEN_WORD;
    switch (before->type) {
        case TOKEN_WORD:
        case TOKEN_PAREN:
        case TOKEN_BRACKET:
        case TOKEN_NUMBER:
        case TOKEN_RAW:
        case TOKEN_SYSTEM:
        case TOKEN_CONTROL:
            return false;
        default:
            return true;
    }
}

bool isOperator(const Token* t, std::initializer_list<string_view> ops) {
    if (!t || t->type != TOKEN_OPERATOR) return false;
    for (string_view o : ops)
        if (t->value == o) return true;
    return false;
}

bool isEquality(const Token* t) { return isOperator(t, {"==", "!=", "===", "!=="}); }

// An operand of == or != on its own: f == onTick && ..., onTick != f.
bool isComparedAlone(const Token* prev, const Token* next) {
    if (isEquality(prev)) return endsValue(next) || isOperator(next, {"&&", "||"}) || next->type == TOKEN_QUESTION;
    if (!isEquality(next)) return false;
    return !prev || prev->type == TOKEN_COMMA || prev->type == TOKEN_RETURN || prev->type == TOKEN_ASSIGN ||
           isOperator(prev, {"&&", "||", "!"});
}

// A word that stands alone as a value: the right side of "=", what return
// gives, an element of an array literal, an operand of == or !=, or a branch
// of a conditional expression. An own method named there is a method closure
// and keeps its instance (and equals the same closure taken elsewhere).
bool isValueAlone(const Token* t) {
    const Token* prev = sibling(t, -1);
    const Token* next = sibling(t, 1);
    if ((!prev || prev->type == TOKEN_COMMA) && endsValue(next) && isArrayLiteral(t->parent)) return true;
    if (isComparedAlone(prev, next)) return true;
    if (!prev) return false;
    if (prev->type == TOKEN_QUESTION) return next && next->type == TOKEN_COLON;
    if (!endsValue(next)) return false;
    if (prev->type == TOKEN_RETURN) return true;
    if (prev->type == TOKEN_ASSIGN) return prev->value == "=";
    return prev->type == TOKEN_COLON && isElseColon(prev);
}

// f, the translation of t, names an own method as a value: the method bound
// to the instance; empty otherwise.
string boundValue(Token* t, string_view f) {
    if (!translateSettings().autoBind) return string();
    const bool own = startsWith(f, "this.") || startsWith(f, "_$this.");
    // A typed method needs a dotted name (r.m): a plain word is never bound.
    if (!own && t->value.find('.') == npos) return string();
    if (!isValueAlone(t)) return string();
    if (own) {
        TokenClass* cls = t->ownerClass ? t->ownerClass : t->getTokenClass();
        string name = startsWith(t->value, "this.") ? t->value.substr(5) : t->value.str();
        if (cls && t->isInSelFunction(name, cls)) return boundMethod(t, name, "/*bind value*/");
    }
    return boundTypedMethod(t, string(f));
}

// A qualified name that reaches a definition of package P (util.Helper.x,
// util.run()) where the unnamed package declares a class P too: in the
// output the class's global name hides the package object, so the build
// fails.
void checkHiddenPackage(Token* t, const string& v, const string& head, Parse* file) {
    if (head.size() >= v.size() || t->refToken) return;
    const TokenClass* k = TokenClass::GetTokenClass(head.c_str());
    if (!k || k->fullName != head) return;
    const auto& packages = TokenPackage::GetPakageMap();
    string reached;
    for (size_t dot = v.find('.', head.size() + 1); reached.empty(); dot = v.find('.', dot + 1)) {
        const string name = v.substr(0, dot);
        const size_t last = name.rfind('.');
        const auto p = packages.find(name.substr(0, last));
        if (TokenClass::_classMap_().count(name) || ScriptFile::GlobalFunctionWidthFileMap.count(name) ||
            (p != packages.end() && p->second && p->second->packageMembers.count(name.substr(last + 1))))
            reached = name;
        if (dot == npos) break;
    }
    if (reached.empty()) return;
    const string message = diagText<Diag::ClassHidesPackageRef>(v.substr(0, v.find_last_not_of('.') + 1), head,
                                                                reached.substr(0, reached.rfind('.')), reached);
    // Reported with the errors, when the file is written.
    string unused;
    t->scriptErr(unused, t->root ? t->root : file, message.c_str(), true);
    Warning(t, message);
}

// flash.* names the library's oskel.*; x.length() is noted as an error.
void renameFlashPackage(Token* t, string& text) {
    if (!t->value.empty() && t->value[0] == '.') return;
    if (startsWith(t->value, "flash.")) t->value = "oskel" + t->value.substr(5);
    const string& v = t->value;
    if (t->parent && v.size() > 7 && v.compare(v.size() - 7, 7, ".length") == 0) {
        const Token* next = sibling(t, 1);
        if (next && next->type == TOKEN_PAREN) text += "/*if err,please use oskel.method.xmlLength()*/";
    }
}

// A namespace name, or a word that is no name (empty, or a number): written
// without resolution.
bool writeWithoutResolving(Token* t, string& text, Parse* file, int flag) {
    const string& v = t->value;
    if (t->modifierFlags & TOKEN_FLAG_NAMESPACE) {
        if (!(t->modifierFlags & TOKEN_FLAG_USE)) {
            text += "this.__namespace_";
            text += v;
        }
    } else if (v.empty() || isdigit(static_cast<unsigned char>(v[0]))) {
        text += v;
    } else {
        return false;
    }
    writeChilds(t, text, file, flag);
    return true;
}

// The resolved name f of word t (name: f without its marker) as an operand:
// updates of int and uint stores truncated, Vector and Dictionary accesses,
// or the name, bound when it is a method. True when it took further slots,
// with their count in used; false when t's children are to follow.
bool writeOperand(Token* t, string& text, Parse* file, int mode, int flag, const string& f, string_view name,
                  const PrefixOp& prefix, int extra, int& used) {
    const string& v = t->value;
    int opSlots = 0;
    const bool plain = !extra && t->childs.empty();
    const Token* op = plain ? assignmentAfter(t, opSlots) : nullptr;
    const Token* after = plain && !op ? sibling(t, 1) : nullptr;
    const Token* before = plain && !op && t->index > 0 ? sibling(t, -1) : nullptr;
    const bool updated = (after && isIncDec(after)) || (before && isIncDec(before) && isPrefixOperator(before));
    const char* cut = op || updated ? storedConversion(t, op) : nullptr;
    // T(x).m += v, v[i].m++: the receiver is read twice.
    const string* target = &f;
    string joined;
    long first = -1;
    if (cut && v[0] == '.' && !isPlainAssign(op) && !(before && isIncDec(before))) {
        joined = takeReceiver(t, text, file, mode, flag, first);
        if (joined.empty()) cut = nullptr;
        joined += f;
        target = &joined;
    }
    if (cut && op) {
        used = writeTruncatedAssignment(t, text, file, mode, flag, *target, op, opSlots, cut);
        return true;
    }
    if (cut && !prefix.op) {
        used = writeIntUpdate(t, text, *target, cut, first);
        if (used >= 0) return true;
    }
    int stored = plain ? writeVectorStore(t, text, file, mode, flag, f) : -1;
    if (stored < 0 && plain) stored = writeVectorLength(t, text, file, mode, flag, f);
    if (stored < 0 && plain) stored = writeVectorPush(t, text, file, flag, f);
    if (stored < 0 && plain) stored = writeDictionaryIndex(t, text, file, flag, f);
    if (stored >= 0) {
        used = stored;
        return true;
    }
    if (plain && testsDictionaryKey(t)) {
        text += "BREVANE.dicKey(";
        text += f;
        text += ')';
    } else {
        const string bound = boundValue(t, name);
        text += bound.empty() ? f : bound;
    }
    return false;
}

int writeWord(Token* t, string& text, Parse* file, int mode, int flag) {
    nsmember::resolveQualified(t);
    const size_t mark = text.size();

    const PrefixOp prefix = takePrefix(t);
    renameFlashPackage(t, text);
    if (writeWithoutResolving(t, text, file, flag)) return 0;

    rewriteDescendants(t, file, mode, flag);

    // The resolvers may rewrite the name; the token keeps what they leave.
    string v = t->value;
    const size_t dot = v.find('.');
    string head = dot == npos || dot == 0 ? v : v.substr(0, dot);
    if (isSystemKeyword(head)) {
        restorePrefix(text, prefix, mark);
        text += v;
        writeChilds(t, text, file, flag);
        return 0;
    }
    TokenHeadMsg msg;
    int extra = 0;
    const string f = t->jsFormatProperty(v, head, t, flag, extra, msg);
    if (v != t->value.str()) t->value = v;
    checkHiddenPackage(t, v, head, file);

    // Most names hold no dot: one scan then settles ".@" and ".*" alike.
    const size_t firstDot = f.find('.');
    const size_t k = firstDot == npos ? npos : f.find(".@", firstDot);
    if (k != npos) return writeAttribute(t, text, file, mode, flag, f, k, prefix, mark, extra);
    if (prefix.op && writeSuperUpdate(text, f, prefix.op->value)) {
        writeChilds(t, text, file, flag);
        return extra;
    }
    restorePrefix(text, prefix, mark);

    // A leading marker comment is not part of the name.
    const size_t c = f.find("*/");
    const string_view name = c != npos && c > 0 ? string_view(f).substr(c + 2) : string_view(f);
    const size_t m = firstDot == npos ? npos : name.find(".*");
    int used = -1;
    if (m != npos && (m > 0 || followsGroup(t))) {
        text += name.substr(0, m);
        text += ".children()";
        text += name.substr(m + 2);
    } else if (__ISTOTS && !extra && (name.empty() || isClassCast(t, name.data()) || name == tsCastType(t)) &&
               (used = writeTsClassCast(t, text, file, mode, flag)) >= 0) {
        return used;
    } else if (isClassCast(t, name.data())) {
        if (__SHOWDEBUG__) {
            text += "/* as:";
            text += name;
            text += "* /";
        }
    } else if (writeOperand(t, text, file, mode, flag, f, name, prefix, extra, used)) {
        return used;
    }
    writeChilds(t, text, file, flag);
    return extra;
}

bool isMetadataName(const Token* t) {
    if (t->type != TOKEN_WORD && t->type != TOKEN_SYSTEM) return false;
    const string& s = t->value;
    if (s.empty() || isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char ch : s) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (!isalnum(u) && ch != '_' && ch != '$' && u < 0x80) return false;
    }
    return true;
}

// [Name] or [Name(...)].
bool hasMetadataShape(const Token* g) {
    if (!g || g->type != TOKEN_BRACKET) return false;
    const Token* name = nullptr;
    const Token* args = nullptr;
    for (const Token* c : g->childs) {
        if (!c) continue;
        if (!name) {
            name = c;
        } else if (!args && c->type == TOKEN_PAREN) {
            args = c;
        } else {
            return false;
        }
    }
    return name && isMetadataName(name);
}

bool isDeclarationBody(const Token* p, const Token* root) {
    if (p->type == TOKEN_CLASS || p->type == TOKEN_INTERFACE || p->type == TOKEN_PACKAGE) return true;
    if (p->type == TOKEN_BLOCK && p->parent &&
        (p->parent->type == TOKEN_CLASS || p->parent->type == TOKEN_INTERFACE))
        return true;
    return p == root;
}

// Metadata before a class, a member or a file-level declaration: a [Name]
// or [Name(...)] group in a declaration body that stands where a statement
// begins and does not go on as an expression ([a].concat(b), [a][0]).
bool isMetadata(const Token* g) {
    const Token* p = g->parent;
    if (!p || !isDeclarationBody(p, g->root) || !hasMetadataShape(g)) return false;
    const TokenVector_t& v = p->childs;
    const long n = static_cast<long>(v.size());
    if (g->index < 0 || g->index >= n || v[g->index] != g)
        return p->type == TOKEN_CLASS || p->type == TOKEN_PACKAGE;

    for (long j = g->index - 1; j >= 0; --j) {
        const Token* t = v[j];
        if (!t || hasMetadataShape(t) || isEmbedGroup(t)) continue;
        bool start;
        switch (t->type) {
            case TOKEN_SEMICOLON:
            case TOKEN_BLOCK:
            case TOKEN_VAR:
            case TOKEN_CONST:
            case TOKEN_FUNCTION:
            case TOKEN_CLASS:
            case TOKEN_INTERFACE:
            case TOKEN_IMPORT:
            case TOKEN_PACKAGE:
            case TOKEN_INCLUDE:
                start = true;
                break;
            default:
                start = false;
        }
        if (!start) return false;
        break;
    }

    for (long j = g->index + 1; j < n; ++j) {
        const Token* t = v[j];
        if (!t || hasMetadataShape(t) || isEmbedGroup(t)) continue;
        switch (t->type) {
            case TOKEN_OPERATOR:
            case TOKEN_ASSIGN:
            case TOKEN_QUESTION:
            case TOKEN_COLON:
            case TOKEN_COMMA:
            case TOKEN_AS:
            case TOKEN_IS:
            case TOKEN_IN:
            case TOKEN_PAREN:
            case TOKEN_BRACKET:
                return false;
            case TOKEN_SEMICOLON:
                return isInsertedSemicolon(t);
            case TOKEN_WORD:
                return t->value.empty() || t->value[0] != '.';
            default:
                return true;
        }
    }
    return true;
}

}  // namespace tokenjs

using namespace tokenjs;

std::string takeBackReceiver(Token* callee, std::string& text, size_t tail, Parse* file, int mode, int flag) {
    Token* p = callee->parent;
    const long at = callee->index;
    if (!p || at < 0 || at >= static_cast<long>(p->childs.size()) || p->childs[at] != callee) return string();
    const long from = !callee->value.empty() && callee->value[0] == '.' ? receiverStart(p->childs, at) : at;
    string r = rewrite(p, from, at + 1, file, mode, flag);
    if (r.empty() || r[0] == '.' || text.size() < r.size() + tail ||
        text.compare(text.size() - tail - r.size(), r.size(), r) != 0)
        return string();
    text.resize(text.size() - tail - r.size());
    return r;
}

int Token::toJsScript(std::string& text, Parse* file, int mode, int flag) {
    addTypeDeclarationClassUse();
    if (!enabled) return 0;
    if (!errorText.empty()) scriptErr(text, file, errorText.c_str(), true);

    switch (type) {
        case TOKEN_WORD:
            return writeWord(this, text, file, mode, flag);
        case TOKEN_OPERATOR:
            // ++x.@n and ++super.x: the word writes the whole update.
            if (isIncDec(this) && isPrefixOperator(this)) {
                Token* word = attributeAfter(this);
                if (!word) word = superWordAfter(this);
                if (word) {
                    emitStateOf(word).pendingPrefixes.push_back({this, word, &text, text.size()});
                    return 0;
                }
            }
            text += value;
            break;
        case TOKEN_RETURN:
            return writeReturn(this, text, file, mode, flag);
        case TOKEN_WHILE:
        case TOKEN_COMMA:
        case TOKEN_SEMICOLON:
        case TOKEN_COLON:
        case TOKEN_RESERVED_40:
        case TOKEN_DECLARED_NAME:
        case TOKEN_NUMBER:
            // x.children()[0].*, which the tokenizer takes for a number.
            if (value.size() >= 2 && value[0] == '.' && value[1] == '*' && followsGroup(this)) {
                text += ".children()";
                text.append(value, 2, std::string::npos);
                break;
            }
            text += value;
            break;
        case TOKEN_RAW:
        case TOKEN_OBJECT_KEY:
            text += value;
            break;
        case TOKEN_ASSIGN:
        case TOKEN_QUESTION:
            if (safeFlag && value == "=")
                text += "=/*[SAFE]*/";
            else
                text += value;
            break;
        case TOKEN_CONTROL:
        case TOKEN_SYSTEM: {
            // Class(x) is a cast and becomes (x); new Class(...) stays.
            bool cast = false;
            if (value == "Class" && parent && index >= -1) {
                const Token* next = sibling(this, 1);
                const Token* prev = index > 0 ? sibling(this, -1) : nullptr;
                cast = next && next->type == TOKEN_PAREN && !(prev && prev->type == TOKEN_NEW);
            }
            if (cast)
                text += _DEBUF_("/*class*/");
            else
                text += value;
            if (value == "delete") text += ' ';
            break;
        }
        case TOKEN_BLOCK:
            text += '{';
            _childsToJs_(text, file, childs, EMIT_PLAIN, nullptr, flag, 0);
            text += closingText;
            text += '}';
            return 0;
        case TOKEN_PAREN:
            text += '(';
            _childsToJs_(text, file, childs, EMIT_PLAIN, nullptr, flag, 0);
            text += ')';
            return 0;
        case TOKEN_BRACKET:
            if (isMetadata(this)) return 0;
            text += '[';
            _childsToJs_(text, file, childs, EMIT_PLAIN, nullptr, flag, 0);
            text += ']';
            return 0;
        default:
            break;
    }
    _childsToJs_(text, file, childs, EMIT_PLAIN, nullptr, flag, 0);
    return 0;
}
