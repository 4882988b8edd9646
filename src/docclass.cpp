// The document (main) class of a project, and the wrapper that only starts
// the engine with another class.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CompilerOptions.h"
#include "diagnostics.h"
#include "xfilemethod.h"
#include "xstringmethod.h"

namespace {

[[noreturn]] void badWrapper() {
    const char* const kText = diagText<Diag::DocClassWrapperBroken>();
    if (MsgBox)
        MsgBox(kText, "compile err");
    else
        fprintf(stderr, "%s\n", kText);
    tindle_fatal_error(3);
}

[[noreturn]] void unreadableStartClass(const std::string& file) {
    const std::string text = diagText<Diag::DocClassUnreadable>(file);
    if (MsgBox) MsgBox(text.c_str(), "compile err");
    report<Diag::DocClassUnreadable>(file.c_str(), 0, file);
    tindle_fatal_error(4);
}

[[noreturn]] void noDocumentClass(const std::string& file) {
    if (MsgBox) MsgBox(diagText<Diag::DocClassMissingBox>(), "compile err");
    report<Diag::DocClassMissing>(file.c_str(), 0);
    tindle_fatal_error(5);
}

// Found after the first character of text.
bool containsLater(const char* text, const char* pattern) {
    const char* p = xstringmthod::strstr(text, pattern);
    return p && p > text;
}

}  // namespace

bool loadMainClass(std::string& mainClassFile, std::string& text) {
    mainClassFile = xfilemethod::getFile_Path(mainClassFile.c_str(), false);
    text.clear();
    xfilemethod::readtxtfile(mainClassFile.c_str(), text);

    // Without the Oskel library a Sprite subclass that only calls
    // Window.start(this, Game) hands over to Game.
    if (!_ompilerOptions_.useOskel && !text.empty() && containsLater(text.c_str(), "flash.display.Sprite") &&
        containsLater(text.c_str(), "Window.start")) {
        _ompilerOptions_.excludePaths.push_back(mainClassFile);
        const char* call = xstringmthod::strstr(text.c_str(), "Window.start") + strlen("Window.start");
        std::vector<std::string> words;
        xstringmthod::splitstr(call, "(,) \r\n\t;{}", words);
        words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
        // The call needs this and a class name; nothing has to follow it.
        if (words.size() < 2 || words[0] != "this") badWrapper();
        const std::string folder = mainClassFile.substr(0, mainClassFile.rfind('/') + 1);
        mainClassFile = xfilemethod::getFile_Path((folder + words[1] + ".as").c_str(), false);
        text.clear();
        if (!xfilemethod::readtxtfile(mainClassFile.c_str(), text)) unreadableStartClass(mainClassFile);
    }

    if (text.empty()) noDocumentClass(mainClassFile);

    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }),
               text.end());
    printf("Main Class: %s\n", mainClassFile.c_str());
    return true;
}
