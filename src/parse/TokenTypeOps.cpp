// The type operators: casts with as and type tests with is.
#include <cstring>
#include <string>

#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "TokenParent.h"
#include "TokenTypeOps.h"
#include "diagnostics.h"
#include "tokenutil.h"
#include "tsnames.h"

namespace {

using std::string;

using tokenutil::inSlot;

void setOwner(Token* t, Parse* file) {
    if (file && file->package) t->ownerClass = file->package->currentClass;
}

// " as " and the TypeScript name of type's translation; nothing when empty.
void appendTsCast(string& text, Token* type, Parse* file, int mode, int flag, bool unquote) {
    string t;
    type->toJsScript(t, file, mode, flag);
    string ts = typeToTsType(t);
    if (unquote && !ts.empty() && ts[0] == '\'') ts = ts.size() >= 2 ? ts.substr(1, ts.size() - 2) : string();
    if (ts.empty()) return;
    // AS3 checks the cast when it runs: any operand is allowed.
    text += " as any as ";
    text += ts;
    text += ' ';
}

// Operators that bind more tightly than is: they belong to its operands.
bool bindsTighter(const string& op) {
    static const char* const ops[] = {"+", "-", "*", "/", "%", "<<", ">>", ">>>", "!", "~", "++", "--"};
    for (const char* o : ops)
        if (op == o) return true;
    return false;
}

// A token that ends an operand of is: what stands beyond it is not part of
// the operand.
bool endsOperand(const Token* t) {
    switch (t->type) {
        case TOKEN_OPERATOR:
            return !bindsTighter(t->value);
        case TOKEN_RETURN:
        case TOKEN_COMMA:
        case TOKEN_SEMICOLON:
        case TOKEN_ASSIGN:
        case TOKEN_QUESTION:
        case TOKEN_COLON:
        case TOKEN_OBJECT_KEY:
        case TOKEN_CASE:
        case TOKEN_DEFAULT:
        case TOKEN_CONTROL:
        case TOKEN_VAR:
        case TOKEN_CONST:
        case TOKEN_IN:
        case TOKEN_IS:
            return true;
        default:
            return false;
    }
}

// A right operand ends before a token on a new line that starts a new
// statement (a missing ";").
bool startsNewLine(const Token* t) {
    if (t->leadingText.find('\n') == string::npos) return false;
    if (t->type == TOKEN_PAREN || t->type == TOKEN_BRACKET) return false;
    return !(t->type == TOKEN_WORD && !t->value.empty() && t->value[0] == '.');
}

bool isValueType(const string& t) {
    return t == "String" || t == "Number" || t == "int" || t == "uint" || t == "Boolean";
}

// A type test that has taken its operands is a value: 'a is B is Boolean'
// tests (a is B).
bool endsLeftOperand(const Token* t) {
    if (t->type == TOKEN_IS && static_cast<const TokenIs*>(t)->left) return false;
    return endsOperand(t);
}

// Moves the operand before op, back to the nearest token that ends it or to
// the start of its line when that begins a statement (a missing ";"), into
// a new group standing in the slot before op; op takes the operand's leading
// text. A single token is written without brackets.
TokenParent* takeLeftOperand(Token* op) {
    TokenVector_t& v = op->parent->childs;
    const int i = static_cast<int>(op->index);
    int s = i;
    while (s > 0 && !(v[s - 1] && endsLeftOperand(v[s - 1])) && !(s < i && v[s] && startsNewLine(v[s]))) --s;
    TokenParent* left = new TokenParent(TOKEN_PAREN, "", op->position, op->line, op->parent);
    left->index = i - 1;
    left->root = op->root;
    left->ownerClass = op->ownerClass;
    int moved = 0;
    for (int k = s; k < i; ++k) {
        if (!v[k]) continue;
        if (!moved) {
            op->leadingText = std::move(v[k]->leadingText);
            v[k]->leadingText.clear();
        }
        left->push(v[k]);
        v[k] = nullptr;
        ++moved;
    }
    if (moved < 2) left->type = TOKEN_WORD;  // written without brackets
    return left;
}

// The translation of a type token as a name: a class is written as the class,
// not as a cast or a call.
string typeName(Token* type, Parse* file, int mode) {
    string t;
    type->value += '.';
    type->toJsScript(t, file, mode, EMIT_FLAG_NO_BRACKETS);
    if (!type->value.empty() && type->value.back() == '.') type->value.edit().pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
    const size_t slash = t.rfind('/');
    if (slash != string::npos && slash > 0) t.erase(0, slash + 1);
    return t;
}

// What the runtime's type test takes for the type named t: the full name in
// quotes for an interface, the class itself for a class; empty for a type
// the compiler does not know. A known short name in t becomes the full one.
string typeTestArgument(string& t) {
    TokenClass* cls = nullptr;
    auto& names = TokenClass::_classAndMiniNameMap_();
    auto it = names.find(t);
    if (it != names.end()) {
        t = it->second;
        cls = TokenClass::GetTokenClass(t.c_str());
    }
    auto& interfaces = TokenClass::_interfacesMap_();
    if (interfaces.find(t) != interfaces.end() || (cls && cls->type == TOKEN_INTERFACE)) return "'" + t + "'";
    return cls ? t : string();
}

// Standalone JavaScript builds check casts to the project's classes and
// interfaces: x as T is null unless x is a T.
bool checksCasts() { return !translateSettings().useOskel && !__ISTOTS; }

// Takes the cast's type token out of slot k (when there is one) and
// pretreats it; the cast writes it itself.
Token* takeCastType(TokenVector_t& v, long k, Parse* file) {
    Token* t = k < static_cast<long>(v.size()) ? v[k] : nullptr;
    if (!t) return nullptr;
    v[k] = nullptr;
    t->pretreatment(file);
    return t;
}

}  // namespace

