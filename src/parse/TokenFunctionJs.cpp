// Emission of function nodes: the body with its prologue, and the head that
// the function's place asks for.
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenFunctionDefaultValue.h"
#include "TokenPackage.h"
#include "TokenParent.h"
#include "diagnostics.h"
#include "intcoerce.h"
#include "ScriptFile.h"
#include "tsnames.h"
#include "xstringmethod.h"

namespace {

constexpr size_t npos = std::string::npos;

// The text after the first "{" (all of it when there is none).
std::string_view afterBrace(const std::string& s) {
    // The result is a view into s, so it is valid only while s stays unchanged.
    const size_t k = s.find('{');
    return k == npos ? std::string_view(s) : std::string_view(s).substr(k + 1);
}

// Builds a new string rather than editing in place, because rest usually views the very body that
// the caller then overwrites with the result. The "{" that afterBrace cut off is put back here.
std::string reopened(std::string_view lines, std::string_view rest) {
    std::string b;
    b.reserve(2 + lines.size() + rest.size());
    b += "{\n";
    b += lines;
    b += rest;
    return b;
}

bool isCheckedType(const std::string& t) {
    return t == "int" || t == "uint" || t == "Number" || t == "String" || t == "Boolean";
}

// t without its spaces, except those inside quoted text.
std::string withoutBlanks(std::string_view t) {
    // A backslash inside quotes takes the next character along, so an escaped quote does not end
    // the text. Only spaces go; tabs and line breaks stay. "{ return 'a b'; }" becomes "{return'a
    // b';}".
    std::string out;
    out.reserve(t.size());
    char quote = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (quote) {
            out += c;
            if (c == '\\' && i + 1 < t.size()) {
                out += t[++i];
            } else if (c == quote) {
                quote = 0;
            }
            continue;
        }
        if (c == '"' || c == '\'') quote = c;
        if (c != ' ') out += c;
    }
    return out;
}

// The match is exact and expects blanks and the last semicolon to be gone already, which is why
// "return null" is listed as "returnnull". Null means the body is not a trivial one.
const char* trivialConstant(const std::string& t) {
    static const struct {
        const char* body;
        const char* name;
    } table[] = {
        {"{}", "QUORFNVOID"},          {"{return}", "QUORFNVOID"},  {"{returnnull}", "QUORFNNULL"},
        {"{return''}", "QUORFNSTR"},   {"{return\"\"}", "QUORFNSTR"}, {"{return0}", "QUORFN0"},
        {"{returnfalse}", "QUORFNFALSE"}, {"{returntrue}", "QUORFNTRUE"}, {"{return[]}", "QUORFNARRAY"},
    };
    for (const auto& row : table)
        if (t == row.body) return row.name;
    return nullptr;
}

// The end of the first super(...) call of a constructor body, with its
// ";", or npos.
size_t afterSuperCall(const std::string& b) {
    for (size_t at = b.find("super("); at != npos; at = b.find("super(", at + 6)) {
        const char before = at ? b[at - 1] : ' ';
        if (isalnum(static_cast<unsigned char>(before)) || before == '_' || before == '$' || before == '.') continue;
        int depth = 0;
        char quote = 0;
        for (size_t i = at + 5; i < b.size(); ++i) {
            const char c = b[i];
            if (quote) {
                if (c == '\\')
                    ++i;
                else if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'' || c == '`') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                size_t end = i + 1;
                while (end < b.size() && (b[end] == ' ' || b[end] == '\t')) ++end;
                return end < b.size() && b[end] == ';' ? end + 1 : i + 1;
            }
        }
        return npos;
    }
    return npos;
}

}  // namespace

void TokenFunction::adjustScriptBody(std::string& b) {
    if (!thisUseCount || !isMember || varMap.count("_$this")) return;
    // TypeScript allows no this before a subclass constructor's super call.
    if (__ISTOTS && ownerClass && ownerClass->constructorFunction == this && !ownerClass->superName.empty()) {
        const size_t end = afterSuperCall(b);
        if (end != npos) {
            b.insert(end, "\n\tvar _$this=this;\n");
            return;
        }
    }
    const size_t k = b.find('{');
    b.insert(k == npos ? 0 : k + 1, "\n\tvar _$this=this;\n");
}

