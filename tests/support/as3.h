// Fixtures for tests that drive the compiler in process: a fresh build state
// around each test, AS3 source files in a temporary folder loaded,
// pre-scanned and parsed as the driver does it, output modules written into a
// temporary folder, and small token builders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BuildState.h"
#include "CompilerOptions.h"
#include "OneScriptFile.h"
#include "Parse.h"
#include "ScriptFile.h"
#include "Token.h"
#include "TokenClass.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "support/support.h"
#include "tokenizer.h"

namespace as3 {

namespace fs = std::filesystem;

// A fresh build state around each test.
class FreshRegistries : public ::testing::Test {
public:
    void SetUp() override { buildState().reset(); }
    void TearDown() override { buildState().reset(); }
};

// Source files in a fresh temporary folder, loaded, pre-scanned and parsed
// as the driver does it; the errors a test recorded are dropped afterwards.
// Public, so that table cases can build their own files.
class SourceFiles : public FreshRegistries {
public:
    explicit SourceFiles(std::string tag = "vellox_as3") : tag_(std::move(tag)) {}

    void SetUp() override {
        FreshRegistries::SetUp();
        errors_ = ScriptErr::__ERRS.size();
        dir_ = tmp_.emplace(tag_).path();
    }
    void TearDown() override {
        tmp_.reset();
        if (ScriptErr::__ERRS.size() > errors_) ScriptErr::__ERRS.resize(errors_);
        FreshRegistries::TearDown();
    }

    std::string pathOf(const std::string& rel) const { return (dir_ / rel).string(); }

    std::string write(const std::string& rel, const std::string& text) const { return tmp_->write(rel, text).string(); }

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

    // The errors recorded since the test began.
    std::vector<ScriptErr*> newErrorRecords() const {
        return std::vector<ScriptErr*>(ScriptErr::__ERRS.begin() + static_cast<long>(errors_), ScriptErr::__ERRS.end());
    }
    std::vector<std::string> newErrors() const {
        std::vector<std::string> out;
        for (size_t i = errors_; i < ScriptErr::__ERRS.size(); ++i) out.push_back(ScriptErr::__ERRS[i]->message);
        return out;
    }

private:
    std::string tag_;
    std::optional<support::TempDir> tmp_;

public:
    fs::path dir_;
    size_t errors_ = 0;
};

// Output modules written into a fresh temporary folder (its subfolder out,
// when named), with a fresh build state around each test.
class ModuleFolder : public ::testing::Test {
protected:
    explicit ModuleFolder(std::string tag, std::string out = "") : tag_(std::move(tag)), out_(std::move(out)) {}

    void SetUp() override {
        buildState().reset();
        dir_ = tmp_.emplace(tag_).path();
        outDir_ = out_.empty() ? dir_ : dir_ / out_;
        fs::create_directories(outDir_);
        _ompilerOptions_.outputDir = outDir_.string() + "/";
    }
    void TearDown() override {
        tmp_.reset();
        buildState().reset();
    }

private:
    std::string tag_, out_;
    std::optional<support::TempDir> tmp_;

protected:
    fs::path dir_;
    fs::path outDir_;
};

// A file's text, as the generic emitter writes it.
inline std::string emit(Parse* p) {
    std::string out;
    p->toJsScript(out, p, 0, 0);
    return out;
}

// A file's translation, as the driver writes it.
inline std::string translate(Parse* p) {
    p->toJavaScript();
    return p->jsText;
}

inline Token* word(const char* v, const char* lead = "") {
    Token* t = new Token(TOKEN_WORD, v, 0, 0, nullptr);
    t->leadingText = lead;
    return t;
}

inline Token* group(int type, std::initializer_list<Token*> kids) {
    Token* g = new Token(type, "", 0, 0, nullptr);
    for (Token* k : kids) g->push(k);
    return g;
}

// The message boxes shown while the guard lives, as "title|text"; the hook
// before it is put back afterwards.
class ShownBoxes {
public:
    ShownBoxes() : saved_(MsgBox) {
        list().clear();
        MsgBox = [](const char* text, const char* title) { list().push_back(std::string(title) + "|" + text); };
    }
    ~ShownBoxes() { MsgBox = saved_; }
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;

    const std::vector<std::string>& shown() const { return list(); }

private:
    static std::vector<std::string>& list() {
        static std::vector<std::string> boxes;
        return boxes;
    }
    MsgBoxFn saved_;
};

// A define of the compiler options for the life of the guard.
struct DefineGuard {
    std::string name;
    DefineGuard(const char* n, const char* v) : name(n) { _ompilerOptions_.defines[n] = v; }
    ~DefineGuard() { _ompilerOptions_.defines.erase(name); }
};

}  // namespace as3
