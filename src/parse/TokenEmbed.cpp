// Embed metadata: [Embed(source="img/logo.png")] before a class variable
// makes the variable a small class, made on the spot, that loads the asset.
#include <string>
#include <vector>

#include "TranslateSettings.h"
#include "Parse.h"
#include "TokenEmbed.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "tsnames.h"
#include "xstringmethod.h"

namespace {

const char kImageClass[] = "oskel.display.EmbedImage";
const char kSymbolClass[] = "oskel.display.EmbedSymbol";

// The source text of t: its value, or its children inside its brackets.
void appendText(std::string& out, const Token* t, bool lead) {
    if (lead) out += t->leadingText;
    const char* open = t->type == TOKEN_PAREN     ? "("
                       : t->type == TOKEN_BLOCK   ? "{"
                       : t->type == TOKEN_BRACKET ? "["
                                                  : nullptr;
    if (open) {
        out += open;
    } else {
        out += t->value;
    }
    for (const Token* c : t->childs)
        if (c) appendText(out, c, true);
    out += t->closingText;
    if (open) out += t->type == TOKEN_PAREN ? ")" : t->type == TOKEN_BLOCK ? "}" : "]";
}

std::string textOf(const std::vector<Token*>& part, size_t from) {
    std::string out;
    for (size_t i = from; i < part.size(); ++i) appendText(out, part[i], i > from);
    return out;
}

bool isQuoted(const std::string& v) {
    return v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0];
}

// v as a JavaScript string literal: a quoted value stays as written.
std::string asLiteral(const std::string& v) {
    if (isQuoted(v)) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

// The lower-case extension of the file that source names ("png"), or "".
// A name whose only point is its first character has none.
std::string extensionOf(const std::string& source) {
    std::string path = isQuoted(source) ? source.substr(1, source.size() - 2) : source;
    const size_t slash = path.find_last_of("/\\");
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= start) return std::string();
    return xstringmthod::lowered(path.substr(dot + 1));
}

}  // namespace

int TokenEmbed::pretreatment(Parse* parse) {
    TokenPackage* package = parse ? parse->package : nullptr;
    if (!package && root) package = root->package;
    ownerClass = package ? package->currentClass : nullptr;

    Token* args = parent ? parent->childAt(this, 1) : nullptr;
    if (!args || args->type != TOKEN_PAREN || args->childs.empty()) return 0;

    // The arguments, split at commas: name = value, or a value alone; a
    // first value without a name is the source.
    std::vector<std::vector<Token*>> parts(1);
    for (Token* c : args->childs) {
        if (!c) continue;
        if (c->type == TOKEN_COMMA)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::vector<Token*>& part = parts[k];
        if (part.empty()) continue;
        if (part.size() >= 2 && part[1]->type == TOKEN_ASSIGN && part[1]->value == "=") {
            if (part.size() > 2) attributes[part[0]->value] = textOf(part, 2);
        } else if (k == 0) {
            attributes["source"] = textOf(part, 0);
        }
    }

    source = attributes["source"];
    const std::string ext = extensionOf(source);
    if (ext == "png" || ext == "gif" || ext == "jpg" || ext == "jpeg") {
        kind = "image";
        if (package) package->importMap["EmbedImage"] = kImageClass;
    } else if (ext == "swf") {
        kind = "swf";
        if (package) package->importMap["EmbedSymbol"] = kSymbolClass;
        std::string& symbol = attributes["symbol"];
        if (symbol.empty()) symbol = "null";
    }
    return 0;
}

int TokenEmbed::toJsScript(std::string&, Parse*, int, int) { return 0; }

std::string TokenEmbed::getJsScript(const std::string& name, std::string&, Parse* parse, int, int) {
    const char* base = kind == "image" ? kImageClass : kind == "swf" ? kSymbolClass : nullptr;
    if (!base || name.empty()) return std::string();
    TokenPackage* package = root ? root->package : nullptr;
    if (!package && parse) package = parse->package;
    if (package && RecordClassUse) RecordClassUse(package, base);
    // Without the library the asset class exists only where the page gives
    // one: no class then (null), and a warning now rather than an error when
    // the script loads.
    const bool standalone = !translateSettings().useOskel;
    if (standalone && !warnedStandalone) {
        warnedStandalone = 1;
        Parse* file = root ? root : parse;
        report<Diag::EmbedNeedsOskel>(diagnosticPath(this, file), line + 1, name, base);
    }

    std::string load = asLiteral(source);
    if (kind == "swf") {
        auto it = attributes.find("symbol");
        const std::string symbol = it == attributes.end() || it->second.empty() ? "null" : it->second;
        load += ',';
        load += symbol == "null" ? symbol : asLiteral(symbol);
    }
    std::string s = standalone ? "=typeof oskel==='undefined'?null:" : "=";
    s += "(function (){\n\tvar _super=";
    // TypeScript declares the library's class by its mini name.
    s += __ISTOTS ? toTsClassName(base) : std::string(base);
    s += ";\n\tfunction ";
    s += name;
    s += "(){\n\t\t_super.apply(this,arguments);\n\t\tthis.load(";
    s += load;
    s += ");\n\t}\n\t";
    s += name;
    s += ".prototype=_super.prototype;\n\treturn ";
    s += name;
    // The ";" keeps a next statement that starts with ( or [ from calling
    // or indexing the class.
    s += ";\n})();\n";
    return s;
}