std::string TokenFunction::toFunMiniString(std::string text) {
    if (__ISTOTS || !translateSettings().useOskel) return text;
    const size_t p = text.find(')');
    const std::string_view t = p == npos ? std::string_view(text) : std::string_view(text).substr(p + 1);
    if (t.empty() || t.size() >= 21) return text;
    std::string key = withoutBlanks(t);
    if (key.size() >= 2 && key.compare(key.size() - 2, 2, ";}") == 0) key.erase(key.size() - 2, 1);
    const char* constant = trivialConstant(key);
    if (!constant) return text;
    std::string out(constant);
    // The original text follows as a comment unless it would end it early.
    if (text.find("*/") == npos) {
        out += "/*";
        out += text;
        out += "*/";
    }
    return out;
}

void TokenFunction::writeParams(std::string& out, Parse* parse, int flag) {
    if (paramList) {
        paramList->toJsScript(out, parse, EMIT_MEMBER, flag);
        return;
    }
    if (!paramsReported) {
        paramsReported = 1;
        Warning(this, name.empty() ? std::string(diagText<Diag::FunctionWithoutParams>())
                                   : diagText<Diag::NamedFunctionWithoutParams>(name));
    }
    out += "()";
}

// The translated body with its prologue: debug type checks, default values
// and the rest-parameter array, each put right after the first "{".
std::string TokenFunction::makeBody(Parse* parse, int mode, int flag) {
    settleLaterLocals();
    std::string b;
    b.reserve(256);  // most bodies fit: no regrowth while writing them
    body->toJsScript(b, parse, EMIT_MEMBER, flag);

    // int, uint, Number, String and Boolean parameters hold what the caller
    // passed converted, as in AS3: after the default values and the debug checks, which the blocks
    // below put before. An empty body needs nothing.
    bool empty = true;
    for (const Token* c : body->childs) empty = empty && !c;
    if (paramList && !empty && !__ISTOTS) {
        std::string lines;
        bool inDefault = false;
        for (Token* c : paramList->childs) {
            if (!c) continue;
            if (c->type == TOKEN_COMMA || c->type == TOKEN_ASSIGN) {
                inDefault = c->type == TOKEN_ASSIGN;
                continue;
            }
            if (inDefault || !c->typeToken) continue;
            const std::string& typeName = c->typeToken->value;
            const char* cut = intcoerce::truncationFor(typeName);
            if (typeName == "Boolean" || typeName == "Number" || typeName == "String") {
                lines += c->value;
                lines += typeName == "Boolean" ? "=!!" : typeName == "Number" ? "=Number(" : "=Quor.__str(";
                lines += c->value;
                lines += typeName == "Boolean" ? ";" : ");";
                continue;
            }
            if (!cut) continue;
            lines += c->value;
            lines += cut[0] == '|' ? "|=0;" : ">>>=0;";
        }
        if (!lines.empty()) {
            lines += '\n';
            b = reopened(lines, afterBrace(b));
        }
    }

    if (__ISDEBUG__ && paramList && !paramList->childs.empty()) {
        std::string lines;
        for (Token* c : paramList->childs) {
            if (!c) continue;
            const std::string typeName = c->toTypeDeclaration(parse);
            if (!isCheckedType(typeName)) continue;
            lines += "if(!__DEBUGTYPE__(";
            lines += c->value;
            lines += ",'";
            lines += typeName;
            lines += "')) debugger;\n";
        }
        lines += '\n';
        b = reopened(lines, afterBrace(b));
    }

    if (__ISTOTS) return b;

    if (!defaultValues.empty()) {
        std::string lines;
        for (TokenFunctionDefaultValue* d : defaultValues) {
            // A function written twice must not get its value twice.
            d->valueText.clear();
            d->makeValue(parse, mode, flag);
            lines += '(';
            lines += d->name;
            lines += "===void 0) && (";
            lines += d->name;
            lines += '=';
            lines += d->valueText;
            lines += ");\n";
        }
        b = reopened(lines, afterBrace(b));
    }

    if (!restParam.empty() && restParam != "...") {
        const std::string_view r = std::string_view(restParam).substr(3);
        const std::string_view rest = afterBrace(b);
        std::string code;
        // rest ends where b ends, so it is NUL-terminated.
        if (xstringmthod::normalChrCount(rest.data()) >= 2) {
            // A real array, built without names of its own that could meet
            // the function's locals.
            code = "var ";
            code += r;
            code += "=[].slice.call(arguments";
            if (paramCount > 0) {
                code += ',';
                code += std::to_string(paramCount);
            }
            code += ");";
            if (r == "__") code += "arguments=__;";
            code += '\n';
        }
        b = reopened(code, rest);
    }
    return b;
}

