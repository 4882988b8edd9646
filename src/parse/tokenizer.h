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
// These three carry over from file to file in the order files are tokenized
// on the build's thread; a thread that tokenizes a file ahead of its turn
// has its own (beginAhead).
extern thread_local std::string _Comment;
// The class token created last, in whatever file.
extern thread_local TokenClass* pCurAddClass;
// Constants declared while this is on are not written.
extern thread_local bool DISBALEOUTCONST;
// DISBALEOUTCONST is still as a file tokenized ahead found it.
extern thread_local bool constSwitchInherited;

// The four marks above, saved and put back around a nested tokenize; read
// and written where they are defined.
struct CarriedMarks {
    std::string comment;
    TokenClass* lastClass;
    bool noConst;
    bool noConstInherited;
};
CarriedMarks saveCarriedMarks();
void restoreCarriedMarks(CarriedMarks&& marks);

// What a file tokenized ahead of its turn took from the files before it and
// leaves to the files after it.
struct CarriedState {
    // It read a state the files before it leave (and took it as none).
    bool readComment = false, readClass = false, readConstSwitch = false;
    // It set a state; the value it leaves.
    bool setComment = false, setClass = false, setConstSwitch = false;
    std::string comment;
    TokenClass* lastClass = nullptr;
    bool constSwitch = false;
};
// The three states above on this thread start as left by no earlier file,
// marked so that a read of them before the file sets them is noted.
void beginAhead();
// What the file tokenized since beginAhead() took and leaves.
CarriedState endAhead();
// Whether the states of this thread differ from what the file read, so that
// it must be tokenized again in its turn.
bool carriedStateDiffers(const CarriedState& c);
// Takes over, on this thread, the states the file leaves.
void applyCarriedState(const CarriedState& c);
// Builds the word table before several threads tokenize at once.
void prepareWordTable();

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
