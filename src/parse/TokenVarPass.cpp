// Pretreatment of var and const statements: the declarators are taken from
// the siblings, compile-time constants are recorded and every declared name
// is registered where name resolution looks for it.
#include <string>
#include <utility>
#include <vector>

#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenOther.h"
#include "TokenPackage.h"
#include "quickcache.h"
#include "tokenutil.h"

namespace {

using tokenutil::isEmbedGroup;
using tokenutil::isPlainAssign;

// A token after a constant's literal that still ends its declarator.
bool endsLiteral(int type) {
    return type == TOKEN_COMMA || type == TOKEN_SEMICOLON || type == TOKEN_VAR || type == TOKEN_FUNCTION ||
           type == TOKEN_AS;
}

}  // namespace

int TokenVar::pretreatment(Parse* parse) {
    if (pretreated) return 0;
    pretreated = 1;

    TokenPackage* package = parse ? parse->package : nullptr;
    TokenClass* cls = package ? package->currentClass : nullptr;
    ownerClass = cls;
    isClassMember = Token::isClassMember() ? 1 : 0;
    const bool member = cls && isClassMember;
    const bool bindable = cls && (modifierFlags & TOKEN_FLAG_BINDABLE);

    Token* p = parent;
    const bool inSlot = tokenutil::inSlot(this);

    if (inSlot) {
        // Embed metadata just before the statement, or before the ";" that
        // the tokenizer puts in front of var and const.
        for (int offset : {-1, -2}) {
            Token* g = p->childAt(this, offset);
            if (!isEmbedGroup(g)) continue;
            embed = g->childs[0];
            p->clearNextToken(this, offset);
            break;
        }

        // The declarators: everything up to the ";" or a token that begins
        // another statement.
        TokenVector_t& v = p->childs;
        const long n = static_cast<long>(v.size());
        bool inFunction = false;
        for (long i = index + 1; i < n && i < static_cast<long>(v.size()); ++i) {
            Token* t = v[i];
            if (!t) continue;
            // Without a ";" the statement ends with its line.
            if (!childs.empty() && tokenutil::beginsStatement(childs.back(), t)) break;
            v[i] = nullptr;
            push(t);
            if (t->type == TOKEN_SEMICOLON) break;
            if (t->type == TOKEN_COMMA) inFunction = false;
            Token* u = i + 1 < static_cast<long>(v.size()) ? v[i + 1] : nullptr;
            if (!u) {
                if (inFunction && t->type == TOKEN_BLOCK) break;
                continue;
            }
            int ut = u->type;
            if (ut == TOKEN_IN) {
                u->pretreatment(parse);
                ut = u->type;
            }
            if (ut == TOKEN_FUNCTION) {
                const bool assign = isPlainAssign(t);
                if (assign && childs.size() >= 2) {
                    if (auto* fn = dynamic_cast<TokenFunction*>(u)) {
                        Token* before = childs[childs.size() - 2];
                        if (before) fn->varName = before->value;
                    }
                }
                // A function value belongs to the statement, with what
                // follows it: further declarators or the rest of the value.
                inFunction = true;
                continue;
            }
            if (ut == TOKEN_VAR || ut == TOKEN_CONTROL || ut == TOKEN_FOR || ut == TOKEN_IN) break;
            // A function value ends with its body, unless another declarator
            // or more of the value follows (a call, an operator, ': g').
            if (inFunction && t->type == TOKEN_BLOCK && ut != TOKEN_COMMA &&
                (ut == TOKEN_BLOCK || !tokenutil::continuesOperand(u)))
                break;
        }
    }

    // Instance variables leave the class body: class emission writes them.
    if (member) {
        if (isStatic()) {
            cls->staticVars.push_back(this);
        } else {
            cls->instanceVars.push_back(this);
            if (inSlot) p->clearNextToken(this, 0);
        }
    }

    // Compile-time constants: static constants whose initialisers are lone
    // literals.
    static const std::string kNone;
    const std::string& owner = cls ? cls->fullName : package ? package->packageName : kNone;
    std::vector<std::pair<std::string, std::string>> constants;
    std::vector<std::string> constantNames;
    std::string constStub;
    if ((type == TOKEN_CONST || (modifierFlags & TOKEN_FLAG_CONST)) && isStatic()) {
        const Token* name = nullptr;
        bool atName = true;
        for (size_t i = 0; i < childs.size(); ++i) {
            Token* c = childs[i];
            if (!c) continue;
            if (c->type == TOKEN_COMMA) {
                atName = true;
                continue;
            }
            if (atName && c->type == TOKEN_WORD) {
                name = c;
                atName = false;
                continue;
            }
            if (i == 0 || !name || (c->type != TOKEN_NUMBER && c->type != TOKEN_RAW) || !isPlainAssign(childs[i - 1]))
                continue;
            Token* after = i + 1 < childs.size() ? childs[i + 1] : nullptr;
            if (after && !endsLiteral(after->type)) {
                // An expression that begins with a literal: no constant of the
                // statement is kept, and its names are declared as variables.
                type = TOKEN_VAR;
                modifierFlags |= TOKEN_FLAG_CONST;
                constants.clear();
                constantNames.clear();
                constStub.clear();
                break;
            }
            constants.emplace_back(owner.empty() ? name->value : owner + "." + name->value, c->value);
            constantNames.push_back(name->value);
            constStub += name->value;
            constStub += '=';
            constStub += c->value;
            constStub += ',';
        }
    }
    if (type == TOKEN_CONST) {
        type = TOKEN_VAR;
        modifierFlags |= TOKEN_FLAG_CONST;
        auto& map = TokenPackage::GetConstMap();
        for (auto& c : constants) {
            if (parse) PreScriptFile::constantDeclared(c.first, parse->path);
            map[c.first] = std::move(c.second);
        }
    }

    // A later declarator may read an earlier one: var a = 1, b = a.
    bool commas = false;
    for (const Token* c : childs) commas = commas || (c && c->type == TOKEN_COMMA);
    if (commas) ++TokenFunction::openMultiVars;
    childsPretreatment(parse, childs);
    if (commas) --TokenFunction::openMultiVars;

    // Where the names go.
    TokenVarMap* map = nullptr;
    TokenPackage* packageOwner = nullptr;
    if (member) {
        map = isStatic() ? &cls->staticMembers : &cls->instanceMembers;
    } else if ((map = getVarMap()) == nullptr && package) {
        auto it = TokenPackage::GetPakageMap().find(package->packageName);
        if (it != TokenPackage::GetPakageMap().end()) packageOwner = it->second;
    }

    std::string varStub;
    const bool isPrivate = (modifierFlags & TOKEN_FLAG_PRIVATE) != 0;
    bool atName = true;
    for (Token* c : childs) {
        if (!c) continue;
        if (c->type == TOKEN_COMMA) {
            atName = true;
            continue;
        }
        if (!atName || c->type != TOKEN_WORD) continue;
        atName = false;
        c->type = TOKEN_DECLARED_NAME;
        c->modifierFlags = modifierFlags;
        const std::string& name = c->value;
        if (packageOwner) {
            packageOwner->packageMembers[name] = c;
            c->isLocalDeclaration = 1;
            continue;
        }
        if (!map) continue;
        bool isConstant = false;
        for (const std::string& k : constantNames)
            if (k == name) isConstant = true;
        if (!isConstant && !isPrivate) {
            varStub += name;
            varStub += ':';
            varStub += c->typeToken && !c->typeToken->value.empty() ? c->typeToken->value : std::string("*");
            varStub += ',';
        }
        if (TokenFunction* fn = member ? nullptr : getTokenFunction())
            if (map == &fn->varMap) fn->noteLocal(c);
        (*map)[name] = c;
        if (bindable) cls->bindableProps[name] = isStatic() ? "1" : "0";
        c->isLocalDeclaration = 1;
        if (!c->isFunctionType && c->typeToken && c->typeToken->value == "Function") c->isFunctionType = 1;
        if (member && !isStatic() && !isPrivate) cls->setPrivateWillAdjustName(name.c_str());
    }

    // The class's declaration stub: one line of constants, one of variables.
    if (member) {
        const char* lead = isStatic() ? "\tstatic " : "\t";
        if (!constStub.empty()) {
            constStub.pop_back();
            cls->declarationStub += lead;
            cls->declarationStub += "public const ";
            cls->declarationStub += constStub;
            cls->declarationStub += ";\r\n";
        }
        if (!varStub.empty()) {
            varStub.pop_back();
            cls->declarationStub += lead;
            cls->declarationStub += "public var ";
            cls->declarationStub += varStub;
            cls->declarationStub += ";\r\n";
        }
    }
    return 0;
}