namespace {

// What a method's text begins with, written to out; returns the start of
// its function value ("function", the keyword or "" for an accessor), and
// sets ownClassProperty when the value goes in an Object.defineProperty.
std::string openMethod(TokenFunction& f, std::string& out, const char* keyword, bool async, bool& ownClassProperty) {
    const std::string& name = f.name;
    if (f.accessorKind != 0) return "function";
    if (f.isStatic() && __ISTOTS) {
        out += getPriveOrProtect(&f);
        out += "static ";
        if (async) out += "async ";
        out += name;
        out += ' ';
        return std::string();
    }
    if (f.isStatic() && f.ownerClass && (name == "name" || name == "length")) {
        // A function's own name and length cannot be assigned: the method
        // is defined on the class instead.
        out += "Object.defineProperty(";
        out += f.ownerClass->shortName;
        out += ",'";
        out += name;
        out += "',{value:";
        ownClassProperty = true;
        return keyword;
    }
    if (f.isStatic()) {
        if (f.ownerClass) out += f.ownerClass->shortName;
        out += '.';
        out += name;
        out += '=';
        return keyword;
    }
    // TypeScript class emission cuts "=function" behind the name.
    if (__ISTOTS && async) out += "async ";
    out += f.getSelfValue();
    out += '=';
    return __ISTOTS ? "function" : keyword;
}

// What a function that is not a method begins with, up to its parameters;
// returns whether it is a statement that needs a ";", and sets closing to
// what follows the body.
bool openFunction(TokenFunction& f, std::string& out, Parse* parse, int mode, const char* keyword,
                  const std::string& self, std::string& closing) {
    static const std::string none;
    const std::string& name = f.name;
    const Token* parent = f.parent;
    TokenPackage* package = parse ? parse->package : nullptr;
    if (__ISTOTS && parent && parent->type == TOKEN_PACKAGE && !f.ownerClass && !name.empty()) {
        // A function of the module, in the namespace of its package; the
        // file's ".ts" file is named after it.
        const std::string& pkg = package ? package->packageName : none;
        out += tsPackageOpening(pkg);
        closing = tsPackageClosing(pkg);
        out += "export ";
        out += keyword;
        out += ' ';
        out += self;
        if (parse && parse->scriptFile) parse->scriptFile->tsName = pkg.empty() ? name : pkg + "." + name;
    } else if (parent && parent->type == TOKEN_BLOCK) {
        out += keyword;
        out += ' ';
        if (!name.empty()) {
            out += self;
            out += ' ';
        }
    } else if (name.empty()) {
        out += keyword;
    } else if (mode == EMIT_FILE_FUNCTION) {
        out += "var ";
        out += name;
        out += '=';
        out += keyword;
    } else if (parent && parent->type == TOKEN_PACKAGE) {
        const std::string& pkg = package ? package->packageName : none;
        if (!f.ownerClass && !pkg.empty()) {
            out += "Quor.__package('";
            out += pkg;
            out += "');\n";
            out += pkg;
            out += '.';
            out += self;
        } else if (pkg.empty()) {
            out += "var ";
            out += self;
            out += "=Quor.";
            out += self;
        } else {
            out += self;
        }
        out += '=';
        out += keyword;
        return true;
    } else {
        // A named function used as a value stays a function expression.
        out += keyword;
        out += ' ';
        out += self;
    }
    return false;
}

// The body of the file's package function, with the functions written
// outside the package block declared first inside it.
void appendBodyWithFileFunctions(std::string& out, const std::string& b, Parse* parse, int flag) {
    const size_t k = b.find('{');
    const size_t cut = k == npos ? 0 : k + 1;
    out.append(b, 0, cut);
    for (Token* f : parse->fileFunctions) {
        if (!f) continue;
        std::string text;
        f->toJsScript(text, parse, EMIT_FILE_FUNCTION, flag);
        out += '\n';
        out += text;
        // A following "(" or "[" must not read as a call of it.
        if (!text.empty()) out += ';';
        out += '\n';
    }
    out.append(b, cut, npos);
}

}  // namespace