int TokenAs::pretreatment(Parse* file) {
    setOwner(this, file);
    if (!inSlot(this) || expression || castType || afterParen) return 0;
    TokenVector_t& v = parent->childs;
    const long i = index;
    const long n = static_cast<long>(v.size());
    Token* p = i > 0 ? v[i - 1] : nullptr;
    if (p && p->type == TOKEN_AS) {
        if (i + 1 < n) v[i + 1] = nullptr;
        v[i] = nullptr;
        return 0;
    }
    // A cast to a value type is tested in every JavaScript build.
    const Token* castTo = i + 1 < n ? v[i + 1] : nullptr;
    const bool valueCast = !__ISTOTS && castTo && isValueType(castTo->value);
    if (p && (checksCasts() || valueCast)) {
        // The whole operand, so that the cast can wrap it.
        expression = takeLeftOperand(this);
        castType = takeCastType(v, i + 1, file);
        return 0;
    }
    if (p && p->type == TOKEN_PAREN) {
        // The group stays and is written by the parent.
        afterParen = 1;
        leadingText.clear();
        if (__ISTOTS) castType = takeCastType(v, i + 1, file);
        return 0;
    }
    expression = p;
    if (p) {
        // The cast is written where its operand stood.
        leadingText = std::move(p->leadingText);
        p->leadingText.clear();
        v[i - 1] = nullptr;
    }
    castType = takeCastType(v, i + 1, file);
    return 0;
}

int TokenAs::toJsScript(std::string& text, Parse* file, int mode, int flag) {
    if (!enabled) return 0;
    if (!file) file = root;
    if (afterParen) {
        if (__ISTOTS && castType) appendTsCast(text, castType, file, mode, flag, false);
        return 1;
    }
    if (!expression) return 0;
    if (__ISDEBUG__ && expression->type == TOKEN_WORD && castType) {
        string t;
        castType->toJsScript(t, file, mode, flag);
        // An interface is no value: the runtime tests it by its full name.
        string name = typeName(castType, file, mode);
        const string known = typeTestArgument(name);
        if (!known.empty() && known[0] == '\'') t = known;
        // The host has no Class object to check against.
        if (!t.empty() && t != "Class") {
            text += "__DEBUGAS__(";
            expression->toJsScript(text, file, mode, flag);
            text += ',';
            text += t;
            text += ')';
            return 1;
        }
    }
    expression->addTypeDeclarationClassUse();
    // A cast to a value type gives null for a value of another type: the
    // runtime tests it.
    const bool valueType = !__ISTOTS && castType && isValueType(castType->value);
    if (!valueType && checksCasts() && castType && castType->type == TOKEN_WORD) {
        string name = typeName(castType, file, mode);
        string testArg = typeTestArgument(name);
        // A class of this file after its main class, by its local name.
        if (testArg.empty() && file && file->package) {
            auto it = file->package->internalClasses.find(castType->value);
            if (it != file->package->internalClasses.end() && it->second && !it->second->isInterface)
                testArg = castType->value;
        }
        if (!testArg.empty()) {
            text += "Quor.__as(";
            expression->toJsScript(text, file, EMIT_PLAIN, flag);
            text += ',';
            text += testArg;
            text += ')';
            return 1;
        }
    }
    if (valueType) text += "Quor.__as(";
    expression->toJsScript(text, file, mode, flag);
    if (valueType) {
        text += ',';
        text += castType->value;
        text += ')';
    }
    // tsc needs the type in every build.
    if (__ISTOTS && castType) appendTsCast(text, castType, file, mode, flag, true);
    return 1;
}

