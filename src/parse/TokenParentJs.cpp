// Translation of ( ) groups: parameter lists, super calls, E4X attribute
// filters and call arguments, with own methods bound under auto-binding.
#include <string>
#include <string_view>

#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenJs.h"
#include "TokenPackage.h"
#include "TokenParent.h"
#include "diagnostics.h"
#include "tokenutil.h"
#include "xstringmethod.h"

namespace {

using std::string;

// The sibling before t in its parent; null when t is the first child or does
// not stand in its slot (groups made by other passes).
Token* calleeOf(const Token* t) { return tokenutil::sibling(t, -1); }

using xstringmthod::startsWith;

bool isComma(const Token* t) { return t && t->type == TOKEN_COMMA; }

// Ends the value of a comparison: && || ? , = and the comparisons.
bool endsComparedValue(const Token* t) {
    if (t->type == TOKEN_QUESTION || t->type == TOKEN_COMMA || t->type == TOKEN_ASSIGN) return true;
    if (t->type != TOKEN_OPERATOR) return false;
    static const char* const ops[] = {"&&", "||", "==", "!=", "===", "!==", "<", ">", "<=", ">="};
    for (const char* op : ops)
        if (t->value == op) return true;
    return false;
}

bool isFilterPredicate(const TokenVector_t& v) {
    if (v.size() != 1 || !v[0] || v[0]->type != TOKEN_FUNCTION) return false;
    const auto* f = dynamic_cast<const TokenFunction*>(v[0]);
    return f && f->xmlFilter;
}

// Writes c into out; returns the slots c consumed.
int writeChild(Token* c, string& out, Parse* file, int flag) {
    c->addTypeDeclarationClassUse();
    if (!c->enabled) return 0;
    const int used = c->toJsScript(out, file, EMIT_PLAIN, flag);
    return used > 0 ? used : 0;
}

// The instance as code at t can reach it: inside a nested function of a
// method it is _$this, which the method then declares.
const char* receiverAt(Token* t) {
    if (!t->isInlineFunction()) return "this";
    TokenFunction* m = t->getClassTokenFunction();
    if (!m) return "this";
    m->addThisUse();
    return "_$this";
}

// "__bind(receiver,method)", after a debug marker.
string bindCall(const char* marker, const string& receiver, const string& method) {
    string out = _DEBUF_(marker);
    out += "__bind(";
    out += receiver;
    out += ',';
    out += method;
    out += ')';
    return out;
}

}  // namespace

std::string boundMethod(Token* at, const std::string& name, const char* marker) {
    TokenClass* cls = at->ownerClass ? at->ownerClass : at->getTokenClass();
    // A private member may be written under an adjusted name.
    string member = name;
    if (cls) {
        auto it = cls->instanceMembers.find(name);
        if (it != cls->instanceMembers.end() && it->second) member = it->second->getSelfValue();
    }
    const string self = receiverAt(at);
    return bindCall(marker, self, self + "." + member);
}

// The class or interface that a type annotation names in t's file.
TokenClass* annotatedClass(const Token* t, const string& type) {
    TokenPackage* p = t->root ? t->root->package : nullptr;
    if (type.empty() || !p) return nullptr;
    auto imp = p->importMap.find(type);
    if (imp != p->importMap.end()) return TokenClass::GetTokenClass(imp->second.c_str());
    auto internal = p->internalClasses.find(type);
    if (internal != p->internalClasses.end()) return internal->second;
    if (!p->packageName.empty())
        if (TokenClass* k = TokenClass::GetTokenClass((p->packageName + "." + type).c_str())) return k;
    return TokenClass::GetTokenClass(type.c_str());
}

std::string boundTypedMethod(Token* word, const std::string& written) {
    const string& v = word->value;
    // r.m or this.r.m, r a single name.
    const size_t from = v.compare(0, 5, "this.") == 0 ? 5 : 0;
    const size_t dot = v.find('.', from);
    if (dot == string::npos || dot == from || v.find('.', dot + 1) != string::npos ||
        v.compare(from, dot - from, "this") == 0)
        return string();
    const size_t cut = written.rfind('.');
    if (cut == string::npos || written.find_first_of("([") != string::npos) return string();
    TokenClass* type = annotatedClass(word, word->refType);
    string name = v.substr(dot + 1);
    if (!type || !word->isInSelFunction(name, type)) return string();
    return bindCall("/*bind typed*/", written.substr(0, cut), written);
}

