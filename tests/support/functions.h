// Helpers for the function tests: source files parsed as the driver does it,
// the function nodes of the parsed tree and what their bodies write.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GetSetFunction.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenParent.h"
#include "support/as3.h"

namespace fntest {

// Every function node under t: tree children, parameter lists and bodies,
// and the members that classes took out of their bodies.
inline void collect(Token* t, std::vector<TokenFunction*>& out) {
    if (!t) return;
    if (auto* f = dynamic_cast<TokenFunction*>(t)) {
        out.push_back(f);
        collect(f->paramList, out);
        collect(f->body, out);
    }
    if (auto* c = dynamic_cast<TokenClass*>(t)) {
        collect(c->constructorFunction, out);
        for (Token* m : c->methods) collect(m, out);
        for (Token* m : c->staticFunctions) collect(m, out);
        for (auto* map : {&c->getSetMap, &c->staticGetSetMap})
            for (auto& e : *map) {
                collect(e.second->getter, out);
                collect(e.second->setter, out);
            }
    }
    for (Token* c : t->childs) collect(c, out);
}

// The first function named name (a function expression: ""), or null.
inline TokenFunction* findFn(Token* root, const std::string& name) {
    std::vector<TokenFunction*> all;
    collect(root, all);
    for (TokenFunction* f : all)
        if (f->name == name) return f;
    return nullptr;
}

// What function fn of p writes inside its body's braces, trimmed.
inline std::string innerBody(Parse* p, const std::string& fn) {
    TokenFunction* f = findFn(p, fn);
    if (!f || !f->body) return "<no " + fn + ">";
    std::string out;
    f->body->toJsScript(out, p, 1, 0);
    const size_t a = out.find('{'), b = out.rfind('}');
    out = out.substr(a + 1, b - a - 1);
    const size_t s = out.find_first_not_of(" \n"), e = out.find_last_not_of(" \n");
    return s == std::string::npos ? std::string() : out.substr(s, e - s + 1);
}

// text without the marks of names left unresolved.
inline std::string unmarked(std::string text) {
    const std::string mark = "/*no*/this.";
    for (size_t k; (k = text.find(mark)) != std::string::npos;) text.erase(k, mark.size());
    return text;
}

// Source files parsed as the driver does it, and their output run under
// Node.js.
class FnFile : public as3::SourceFiles {
protected:
    FnFile() : SourceFiles("vellox_fn") {}

    static std::string js(Parse* p) { return as3::emit(p); }

    std::vector<std::string>& warnings(const std::string& rel) { return ScriptFile::find(pathOf(rel))->warnings; }

    // A fresh class a.<prefix><n> whose body is members, after imports.
    Parse* freshClass(const std::string& members, const std::string& imports = "", const char* prefix = "K") {
        const std::string name = prefix + std::to_string(freshClasses_++);
        return parse("a/" + name + ".as",
                     "package a {\n" + imports + "public class " + name + " {\n" + members + "\n}\n}\n");
    }

    // What method run of p writes inside its braces, markers removed.
    static std::string runBody(Parse* p) { return unmarked(innerBody(p, "run")); }

    int freshClasses_ = 0;

    // Runs a script under Node.js and answers its output; false when node
    // is missing.
    bool runNode(const std::string& script, std::string& output) {
        if (!support::haveNode()) return false;
        output.clear();
        support::runNodeScript(dir_ / "run.js", script, output);
        return true;
    }
};

}  // namespace fntest