int TokenIs::pretreatment(Parse* file) {
    setOwner(this, file);
    if (!inSlot(this) || left) return 0;
    TokenVector_t& v = parent->childs;
    const int i = index;

    // The left operand: arithmetic binds more tightly than is (a + b is int
    // tests the sum). The test is written where its left operand stood.
    left = takeLeftOperand(this);

    // The right operand: up to the next token that ends it, and not past
    // the end of a line that ends the statement.
    int e = i + 1;
    while (e < static_cast<int>(v.size())) {
        Token* t = v[e];
        if (t && (endsOperand(t) || (e > i + 1 && startsNewLine(t)))) break;
        ++e;
    }
    const int n = static_cast<int>(v.size());
    if (e - (i + 1) < 2) {
        if (i + 1 < n && v[i + 1]) {
            right = v[i + 1];
            v[i + 1] = nullptr;
            right->pretreatment(file);
        }
        return 0;
    }
    TokenParent* g = new TokenParent(TOKEN_PAREN, "", position, line, parent);
    g->index = i + 1;
    g->root = root;
    for (int k = i + 1; k < e && k < n; ++k) {
        if (!v[k]) continue;
        if (g->childs.empty()) v[k]->leadingText.clear();
        g->push(v[k]);
        v[k] = nullptr;
    }
    // The moved tokens have not been pretreated yet.
    g->pretreatment(file);
    right = g;
    return 0;
}

bool TokenIs::toJs(std::string& text, std::string& l, const std::string& y) {
    static const char* const __instanceof =
        "\nArray\nDate\nDictionary\nArrayBuffer\nDataView\nFloat32Array\nFloat64Array\nUint8Array\nUint16Array\n"
        "Uint32Array\nInt8Array\nInt16Array\nInt32Array\n";
    auto typeofIs = [&](const char* kind) {
        text += "(typeof ";
        text += l;
        text += "=='";
        text += kind;
        text += "')";
    };
    auto instanceOf = [&](const string& cls) {
        text += '(';
        text += l;
        text += " instanceof ";
        text += cls;
        text += ')';
    };
    if (y == "String") {
        typeofIs("string");
    } else if (y == "int") {
        // Integers outside the int range, and infinities, are no int.
        text += "((typeof ";
        text += l;
        text += "=='number') && (";
        text += l;
        text += "|0)===";
        text += l;
        text += ')';
    } else if (y == "uint") {
        // Negative numbers are no uint.
        text += "((typeof ";
        text += l;
        text += "=='number') && (";
        text += l;
        text += ">>>0)===";
        text += l;
        text += ')';
    } else if (y == "Number") {
        typeofIs("number");
    } else if (y == "Boolean") {
        typeofIs("boolean");
    } else if (y == "Class") {
        text += "Quor.__isClass(";
        text += l;
        text += ')';
    } else if (y == "Function") {
        typeofIs("function");
    } else if (y == "Object") {
        // Every value but null and undefined is an Object.
        text += '(';
        text += l;
        text += "!=null)";
    } else if (y == "undefined") {
        typeofIs("undefined");
    } else if (y == "XML" || y == "XMLList") {
        TokenPackage* package = root ? root->package : nullptr;
        if (package && RecordClassUse)
            RecordClassUse(package, y == "XML" ? "oskel.xml.XMLElement" : "oskel.xml.XMLElementList");
        instanceOf(y);
    } else if (!y.empty() && y.find('\n') == string::npos && strstr(__instanceof, ("\n" + y + "\n").c_str())) {
        instanceOf(y);
    } else {
        return false;
    }
    return true;
}

int TokenIs::toJsScript(std::string& text, Parse* file, int mode, int flag) {
    if (!enabled) return 0;
    if (!file) file = root;
    // The run-time object of TypeScript output is Ts.
    const char* const typeofCall = __ISTOTS ? "Ts.__typeof(" : "Quor.__typeof(";
    string l;
    if (left) left->toJsScript(l, file, EMIT_PLAIN, flag);
    if (!right) {
        // Nothing to test against.
        text += typeofCall;
        text += l;
        text += ",null)";
        return 0;
    }
    if (right->type == TOKEN_PAREN) {
        text += typeofCall;
        text += l;
        text += ',';
        right->toJsScript(text, file, EMIT_PLAIN, flag);
        text += ')';
        return 0;
    }
    if (toJs(text, l, right->value)) return 0;

    // The type as the head of a member access, so that a class name is
    // written as the class and not as a cast or a call.
    string t = typeName(right, file, mode);
    if (toJs(text, l, t)) return 0;

    string known = typeTestArgument(t);
    if (known.empty() && __ISTOTS) {
        // TypeScript writes an interface by its short name, which the table
        // of mini names does not hold.
        if (const TokenClass* k = tsClassAt(right->value, right)) {
            t = k->declaredFullName.empty() ? k->fullName : k->declaredFullName;
            known = typeTestArgument(t);
        }
    }
    if (!known.empty() && known[0] == '\'') {
        text += typeofCall;
        text += l;
        text += ',';
        text += known;
        text += ')';
    } else if (!known.empty()) {
        text += '(';
        text += l;
        text += " instanceof ";
        // TypeScript declares the class under its mini name in module quor;
        // the dotted full name is no TypeScript name.
        const TokenClass* k = __ISTOTS ? TokenClass::GetTokenClass(known.c_str()) : nullptr;
        text += k ? k->miniName : known;
        text += " )";
    } else {
        text += typeofCall;
        text += l;
        text += ',';
        text += t;
        text += ')';
    }
    return 0;
}
