// Helpers for the class tests: source files in a temporary folder, loaded,
// pre-scanned and parsed as the driver does it, and stand-in members.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "CompilerOptions.h"
#include "Parse.h"
#include "RegistryReset.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "scriptfile.h"

namespace cls {

namespace fs = std::filesystem;

// Public, so that table cases can build their own files.
class ClassFiles : public ::testing::Test {
public:
    fs::path dir_;
    CompilerOptions options_;
    bool reservedComment_ = false;
    size_t errors_ = 0;

    void SetUp() override {
        resetRegistriesForTests();
        options_ = _ompilerOptions_;
        reservedComment_ = CompilerOptions::ReservedComment;
        errors_ = ScriptErr::__ERRS.size();
        static int serial = 0;
        dir_ = fs::temp_directory_path() / ("vellox_cls_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        _ompilerOptions_ = options_;
        CompilerOptions::ReservedComment = reservedComment_;
        std::error_code ec;
        fs::remove_all(dir_, ec);
        resetRegistriesForTests();
    }

    std::string pathOf(const std::string& rel) const { return (dir_ / rel).string(); }

    std::string write(const std::string& rel, const std::string& text) {
        const fs::path p = dir_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    // Writes, loads and pre-scans a file without parsing it.
    void prescan(const std::string& rel, const std::string& text) {
        const std::string path = write(rel, text);
        std::string loaded = ScriptFile::LoadFile(path.c_str());
        TokenPackage::ParseOnlyClass(path.c_str(), loaded);
    }

    // Parses a file already written (and pre-scans it first).
    Parse* parse(const std::string& rel) {
        const std::string path = pathOf(rel);
        std::string text = ScriptFile::LoadFile(path.c_str());
        std::string copy = text;
        TokenPackage::ParseOnlyClass(path.c_str(), copy);
        return new Parse(nullptr, text.c_str(), path.c_str());
    }

    Parse* parse(const std::string& rel, const std::string& text) {
        write(rel, text);
        return parse(rel);
    }

    // The first class of a parsed file.
    static TokenClass* mainOf(Parse* p) { return p && p->package ? p->package->mainClass : nullptr; }

    // The compile errors recorded since the test began.
    std::vector<std::string> newErrors() const {
        std::vector<std::string> out;
        for (size_t i = errors_; i < ScriptErr::__ERRS.size(); ++i) out.push_back(ScriptErr::__ERRS[i]->message);
        return out;
    }
};

// What an extends clause records: the super class's name and token.
inline void extend(TokenClass* sub, TokenClass* super) {
    sub->superName = super->fullName;
    sub->linkSuperClass(super);
}

// A class's own text, as its file's emission writes it.
inline std::string emitClass(TokenClass* k, int mode = 0) {
    std::string out;
    k->toJsScript(out, k->root, mode, 0);
    return out;
}

// Stands in for a constructor: fixed texts for the two constructor modes.
class FakeConstructor : public TokenFunction {
public:
    std::string withEnd;  // mode 4: parameters, "--##END", body
    std::string whole;    // mode 5: parameters and body
    int calls = 0;
    TokenPackage* package = nullptr;
    TokenClass* currentClassSeen = nullptr;

    FakeConstructor(TokenClass* owner, std::string four, std::string five)
        : TokenFunction(TOKEN_FUNCTION, "", 0, 0, owner), withEnd(std::move(four)), whole(std::move(five)) {
        name = owner->shortName;
        isMember = true;
        owner->constructorFunction = this;
        package = owner->root ? owner->root->package : nullptr;
    }
    int toJsScript(std::string& out, Parse*, int mode, int) override {
        ++calls;
        if (package) currentClassSeen = package->currentClass;
        if (mode == 4) out += withEnd;
        if (mode == 5) out += whole;
        return 0;
    }
};

// Stands in for an instance variable statement: fixed texts for the two
// field modes.
class FakeField : public Token {
public:
    std::string literal;   // mode 10
    std::string computed;  // mode 1
    FakeField(TokenClass* owner, std::string ten, std::string one)
        : Token(TOKEN_VAR, "var", 0, 0, owner), literal(std::move(ten)), computed(std::move(one)) {
        owner->instanceVars.push_back(this);
    }
    int toJsScript(std::string& out, Parse*, int mode, int) override {
        if (mode == 10) out += literal;
        if (mode == 1) out += computed;
        return 0;
    }
};

}  // namespace cls