// An interface or abstract declaration: TypeScript member signatures, and
// a constructor's empty function.
int TokenFunction::writeWithoutBody(std::string& out, Parse* parse, int mode, int flag) {
    if (mode == EMIT_TS_DECLARATION && __ISTOTS) {
        if (accessorKind == 1) return EMIT_NOTHING;
        out += ' ';
        out += name;
        if (accessorKind == -1)
            out += toTsVarType(this);
        else
            writeParams(out, parse, flag);
    } else if (mode == EMIT_CONSTRUCTOR_SPLIT || mode == EMIT_CONSTRUCTOR) {
        // A constructor without body still gives the class a function.
        writeParams(out, parse, flag);
        if (mode == EMIT_CONSTRUCTOR_SPLIT) out += "--##END";
        out += "{}";
    }
    return 0;
}

void TokenFunction::writeMethod(std::string& out, Parse* parse, int flag, std::string& b) {
    const bool async = (modifierFlags & TOKEN_FLAG_ASYNC) != 0;
    bool ownClassProperty = false;
    if (accessorKind != 0 && !b.empty() && b.back() == '\n') {
        b.pop_back();
        if (!b.empty() && b.back() == '\r') b.pop_back();
    }
    std::string s = openMethod(*this, out, async ? "async function" : "function", async, ownClassProperty);
    writeParams(s, parse, flag);
    adjustScriptBody(b);
    if (__ISTOTS) s += async && accessorKind == 0 ? tsPromiseType(this) : toTsVarType(this);
    s += b;
    // An async method returns a promise; no shared function stands for it.
    if (async)
        out += s;
    else
        out += toFunMiniString(std::move(s));
    if (ownClassProperty) out += ",writable:true,enumerable:true,configurable:true})";
}

int TokenFunction::toJsScript(std::string& out, Parse* parse, int mode, int flag) {
    if (name.compare(0, 9, "QuorAsyn_") == 0) return 0;
    addTypeDeclarationClassUse();
    if (!enabled) return 0;
    if (!parse) parse = root;
    if (!errorText.empty()) scriptErr(out, parse, errorText.c_str(), true);
    if (!body) return writeWithoutBody(out, parse, mode, flag);

    const bool fileLevel = parent && root && parent == root;
    if (mode != EMIT_CONSTRUCTOR_SPLIT && mode != EMIT_CONSTRUCTOR) {
        if (fileLevel && mode != EMIT_FILE_FUNCTION) return 0;
        if (isMember && accessorKind != 0 && mode != EMIT_ACCESSOR) return 0;
    }

    std::string b = makeBody(parse, mode, flag);

    if (mode == EMIT_CONSTRUCTOR_SPLIT || mode == EMIT_CONSTRUCTOR) {
        writeParams(out, parse, flag);
        if (mode == EMIT_CONSTRUCTOR_SPLIT) out += "--##END";
        adjustScriptBody(b);
        out += b;
        return 0;
    }

    if (fileLevel && accessorKind != 0) scriptErr(out, parse, diagText<Diag::AccessorOutsidePackage>(), true);

    if (isMember && !fileLevel) {
        writeMethod(out, parse, flag, b);
        return 0;
    }

    const bool async = (modifierFlags & TOKEN_FLAG_ASYNC) != 0;
    const std::string self = name.empty() ? std::string() : getSelfValue();
    std::string closing;
    const bool statement = openFunction(*this, out, parse, mode, async ? "async function" : "function", self, closing);
    writeParams(out, parse, flag);
    if (!closing.empty()) out += async ? tsPromiseType(this) : toTsVarType(this);

    if (parse && parse->packageFunction == this && !parse->fileFunctions.empty())
        appendBodyWithFileFunctions(out, b, parse, flag);
    else
        out += b;
    if (statement) out += ';';
    out += closing;
    return 0;
}
