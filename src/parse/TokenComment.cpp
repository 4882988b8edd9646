// Comments: directives written as comments act here; any other comment
// becomes the pending documentation comment.
#include <cstdlib>
#include <cstring>
#include <string>

#include "TranslateSettings.h"
#include "Parse.h"
#include "Token.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "parallel.h"
#include "tokenizer.h"
#include "xfilemethod.h"
#include "xstringmethod.h"

namespace {

// Takes one comment out of the source and either acts on the directives in it or leaves its text
// in _Comment for documentation. Directives change state at different levels: the caller's flags,
// the group or its last child, the Parse and its ScriptFile, or settings shared by the whole run.
// The exact-match forms for async, package saving and await return at once. The bracketed ones are
// tested one after another, so a single comment may carry several, and each match empties
// _Comment.
bool has(const std::string& s, const char* key) { return s.find(key) != std::string::npos; }

// The number after "[FILEINDEX:"; 0 when none.
int fileIndexOf(const std::string& body) {
    // The key must be present in body, as the caller has checked; find would otherwise return npos
    // and the offset would be meaningless.
    const char* p = body.c_str() + body.find("[FILEINDEX:") + strlen("[FILEINDEX:");
    long v = strtol(p, nullptr, 10);
    if (v > 0x7FFFFFFFL) v = 0x7FFFFFFFL;
    if (v < -0x7FFFFFFFL) v = -0x7FFFFFFFL;
    return static_cast<int>(v);
}

// The folder named by "[COMPILER OPTIONS:EXCLUDE <path>]". Without a blank
// after the keyword the path follows it directly (after a ':' or '=').
std::string excludedPath(const std::string& body, bool block) {
    static const char key[] = "[COMPILER OPTIONS:EXCLUDE";
    size_t from = body.find(key) + strlen(key);
    size_t close = body.find(']', from);
    size_t stop = close == std::string::npos ? body.size() : close;
    // An unclosed directive in a block comment runs to the end of body, whose last character is
    // the comment's own '*' and not part of the path.
    if (close == std::string::npos && block && stop > from && body[stop - 1] == '*') --stop;
    size_t blank = body.find_first_of(" \t", from);
    // A blank past the ']' belongs to later text: "EXCLUDE=gen] old" still yields "gen", through
    // the branch below.
    if (blank != std::string::npos && blank < stop) {
        from = blank + 1;
    } else if (from < stop && (body[from] == ':' || body[from] == '=')) {
        ++from;
    }
    std::string path = body.substr(from, stop - from);
    size_t a = path.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    size_t b = path.find_last_not_of(" \t");
    return path.substr(a, b - a + 1);
}

}  // namespace

int tokenizeComment(Token* group, const char* text, int start, int& line, int& flags, std::string& leading) {
    const bool block = text[start + 1] == '*';
    // Kept because getAnnotationText moves line on, while the warning must point at the opening.
    const int startLine = line;
    const int end = xstringmthod::getAnnotationText(text, start, line);
    // What follows an open comment would be lost without a word.
    if (block && !text[end]) warnAt(group, startLine, diagText<Diag::UnterminatedComment>());
    // A block comment's text ends with its '*', a line comment's has no
    // line break.
    const std::string body(text + start, end - start);
    Parse* root = group->root;

    if (block) {
        // body stops before the closing '/', so these literals end in '*'; extra blanks or words
        // inside the comment prevent a match.
        if (body == "/*async*") {
            flags |= TOKEN_FLAG_ASYNC;
            _Comment.clear();
            return end;
        }
        if (body == "/*[PACKAGE-SAVEDISBALE]*") {
            if (root) root->enabled = 0;
            _Comment.clear();
            return end;
        }
        if (body == "/*await*") {
            // The word becomes a real token: start + 2 is its 'a' and start + 6 its final 't'.
            group->_addWord_(text, text + start + 2, start + 6, line, group, flags, leading);
            _Comment.clear();
            return end;
        }
    }

    _Comment = "\n" + body + (block ? "/\n" : "\n");

    // Marks the token just before the comment; a TokenNew so marked writes its keyword with a SAFE
    // note.
    if (body == "/*[STATIC SAFE]*" && group->childs.size() >= 2 && group->childs.back()) {
        group->childs.back()->safeFlag = 1;
        _Comment.clear();
    }
    if (has(body, "[FILEINDEX:")) {
        if (root && root->scriptFile) root->scriptFile->fileIndex = fileIndexOf(body);
        _Comment.clear();
    }
    if (has(body, "[COMPILER OPTIONS:ForcedCompile]")) {
        if (root) {
            root->forcedCompile = 1;
            if (ScriptFile* f = root->scriptFile) parallel::shared([f] { ScriptFile::firstFiles[f->path] = f; });
        }
        _Comment.clear();
    }
    if (has(body, "[DISABLE-ADD-VARIABLE-DEFAULT-VALUE]")) {
        group->noDefaultValue = 1;
        _Comment.clear();
    }
    if (has(body, "[COMPILER OPTIONS:DISABLE2SYNC]")) _Comment.clear();
    if (has(body, "[DISBALEOUTCONST-BEGIN]")) {
        // The switch is not tied to group, so it stays on after this comment until an END
        // directive.
        DISBALEOUTCONST = true;
        constSwitchInherited = false;
        _Comment.clear();
    }
    if (has(body, "[DISBALEOUTCONST-END]")) {
        DISBALEOUTCONST = false;
        constSwitchInherited = false;
        _Comment.clear();
    }
    if (has(body, "[COMPILER OPTIONS:EXCLUDE")) {
        const std::string path = excludedPath(body, block);
        const bool absolute = !path.empty() && (path[0] == '/' || (path.size() > 1 && path[1] == ':'));
        // A relative path needs the folder of root, so "gen" in /src/app becomes /src/app/gen;
        // without a root it is dropped.
        if (!path.empty() && (absolute || root)) {
            const std::string full = absolute ? path : root->folder + "/" + path;
            parallel::shared([excluded = xfilemethod::getFile_Path(full.c_str(), false)] {
                translateSettings().excludePaths.push_back(excluded);
            });
        }
        _Comment.clear();
    }

    // The line feed that ends a line comment stays in the layout.
    if (!block && text[end] == '\n') leading += '\n';
    return end;
}
