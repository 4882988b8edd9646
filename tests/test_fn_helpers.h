// Helpers for the function tests: source files in a temporary folder, parsed
// as the driver does it, and the function nodes of the parsed tree.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "GetSetFunction.h"
#include "Parse.h"
#include "RegistryReset.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "scriptfile.h"

namespace fntest {

namespace fs = std::filesystem;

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

// Source files in a fresh folder, loaded, pre-scanned and parsed; the
// registries and the switches the tests touch are restored afterwards.
class FnFile : public ::testing::Test {
protected:
    fs::path dir_;
    CompilerOptions options_;
    bool debug_ = false, ts_ = false, release_ = false, showDebug_ = false;
    size_t errs_ = 0;

    void SetUp() override {
        resetRegistriesForTests();
        options_ = _ompilerOptions_;
        debug_ = __ISDEBUG__;
        ts_ = __ISTOTS;
        release_ = __ISRELEASE__;
        showDebug_ = __SHOWDEBUG__;
        errs_ = ScriptErr::__ERRS.size();
        static int serial = 0;
        dir_ = fs::temp_directory_path() / ("vellox_fn_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        _ompilerOptions_ = options_;
        __ISDEBUG__ = debug_;
        __ISTOTS = ts_;
        __ISRELEASE__ = release_;
        __SHOWDEBUG__ = showDebug_;
        ScriptErr::__ERRS.resize(errs_ < ScriptErr::__ERRS.size() ? errs_ : ScriptErr::__ERRS.size());
        std::error_code ec;
        fs::remove_all(dir_, ec);
        resetRegistriesForTests();
    }

    std::string pathOf(const std::string& rel) const { return (dir_ / rel).string(); }

    Parse* parse(const std::string& rel, const std::string& text) {
        const fs::path p = dir_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        const std::string path = p.string();
        std::string loaded = ScriptFile::LoadFile(path.c_str());
        std::string copy = loaded;
        TokenPackage::ParseOnlyClass(path.c_str(), copy);
        return new Parse(nullptr, loaded.c_str(), path.c_str());
    }

    static std::string js(Parse* p) {
        std::string out;
        p->toJsScript(out, p, 0, 0);
        return out;
    }

    std::vector<std::string>& warnings(const std::string& rel) { return ScriptFile::find(pathOf(rel))->warnings; }

    // Errors recorded since the test began.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (size_t i = errs_; i < ScriptErr::__ERRS.size(); ++i) out.push_back(ScriptErr::__ERRS[i]->message);
        return out;
    }

    // Runs a script under Node.js and answers its output; false when node
    // is missing.
    bool runNode(const std::string& script, std::string& output) {
        if (std::system("node --version > /dev/null 2>&1") != 0) return false;
        const std::string path = (dir_ / "run.js").string();
        std::ofstream(path, std::ios::binary) << script;
        FILE* pipe = popen(("node " + path + " 2>&1").c_str(), "r");
        if (!pipe) return false;
        char buf[512];
        output.clear();
        while (fgets(buf, sizeof buf, pipe)) output += buf;
        pclose(pipe);
        return true;
    }
};

}  // namespace fntest