bool isFilterReceiver(const Token* t) {
    if (!t || t->value.empty() || t->value.back() != '.') return false;
    // After a group the tokenizer may take .name. for a number.
    return t->type == TOKEN_WORD || (t->type == TOKEN_NUMBER && t->value[0] == '.');
}

bool isAttributeFilter(const TokenVector_t& v) {
    if (v.size() < 3 || !v[0] || !v[1] || !v[2]) return false;
    const string& a = v[0]->value;
    if (a.size() < 2 || a[0] != '@') return false;
    if (v[1]->type != TOKEN_OPERATOR || (v[1]->value != "==" && v[1]->value != "!=")) return false;
    for (size_t i = 3; i < v.size(); ++i)
        if (v[i] && endsComparedValue(v[i])) return false;
    return true;
}

namespace {

// list.(predicate): the runtime calls the predicate on each element.
void writeFilterPredicate(TokenParent& group, Token* callee, string& text, Parse* file, int childFlag, int flag) {
    string predicate;
    writeChild(group.childs[0], predicate, file, childFlag);
    const string r = callee ? takeBackReceiver(callee, text, group.leadingText.size(), file, 0, flag) : string();
    if (r.empty() || r.back() != '.') {
        group.scriptErr(text, file, diagText<Diag::FilterListUnknown>(), true);
        return;
    }
    text += "Quor.__xfilter(";
    text.append(r, 0, r.size() - 1);
    text += ',';
    text += predicate;
    text += ')';
}

// A parameter list: defaults are dropped in JavaScript (the prologue sets
// them), and so is the rest parameter, which the body builds from arguments
// and the function's length does not count.
void writeParameterList(const TokenFunction* fn, TokenVector_t& v, string& g, Parse* file, int childFlag) {
    size_t restAt = v.size();
    if (!__ISTOTS && !fn->restParam.empty())
        for (size_t k = v.size(); k-- > 0;)
            if (v[k]) {
                restAt = k;
                break;
            }
    // An interface's signature has no initialisers: such a parameter is
    // optional (name?:type).
    const bool signature = __ISTOTS && fn->ownerClass && fn->ownerClass->type == TOKEN_INTERFACE;
    size_t nameAt = g.size();
    for (size_t i = 0; i < v.size(); ++i) {
        Token* c = v[i];
        if (!c) continue;
        if (i == restAt) {
            while (g.size() > 1 && (g.back() == ' ' || g.back() == '\t' || g.back() == '\n' || g.back() == '\r'))
                g.pop_back();
            if (!g.empty() && g.back() == ',') g.pop_back();
            break;
        }
        if (c->type == TOKEN_ASSIGN && c->value == "=") {
            Token* value = i + 1 < v.size() ? v[i + 1] : nullptr;
            if (signature) {
                const size_t colon = g.find(':', nameAt);
                g.insert(colon == string::npos ? g.size() : colon, 1, '?');
                while (i + 1 < v.size() && !(v[i + 1] && v[i + 1]->type == TOKEN_COMMA)) ++i;
                continue;
            }
            if (__ISTOTS) {
                g += '=';
                if (value) i += writeChild(value, g, file, childFlag);
            }
            ++i;
            continue;
        }
        if (c->type == TOKEN_COMMA) nameAt = g.size();
        i += writeChild(c, g, file, childFlag);
    }
}

// xml.item.(@id == "3"): a call of the XML method.
void writeAttributeFilter(TokenVector_t& v, string& text, Parse* file, int childFlag, int flag) {
    text += "getChildByAttribute('";
    text.append(v[0]->value, 1, string::npos);
    text += "',";
    Token* third = v[2];
    string piece;
    size_t i = 2 + writeChild(third, piece, file, childFlag);
    if (third->type == TOKEN_NUMBER || third->type == TOKEN_RAW || startsWith(piece, "/*no*/this.")) {
        const string& own = third->value;
        if (!own.empty() && (own[0] == '"' || own[0] == '\'')) {
            text += own;
        } else {
            text += '\'';
            text += own;
            text += '\'';
        }
    } else {
        text += piece;
    }
    for (++i; i < v.size(); ++i) {
        Token* c = v[i];
        if (!c) continue;
        text += c->leadingText;
        i += writeChild(c, text, file, childFlag);
    }
    if (flag != EMIT_FLAG_NO_BRACKETS) text += v[1]->value == "==" ? ")" : ",false)";
}

// An argument c passed alone with auto-binding on, written in g from mark
// (its leading text from lead): a method keeps its instance, and a local
// function is written by its name.
void bindArgument(TokenParent& group, Token* c, string& g, size_t lead, size_t mark, bool bindCallee,
                  TokenClass* cls) {
    if (bindCallee && cls && g.find("this.", mark) != string::npos) {
        string name = startsWith(c->value, "this.") ? c->value.substr(5) : c->value.str();
        if (group.isInSelFunction(name, cls)) {
            // An own method passed alone keeps its instance.
            const char* marker = "/*bind in class2*/";
            if (!group.isInlineFunction() && cls->instanceMembers.count(name)) marker = "/*bind in class21*/";
            g.resize(lead);
            g += boundMethod(&group, name, marker);
            return;
        }
    }
    if (bindCallee && c->type == TOKEN_WORD) {
        // A method of another object, by the declared type of its
        // receiver.
        const string bound = boundTypedMethod(c, g.substr(mark));
        if (!bound.empty()) {
            g.resize(lead);
            g += bound;
            return;
        }
    }
    Token* local = group.getTokenInVarMap(c->value.c_str());
    if (local && local->renamedLocal && c->readsBeforeLocal) local = nullptr;
    if (local && local->isLocalDeclaration && local->isFunctionType) {
        g.resize(lead);
        g += _DEBUF_(group.isInlineFunction() ? "/*inline function*/" : "/*no bind var*/");
        g += local->renamedLocal ? group.getTokenFunction()->localName(c->value) : c->value.str();
    }
}

// Call arguments, or the contents of any other group, written in g; an
// error goes to text.
void writeArguments(TokenParent& group, Token* callee, TokenClass* cls, string& text, string& g, Parse* file,
                    int childFlag) {
    TokenVector_t& v = group.childs;
    // A group after a point that is no filter (x.()) cannot be loaded.
    if (isFilterReceiver(callee)) group.scriptErr(text, file, diagText<Diag::FilterWithoutPredicate>(), true);
    const bool autoBind = translateSettings().autoBind;
    const bool bindCallee = autoBind && callee && callee->type == TOKEN_WORD && callee->value != "bind";
    const Token* before = nullptr;
    for (size_t i = 0; i < v.size(); ++i) {
        Token* c = v[i];
        if (!c) continue;
        // Only an argument of its own: not the operand of typeof, !, +...
        const bool first = !before || isComma(before);
        const size_t lead = g.size();
        g += c->leadingText;
        const size_t mark = g.size();
        i += writeChild(c, g, file, childFlag);
        before = i < v.size() && v[i] ? v[i] : c;
        if (!autoBind || !first) continue;
        Token* follower = i + 1 < v.size() ? v[i + 1] : nullptr;
        if (follower && !isComma(follower)) continue;
        bindArgument(group, c, g, lead, mark, bindCallee, cls);
    }
}

}  // namespace

