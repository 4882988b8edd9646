// Emission of var and const statements: ordinary statements, package-level
// variables, the two constructor field lists and the class-body statics.
#include <cstring>
#include <string>
#include <vector>

#include "Parse.h"
#include "TokenClass.h"
#include "TokenEmbed.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "TokenVar.h"
#include "diagnostics.h"
#include "intcoerce.h"
#include "ScriptFile.h"
#include "tokenizer.h"
#include "tokenutil.h"
#include "tsnames.h"
#include "xstringmethod.h"

namespace {

constexpr size_t npos = std::string::npos;

using tokenutil::isPlainAssign;

bool endsDeclarator(const Token* t) { return !t || t->type == TOKEN_COMMA || t->type == TOKEN_SEMICOLON; }

// The slot of the first token after slot i, or npos.
size_t nextSlot(const TokenVector_t& v, size_t i) {
    for (size_t k = i + 1; k < v.size(); ++k)
        if (v[k]) return k;
    return npos;
}

Token* nextChild(const TokenVector_t& v, size_t i) {
    const size_t k = nextSlot(v, i);
    return k == npos ? nullptr : v[k];
}

// Whether the statement declares the variable of a for-in header.
bool isForInVariable(const Token* v) {
    const Token* p = v->parent;
    if (!p || p->type != TOKEN_PAREN || v->index < 0) return false;
    const Token* after = nextChild(p->childs, static_cast<size_t>(v->index));
    return after && after->type == TOKEN_IN;
}

const std::string& typeOf(const Token* name) {
    static const std::string none;
    return name->typeToken ? name->typeToken->value.str() : none;
}

bool isNumberText(const std::string& v) {
    const unsigned char c = v.empty() ? 0 : static_cast<unsigned char>(v[0]);
    return (isdigit(c) || (c == '.' && v.size() > 1)) && xstringmthod::IsAllDigit(v.c_str()) != 0;
}

// Whether slots [from, to) of v hold only literals: numbers (with a leading
// minus too), strings, true, false, null, and array or object literals of
// such values; an object literal's keys and colons when inObject.
bool literalsOnly(const TokenVector_t& v, size_t from, size_t to, bool inObject) {
    for (size_t i = from; i < to; ++i) {
        const Token* c = v[i];
        if (!c) continue;
        const std::string& s = c->value;
        switch (c->type) {
            case TOKEN_NUMBER:
                break;
            case TOKEN_RAW:
            case TOKEN_WORD:
                if (s != "true" && s != "false" && s != "null" && !isNumberText(s) &&
                    (s.empty() || (s[0] != '"' && s[0] != '\'')))
                    return false;
                break;
            case TOKEN_OPERATOR: {
                const Token* n = nextChild(v, i);
                if (s != "-" || !n || (n->type != TOKEN_NUMBER && !isNumberText(n->value))) return false;
                break;
            }
            case TOKEN_COMMA:
                break;
            case TOKEN_COLON:
            case TOKEN_OBJECT_KEY:
                if (!inObject) return false;
                break;
            case TOKEN_BRACKET:
            case TOKEN_BLOCK:
                if (!literalsOnly(c->childs, 0, c->childs.size(), c->type == TOKEN_BLOCK)) return false;
                break;
            default:
                return false;
        }
    }
    return true;
}

// Whether the value of the declarator after slot eq (its "=") is made of
// literals alone: it then needs no other field and goes first.
bool isLiteralValue(const TokenVector_t& v, size_t eq) {
    const size_t from = nextSlot(v, eq);
    if (from == npos) return false;
    size_t end = from;
    while (end < v.size() && !(v[end] && (v[end]->type == TOKEN_COMMA || v[end]->type == TOKEN_SEMICOLON))) ++end;
    return end > from && literalsOnly(v, from, end, false);
}

bool isUntyped(const std::string& type) { return type.empty() || type == "*" || type == "?"; }

// The default that a typed primitive gets: "=0", "=false", "=NaN" or "".
const char* primitiveDefault(const std::string& type) {
    if (type == "int" || type == "uint") return "=0";
    if (type == "Boolean") return "=false";
    if (type == "Number") return "=NaN";
    return "";
}

// The default of a variable declared without a value: the primitive's, null
// for every other type, none ("") for an untyped one (undefined).
const char* declaredDefault(const std::string& type) {
    const char* d = primitiveDefault(type);
    return *d || isUntyped(type) ? d : "=null";
}

bool isBuiltinType(const std::string& type) {
    std::string key;
    key.reserve(type.size() + 2);
    key += '|';
    key += type;
    key += '|';
    return strstr(__sytemtype__, key.c_str()) != nullptr;
}

// The class expression of an embedded asset for the member name; empty for a
// source that is neither a picture nor a movie.
std::string embedScript(Token* embed, const std::string& name, Parse* parse, int mode, int flag) {
    auto* e = dynamic_cast<TokenEmbed*>(embed);
    if (!e) return std::string();
    std::string unused;
    return e->getJsScript(name, unused, parse, mode, flag);
}

// The value of an int or uint declarator, truncated as AS3 stores it: opened
// once the declarator's "=" is written, closed before the token that ends
// the value ("," or ";", or a new statement on a new line) or at the end.
class IntValue {
public:
    void open(const Token* name, const std::string& text, size_t valueSlot) {
        cut_ = name && name->typeToken ? intcoerce::conversionFor(name->typeToken->value) : nullptr;
        mark_ = text.size();
        from_ = valueSlot;
        last_ = nullptr;
    }
    // Before the token at slot i is written.
    void next(std::string& text, const TokenVector_t& v, size_t i) {
        if (!cut_) return;
        const Token* c = v[i];
        if (c->type == TOKEN_COMMA || c->type == TOKEN_SEMICOLON || tokenutil::beginsStatement(last_, c))
            close(text, v, i);
        else
            last_ = c;
    }
    void close(std::string& text, const TokenVector_t& v, size_t end) {
        const char* conversion = cut_ ? intcoerce::conversionNeeded(v, from_, end, cut_) : nullptr;
        if (conversion) intcoerce::wrap(text, mark_, conversion);
        cut_ = nullptr;
    }

private:
    const char* cut_ = nullptr;
    size_t mark_ = 0;
    size_t from_ = 0;
    const Token* last_ = nullptr;
};

// Whether declaration t stands in a loop body of its own function: there a
// default must not reset the value that the last pass left, as AS3 sets
// each local once, when the function starts.
bool insideLoopBody(const Token* t) {
    for (const Token* p = t->parent; p; p = p->parent) {
        if (p->type == TOKEN_FUNCTION || p->type == TOKEN_CLASS) return false;
        if (p->type != TOKEN_BLOCK) continue;
        const Token* before = tokenutil::sibling(p, -1);
        if (before && before->type == TOKEN_CONTROL && before->value == "do") return true;
        const Token* head = before && before->type == TOKEN_PAREN ? tokenutil::sibling(p, -2) : nullptr;
        if (head && (head->type == TOKEN_FOR || head->type == TOKEN_WHILE)) return true;
    }
    return false;
}

// The default of a typed primitive that keeps the value the variable holds,
// written after its name: n=n|0 gives 0 only the first time.
void appendKeptDefault(std::string& text, size_t nameAt, const std::string& type) {
    const char* d = declaredDefault(type);
    if (!*d) return;
    const std::string name = text.substr(nameAt);
    text += '=';
    if (d[1] == 'n') {
        // null the first time: no stored value of such a type is undefined.
        text += name;
        text += "===void 0?null:";
        text += name;
        return;
    }
    if (type == "Boolean") text += "!!";
    if (type == "Number") text += '+';
    text += name;
    if (type == "int") text += "|0";
    if (type == "uint") text += ">>>0";
}

// A statement inside a function or block: var (let) and the declarators,
// typed primitives without a value getting their default.
void writeStatement(TokenVar* v, std::string& text, Parse* parse, int mode, int flag) {
    TokenFunction* fn = v->getTokenFunction();
    const bool noDefault = fn && fn->noDefaultValue;
    Token* parent = v->parent;
    const bool inHeader = parent && parent->type == TOKEN_PAREN;
    TokenVector_t& childs = v->childs;
    // var in TypeScript too: an AS3 local belongs to its whole function. The
    // key of a rewritten for each is the loop's own, and may be typed
    // differently by another loop.
    const Token* head = nextChild(childs, static_cast<size_t>(-1));
    text += __ISTOTS && inHeader && head && head->value.compare(0, 6, "$each_") == 0 ? "let " : "var ";
    std::vector<Token*> checks;
    IntValue value;
    const Token* name = nullptr;
    for (size_t i = 0; i < childs.size(); ++i) {
        Token* c = childs[i];
        if (!c) continue;
        value.next(text, childs, i);
        text += c->leadingText;
        if (c->type != TOKEN_COMMA) c->addTypeDeclarationClassUse();
        Token* next = nextChild(childs, i);
        const size_t nameAt = text.size();
        const int used = c->toJsScript(text, parse, mode, flag);
        if (name && isPlainAssign(c)) value.open(name, text, i + 1);
        name = c->type == TOKEN_DECLARED_NAME ? c : nullptr;
        if (name && __ISTOTS && tsReservedLocal(c->value)) text.insert(nameAt, 1, '$');
        if (name && c->typeToken) {  // not a function value's return type
            const std::string& type = typeOf(c);
            if (__ISTOTS && !inHeader) text += toTsVarType(c);
            // Loop variables of a rewritten for each or of a for-in get no
            // default.
            if (c->value.compare(0, 6, "$each_") != 0 && !noDefault && endsDeclarator(next) && !isForInVariable(v)) {
                if (!__ISTOTS && !inHeader && insideLoopBody(v))
                    appendKeptDefault(text, nameAt, type);
                else
                    text += declaredDefault(type);
            }
            if (__ISDEBUG__ && isPlainAssign(next) &&
                (type == "int" || type == "uint" || type == "Number" || type == "String" || type == "Boolean"))
                checks.push_back(c);
        }
        if (used > 0) i += static_cast<size_t>(used);
    }
    value.close(text, childs, childs.size());
    if (checks.empty() || !parent) return;
    if (parent->type != TOKEN_BLOCK && !(parent->parent && parent->parent->type == TOKEN_FUNCTION)) return;
    for (Token* c : checks) {
        text += "\nif(!__DEBUGTYPE__(";
        text += c->value;
        text += ",'";
        text += typeOf(c);
        text += "')) debugger;";
    }
}

// A package-level variable becomes a line of the file's end script that
// assigns every declarator on the package object.
void writePackageLevel(TokenVar* v, Parse* parse, int flag) {
    ScriptFile* file = parse ? parse->scriptFile : nullptr;
    TokenVector_t& childs = v->childs;
    bool any = false;
    for (const Token* c : childs) any = any || c;
    if (!file || !any) return;
    static const std::string kUnnamed;
    const std::string& pkg = parse->package ? parse->package->packageName : kUnnamed;
    std::string line;
    // The package object may not exist yet: no class of the package need
    // have been registered.
    if (!pkg.empty()) {
        line += "Quor.__package('";
        line += pkg;
        line += "');";
    }
    const bool noDefault = v->parent && v->parent->noDefaultValue;
    bool first = true;
    bool atName = true;
    IntValue value;
    const Token* name = nullptr;
    for (size_t i = 0; i < childs.size(); ++i) {
        Token* c = childs[i];
        if (!c) continue;
        value.next(line, childs, i);
        if (!first) line += c->leadingText;
        first = false;
        const bool isName = atName && c->type == TOKEN_DECLARED_NAME;
        if (c->type == TOKEN_COMMA) {
            atName = true;
        } else {
            c->addTypeDeclarationClassUse();
            if (isName) atName = false;
        }
        if (isName) {
            if (pkg.empty()) {
                line += "window.";
            } else {
                line += pkg;
                line += '.';
            }
        }
        const int used = c->enabled ? c->toJsScript(line, parse, EMIT_STATIC, flag) : 0;
        if (isName && !noDefault && endsDeclarator(nextChild(childs, i))) line += declaredDefault(typeOf(c));
        if (name && isPlainAssign(c)) value.open(name, line, i + 1);
        name = isName ? c : nullptr;
        if (used > 0) i += static_cast<size_t>(used);
    }
    value.close(line, childs, childs.size());
    // The line ends its own statement (a function value, or no ";").
    if (line.back() != ';') line += ';';
    file->endScript += '\t';
    file->endScript += line;
    file->endScript += "\r\n";
}

// TypeScript: the variable declared in the module, in the namespace of its
// package, with its type and value; the file's ".ts" file is named after it.
void writeTsPackageLevel(TokenVar* v, std::string& text, Parse* parse, int flag) {
    static const std::string kUnnamed;
    const std::string& pkg = parse && parse->package ? parse->package->packageName : kUnnamed;
    std::string ts = tsPackageOpening(pkg);
    ts += "export var ";
    const Token* first = nullptr;
    bool atName = true;
    TokenVector_t& childs = v->childs;
    for (size_t i = 0; i < childs.size(); ++i) {
        Token* c = childs[i];
        if (!c) continue;
        if (c->type == TOKEN_COMMA) {
            atName = true;
            ts += ',';
            continue;
        }
        if (atName && c->type == TOKEN_DECLARED_NAME) {
            atName = false;
            if (!first) first = c;
            ts += c->value;
            ts += toTsVarType(c);
            if (endsDeclarator(nextChild(childs, i))) ts += primitiveDefault(typeOf(c));
            continue;
        }
        ts += c->leadingText;
        const int used = c->enabled ? c->toJsScript(ts, parse, EMIT_STATIC, flag) : 0;
        if (used > 0) i += static_cast<size_t>(used);
    }
    if (!first) return;
    if (ts.back() != ';') ts += ';';
    ts += tsPackageClosing(pkg);
    text += ts;
    if (parse->scriptFile && parse->scriptFile->tsName.empty())
        parse->scriptFile->tsName = pkg.empty() ? first->value.str() : pkg + "." + first->value;
}

// A field c of v without a value, written member (bind before it): the
// default of its type, or its embedded asset.
void writeFieldDefault(TokenVar* v, Token* c, const std::string& member, const char* bind, std::string& text,
                       Parse* parse, int mode, int flag) {
    const bool ts = mode == EMIT_TS_LITERAL_FIELDS || mode == EMIT_TS_COMPUTED_FIELDS;
    const std::string& type = typeOf(c);
    const char* marker;
    const char* value;
    if (type == "int" || type == "uint" || type == "Boolean") {
        marker = " /*var1-10*/";
        value = type == "Boolean" ? "=false;" : "=0;";
    } else if (type == "Number") {
        marker = " /*var230*/";
        value = ts ? ";" : "=NaN;";
    } else if (v->embed) {
        const std::string asset = embedScript(v->embed, member, parse, mode, flag);
        if (asset.empty()) return;
        text += _DEBUF_(" /*var231*/");
        if (!ts) text += "this.";
        text += bind;
        text += member;
        text += asset;
        return;
    } else if (type.empty() || type == "?") {
        return;
    } else if (type == "*") {
        marker = " /*var233*/";
        value = ts ? ";" : "=undefined;";
    } else {
        marker = " /*var232*/";
        value = ts ? ";" : "=null;";
    }
    TokenClass* cls = v->ownerClass;
    if (!ts) text += cls && cls->noDefaultValue ? "//" : "";
    text += _DEBUF_(marker);
    if (!ts) text += "this.";
    text += bind;
    text += member;
    text += toTsVarType(c);
    text += value;
}

// The constructor field lists: EMIT_LITERAL_FIELDS (and its TypeScript
// form) the fields with a literal value or a default, EMIT_MEMBER (and
// EMIT_TS_COMPUTED_FIELDS) the fields whose value is computed.
void writeFields(TokenVar* v, std::string& text, Parse* parse, int mode, int flag) {
    const bool ts = mode == EMIT_TS_LITERAL_FIELDS || mode == EMIT_TS_COMPUTED_FIELDS;
    const bool literalList = mode == EMIT_LITERAL_FIELDS || mode == EMIT_TS_LITERAL_FIELDS;
    TokenClass* cls = v->ownerClass;
    const bool noEnumeration = cls && (v->modifierFlags & TOKEN_FLAG_NOENUMERATION);
    TokenVector_t& childs = v->childs;
    bool atName = true;
    bool writing = false;  // the current value belongs to this list
    int written = 0;
    // A value that the statement's ";" does not end (another declarator
    // follows, or a function value ended the statement) is ended here, so
    // that the text after it cannot continue it.
    IntValue intValue;
    const Token* name = nullptr;
    auto endValue = [&](size_t end) {
        if (writing) intValue.close(text, childs, end);
        if (writing && !text.empty() && text.back() != ';') text += ';';
        writing = false;
    };
    for (size_t i = 0; i < childs.size(); ++i) {
        Token* c = childs[i];
        if (!c) continue;
        if (c->type == TOKEN_COMMA) {
            endValue(i);
            atName = true;
            continue;
        }
        if (!atName) {
            if (!writing) continue;
            if (!written && (c->type == TOKEN_SEMICOLON || c->value == "\n")) continue;
            intValue.next(text, childs, i);
            text += c->leadingText;
            c->addTypeDeclarationClassUse();
            const int used = c->toJsScript(text, parse, EMIT_STATIC, flag);
            if (name && isPlainAssign(c)) intValue.open(name, text, i + 1);
            name = nullptr;
            ++written;
            if (used > 0) i += static_cast<size_t>(used);
            continue;
        }

        atName = false;
        c->addTypeDeclarationClassUse();
        const size_t at = nextSlot(childs, i);
        Token* next = at == npos ? nullptr : childs[at];
        // A name without a value, even as the statement's last child, gets
        // the default of its type.
        const bool bare = endsDeclarator(next);
        const bool literal = isPlainAssign(next) && isLiteralValue(childs, at);
        if (literalList != (bare || literal)) continue;
        const std::string member = c->getSelfValue();
        const char* bind = cls && (c->modifierFlags & TOKEN_FLAG_BINDABLE) ? "_bind$_" : "";
        if (noEnumeration) cls->noEnumerationVars[member] = c;
        text += '\n';
        text += c->leadingText;
        if (!bare) {
            text += _DEBUF_(" /*var4*/");
            if (ts) {
                text += getPriveOrProtect(c);
                text += getConstStr(c);
            } else {
                text += "this.";
            }
            text += bind;
            text += member;
            text += toTsVarType(c);
            writing = true;
            name = c;
            continue;
        }

        writeFieldDefault(v, c, member, bind, text, parse, mode, flag);
    }
    endValue(childs.size());
}

// A static whose type is another class needs that class registered first.
void raiseOrderWeight(TokenClass* cls, Token* name, Parse* parse) {
    std::string t;
    name->typeToken->toJsScript(t, parse, EMIT_STATIC, EMIT_FLAG_NONE);
    const size_t cut = t.find_last_of("*/");
    if (cut != npos) t.erase(0, cut + 1);
    TokenClass* used = TokenClass::GetTokenClass(t.c_str());
    if (!used && parse && parse->package) {
        const std::string full = parse->package->packageName + "." + t;
        used = TokenClass::GetTokenClass(full.c_str());
    }
    if (used && used != cls && used->orderWeight < cls->orderWeight + 1) used->orderWeight = cls->orderWeight + 1;
}

// Whether the value after a static's "=" may stay in a TypeScript class body.
bool isImmediateValue(const Token* value) {
    if (!value || value->type == TOKEN_FUNCTION || value->type == TOKEN_NUMBER || value->type == TOKEN_RAW)
        return true;
    const std::string& s = value->value;
    if (s == "false" || s == "true" || s == "null" || s == "NaN" || s == "undefine") return true;
    if (value->type != TOKEN_BRACKET && value->type != TOKEN_BLOCK) return false;
    for (const Token* c : value->childs)
        if (c) return false;
    return true;
}

// The start of a static's class-body entry in JavaScript: the marker byte
// 0x03 and the quoted name.
void openStaticEntry(std::string& text, const std::string& name, char quote) {
    text += '\x03';
    text += quote;
    text += name;
    text += quote;
    text += ',';
}

// What a static's name is written after: its modifiers and "static " in
// TypeScript, "this." in JavaScript.
void staticTarget(std::string& text, TokenVar* v, bool ts) {
    if (ts) {
        text += getPriveOrProtect(v);
        text += "static ";
    } else {
        text += "this.";
    }
}

// A static c of v without a value, even as the statement's last child:
// the default of its type, or its embedded asset.
void writeStaticDefault(TokenVar* v, Token* c, const std::string& type, std::string& text, Parse* parse, int mode,
                        int flag) {
    const bool ts = mode == EMIT_TS_STATIC;
    const std::string& name = c->value;
    if (type == "int" || type == "uint" || type == "Boolean") {
        if (!ts) openStaticEntry(text, name, '\'');
        text += c->leadingText;
        text += _DEBUF_(" /*vars1*/");
        staticTarget(text, v, ts);
        text += name;
        text += toTsVarType(c);
        text += type == "Boolean" ? "=false" : "=0";
    } else if (v->embed) {
        const std::string member = c->getSelfValue();
        if (!ts) openStaticEntry(text, name, '"');
        const std::string asset = embedScript(v->embed, member, parse, mode, flag);
        if (asset.empty()) return;
        text += _DEBUF_(" /*var201*/");
        staticTarget(text, v, ts);
        text += member;
        text += asset;
    } else {
        if (!ts) openStaticEntry(text, name, '\'');
        text += _DEBUF_(" /*var20*/");
        staticTarget(text, v, ts);
        text += name;
        text += toTsVarType(c);
        if (type == "Number")
            text += "=NaN;";
        else if (isUntyped(type))
            text += type == "?" ? "" : "=undefined;";
        else
            text += "=null;";
    }
}

// The statics of a class body. JavaScript (mode 2): each variable as an entry
// marked with the byte 0x03 that class emission collects. TypeScript (201):
// static property declarations, computed values moved to the class's
// deferred static initialisers.
void writeStatics(TokenVar* v, std::string& text, Parse* parse, int mode, int flag) {
    TokenClass* cls = v->ownerClass;
    static const std::string kNone;
    const std::string& mini = cls ? cls->miniName : kNone;
    const bool ts = mode == EMIT_TS_STATIC;
    const bool defer = ts && __ISTOTS;
    TokenVector_t& childs = v->childs;
    bool atName = true;
    bool pending = false;
    size_t mark = 0;
    auto closeDeferral = [&] {
        if (!pending) return;
        pending = false;
        if (cls) {
            cls->deferredStaticInits.append(text, mark, npos);
            cls->deferredStaticInits += "});\n";
        }
        text.resize(mark);
    };
    IntValue value;
    const Token* declared = nullptr;
    for (size_t i = 0; i < childs.size(); ++i) {
        Token* c = childs[i];
        if (!c) continue;
        value.next(text, childs, i);
        if (c->type == TOKEN_COMMA) {
            closeDeferral();
            atName = true;
            continue;
        }
        if (c->type == TOKEN_SEMICOLON) closeDeferral();
        if (!atName || c->type == TOKEN_SEMICOLON) {
            // Value tokens, in the static-initialiser context.
            text += c->leadingText;
            c->addTypeDeclarationClassUse();
            const int used = c->toJsScript(text, parse, EMIT_STATIC, EMIT_FLAG_STATIC_INIT);
            if (declared && isPlainAssign(c)) value.open(declared, text, i + 1);
            declared = nullptr;
            if (defer && !pending && isPlainAssign(c) && !c->safeFlag && !text.empty() &&
                !isImmediateValue(i + 1 < childs.size() ? childs[i + 1] : nullptr)) {
                text.back() = ';';
                mark = text.size();
                pending = true;
                Token* name = i >= 1 ? childs[i - 1] : nullptr;
                if (cls) {
                    cls->deferredStaticInits += "Ts._static(";
                    cls->deferredStaticInits += mini;
                    cls->deferredStaticInits += ",'";
                    if (name) cls->deferredStaticInits += name->value;
                    cls->deferredStaticInits += "',function(){return ";
                }
            }
            if (used > 0) i += static_cast<size_t>(used);
            continue;
        }

        atName = false;
        declared = c;
        c->addTypeDeclarationClassUse();
        const std::string& name = c->value;
        const std::string& type = typeOf(c);
        text += '\n';
        text += c->leadingText;
        if (!endsDeclarator(nextChild(childs, i))) {
            if (!ts) openStaticEntry(text, name, '\'');
            text += _DEBUF_(" /*var-21*/");
            if (ts) text += getConstStr(v);
            staticTarget(text, v, ts);
            text += name;
            text += toTsVarType(c);
            if (flag == 0 && cls && c->typeToken && type != "*" && !isBuiltinType(type))
                raiseOrderWeight(cls, c, parse);
            continue;
        }

        writeStaticDefault(v, c, type, text, parse, mode, flag);
    }
    value.close(text, childs, childs.size());
    closeDeferral();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ";;") == 0) text.pop_back();
}

}  // namespace

int TokenVar::toJsScript(std::string& text, Parse* parse, int mode, int flag) {
    if (!enabled || disableOutput) return 0;
    if (!parse) parse = root;
    switch (mode) {
        case EMIT_LITERAL_FIELDS:
        case EMIT_MEMBER:
        case EMIT_TS_LITERAL_FIELDS:
        case EMIT_TS_COMPUTED_FIELDS:
            writeFields(this, text, parse, mode, flag);
            break;
        case EMIT_STATIC:
        case EMIT_TS_STATIC:
            writeStatics(this, text, parse, mode, flag);
            break;
        default:
            if (!ownerClass && !getTokenFunction()) {
                writePackageLevel(this, parse, flag);
                if (__ISTOTS) writeTsPackageLevel(this, text, parse, flag);
            }
            else
                writeStatement(this, text, parse, mode, flag);
            break;
    }
    return 0;
}
