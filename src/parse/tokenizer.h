// Shared state and helpers of the tokenizer, the word classifier and the
// comment handler.
#pragma once

#include <string>

class Parse;
class Token;
class TokenClass;

// The real path of path (links resolved), or an empty text.
std::string realPath(const std::string& path);
// Whether the real path of a file lies inside the folders the project
// compiles from: root's folder and class path, the project folder and the
// class paths.
bool insideProjectFolders(const std::string& realFile, const Parse* root);

// The pending documentation comment; taken by var, const, function and class.
extern std::string _Comment;
// The class token created last, in whatever file.
extern TokenClass* pCurAddClass;
// Constants declared while this is on are not written.
extern bool DISBALEOUTCONST;

// Word lists: words enclosed in '|'.
extern const char* __unnowkey__;
extern const char* __sytemtype__;

// Inserts the file named by the quoted text into group (the include
// directive); parent is the group's parent.
void addInclude(Token* group, Token* parent, const char* quoted);

// Notes the tokens that an include added to group from child from on as
// coming from path.
void noteIncludedTokens(Token* group, size_t from, const std::string& path);

// Handles the comment that starts at text[start] ("//" or "/*") for group.
// Returns the index of the comment's end character (its line feed, the '/'
// of "*/" or the terminating NUL). The pending word must be flushed first.
int tokenizeComment(Token* group, const char* text, int start, int& line, int& flags, std::string& leading);

// A file warning (it fails the build) and its diagnostic line, for line of
// group's file.
void warnAt(Token* group, int line, const std::string& text);

// Benchmark support only: the tokens this thread makes from now on reuse the
// storage of every token it made so far, none of which may be used any more.
void reuseTokenStorageForBench();