int TokenParent::toJsScript(std::string& text, Parse* file, int, int flag) {
    addTypeDeclarationClassUse();
    if (!enabled) return 0;
    if (!file) file = root;
    if (!errorText.empty()) scriptErr(text, file, errorText.c_str(), true);

    Token* callee = calleeOf(this);
    TokenClass* cls = ownerClass ? ownerClass : getTokenClass();
    bool superCall = false;
    if (callee && callee->superCallMark) {
        // Without a super class super() disappears with its arguments.
        if (callee->type == TOKEN_SUPER && (!cls || cls->superName.empty())) return 0;
        superCall = !__ISTOTS || callee->superCallMark == 2;
        if (superCall) text += ".call";
    }
    const bool brackets = flag != EMIT_FLAG_NO_BRACKETS && type == TOKEN_PAREN;
    // Nested groups keep their brackets.
    const int childFlag = flag == EMIT_FLAG_NO_BRACKETS ? 0 : flag;

    string g;
    if (brackets) g += '(';
    if (superCall) {
        g += receiverAt(this);
        g += ',';
    }

    TokenVector_t& v = childs;
    if (isFilterPredicate(v)) {
        writeFilterPredicate(*this, callee, text, file, childFlag, flag);
        return 0;
    }
    if (parent && parent->type == TOKEN_FUNCTION) {
        writeParameterList(static_cast<const TokenFunction*>(parent), v, g, file, childFlag);
    } else if (isAttributeFilter(v)) {
        writeAttributeFilter(v, text, file, childFlag, flag);
        return 0;
    } else {
        writeArguments(*this, callee, cls, text, g, file, childFlag);
    }

    if (superCall && !g.empty() && g.back() == ',') g.pop_back();
    if (g == "(" && callee && callee->type == TOKEN_SUPER) return 0;
    if (brackets) g += ')';
    text += g;
    return 0;
}
