// Pretreatment of var and const statements: the declarators are taken from
// the siblings, compile-time constants are recorded and every declared name
// is registered where name resolution looks for it.
#include <string>
#include <utility>
#include <vector>

#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "TokenVar.h"
#include "TranslateSettings.h"
#include "tokenutil.h"

namespace {

using tokenutil::isEmbedGroup;
using tokenutil::isPlainAssign;

// A token after a constant's literal that still ends its declarator.
bool endsLiteral(int type) {
    return type == TOKEN_COMMA || type == TOKEN_SEMICOLON || type == TOKEN_VAR || type == TOKEN_FUNCTION ||
           type == TOKEN_AS;
}

// Embed metadata just before the statement, or before the ";" that the
// tokenizer puts in front of var and const.
void takeEmbedMetadata(TokenVar& var) {
    Token* p = var.parent;
    for (int offset : {-1, -2}) {
        Token* g = p->childAt(&var, offset);
        if (!isEmbedGroup(g)) continue;
        var.embed = g->childs[0];
        p->clearNextToken(&var, offset);
        break;
    }
}

// The declarators: everything up to the ";" or a token that begins another
// statement, taken from the siblings.
void gatherDeclarators(TokenVar& var, Parse* parse) {
    TokenVector_t& v = var.parent->childs;
    TokenVector_t& childs = var.childs;
    const long n = static_cast<long>(v.size());
    bool inFunction = false;
    for (long i = var.index + 1; i < n && i < static_cast<long>(v.size()); ++i) {
        Token* t = v[i];
        if (!t) continue;
        // Without a ";" the statement ends with its line.
        if (!childs.empty() && tokenutil::beginsStatement(childs.back(), t)) break;
        v[i] = nullptr;
        var.push(t);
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

// Compile-time constants of a statement: static constants whose
// initialisers are lone literals.
struct StatementConstants {
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> names;
    std::string stub;
};

void collectConstants(TokenVar& var, const std::string& owner, StatementConstants& out) {
    if ((var.type != TOKEN_CONST && !(var.modifierFlags & TOKEN_FLAG_CONST)) || !var.isStatic()) return;
    const TokenVector_t& childs = var.childs;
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
            var.type = TOKEN_VAR;
            var.modifierFlags |= TOKEN_FLAG_CONST;
            out.values.clear();
            out.names.clear();
            out.stub.clear();
            return;
        }
        out.values.emplace_back(owner.empty() ? name->value.str() : owner + "." + name->value, c->value);
        out.names.push_back(name->value);
        out.stub += name->value;
        out.stub += '=';
        out.stub += c->value;
        out.stub += ',';
    }
}

// A const statement becomes a var marked constant; its literal constants
// go to the constant map.
void registerConstants(TokenVar& var, Parse* parse, StatementConstants& constants) {
    if (var.type != TOKEN_CONST) return;
    var.type = TOKEN_VAR;
    var.modifierFlags |= TOKEN_FLAG_CONST;
    auto& map = TokenPackage::GetConstMap();
    for (auto& c : constants.values) {
        if (parse) driverServices().constantDeclared(c.first, parse->path);
        map[c.first] = std::move(c.second);
    }
}

// A later declarator may read an earlier one: var a = 1, b = a.
void pretreatDeclarators(TokenVar& var, Parse* parse) {
    bool commas = false;
    for (const Token* c : var.childs) commas = commas || (c && c->type == TOKEN_COMMA);
    if (commas) ++TokenFunction::openMultiVars;
    var.childsPretreatment(parse, var.childs);
    if (commas) --TokenFunction::openMultiVars;
}

// Each declared name goes to the class's, the function's or the package's
// names; returns the variables' part of the declaration stub.
std::string registerNames(TokenVar& var, TokenPackage* package, TokenClass* cls, bool member,
                          const std::vector<std::string>& constantNames) {
    const bool bindable = cls && (var.modifierFlags & TOKEN_FLAG_BINDABLE);
    TokenVarMap* map = nullptr;
    TokenPackage* packageOwner = nullptr;
    if (member) {
        map = var.isStatic() ? &cls->staticMembers : &cls->instanceMembers;
    } else if ((map = var.getVarMap()) == nullptr && package) {
        auto it = TokenPackage::GetPakageMap().find(package->packageName);
        if (it != TokenPackage::GetPakageMap().end()) packageOwner = it->second;
    }

    std::string varStub;
    const uint32_t modifierFlags = var.modifierFlags;
    const bool isPrivate = (modifierFlags & TOKEN_FLAG_PRIVATE) != 0;
    bool atName = true;
    for (Token* c : var.childs) {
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
            varStub += c->typeToken && !c->typeToken->value.empty() ? c->typeToken->value.str() : std::string("*");
            varStub += ',';
        }
        if (TokenFunction* fn = member ? nullptr : var.getTokenFunction())
            if (map == &fn->varMap) fn->noteLocal(c);
        (*map)[name] = c;
        if (bindable) cls->bindableProps[name] = var.isStatic() ? "1" : "0";
        c->isLocalDeclaration = 1;
        if (!c->isFunctionType && c->typeToken && c->typeToken->value == "Function") c->isFunctionType = 1;
        if (member && !var.isStatic() && !isPrivate) cls->setPrivateWillAdjustName(name.c_str());
    }
    return varStub;
}

// One line of the class's declaration stub ("public const" or "public var"),
// from a list that ends with a comma.
void addStubLine(TokenClass* cls, const char* lead, const char* kind, std::string& list) {
    if (list.empty()) return;
    list.pop_back();
    cls->declarationStub += lead;
    cls->declarationStub += kind;
    cls->declarationStub += list;
    cls->declarationStub += ";\r\n";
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

    const bool inSlot = tokenutil::inSlot(this);
    if (inSlot) {
        takeEmbedMetadata(*this);
        gatherDeclarators(*this, parse);
    }

    // Instance variables leave the class body: class emission writes them.
    if (member) {
        if (isStatic()) {
            cls->staticVars.push_back(this);
        } else {
            cls->instanceVars.push_back(this);
            if (inSlot) parent->clearNextToken(this, 0);
        }
    }

    static const std::string kNone;
    const std::string& owner = cls ? cls->fullName : package ? package->packageName : kNone;
    StatementConstants constants;
    collectConstants(*this, owner, constants);
    registerConstants(*this, parse, constants);
    pretreatDeclarators(*this, parse);
    std::string varStub = registerNames(*this, package, cls, member, constants.names);

    // The class's declaration stub: one line of constants, one of variables.
    if (member) {
        const char* lead = isStatic() ? "\tstatic " : "\t";
        addStubLine(cls, lead, "public const ", constants.stub);
        addStubLine(cls, lead, "public var ", varStub);
    }
    return 0;
}
