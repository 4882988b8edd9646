// Helpers that the token writers of TokenJs*.cpp share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Parse.h"
#include "Token.h"
#include "tokenutil.h"
#include "xstringmethod.h"

namespace tokenjs {

using std::string;
using std::string_view;
constexpr size_t npos = string::npos;

using PrefixOp = EmitState::Prefix;

using tokenutil::assignmentAfter;
using tokenutil::endsOperand;
using tokenutil::hasLineBreak;
using tokenutil::isEmbedGroup;
using tokenutil::isInsertedSemicolon;
using tokenutil::isPlainAssign;
using tokenutil::sibling;
using xstringmthod::startsWith;

// TokenJs.cpp
bool isIncDec(const Token* t);
bool isPrefixOperator(const Token* op);
EmitState& emitStateOf(const Token* t);
// While this holds, an attribute reference followed by an assignment operator is written as a
// read. AssignGuard keeps the word in assignedTargets while the value is written.
bool isBeingAssigned(const Token* t);
void restorePrefix(string& text, const PrefixOp& p, size_t mark);
string_view stripMarkers(string_view s);
// from is an absolute sibling index and so is the result: callers subtract t->index to get slots.
// With x.@n at 4 and += at 5, from is 6, and a value ending there consumes 2. A count above 1
// makes writeAttribute parenthesize the value.
long writeValue(Token* t, string& out, Parse* file, int mode, int flag, long from, int& count);
long receiverStart(const TokenVector_t& v, long at);
string rewrite(Token* parent, long from, long to, Parse* file, int mode, int flag);
void writeChilds(Token* t, string& text, Parse* file, int flag);

// TokenJsE4x.cpp
int writeAttribute(Token* t, string& text, Parse* file, int mode, int flag, const string& f, size_t k,
                   const PrefixOp& prefix, size_t mark, int extra);
bool followsGroup(const Token* t);
// Edits t's value, and disables a [ ] group used as the argument: x..a.b becomes
// x.getAllChildByName('a').b.
void rewriteDescendants(Token* t, Parse* file, int mode, int flag);

// TokenJsStores.cpp
const char* storedConversion(Token* t, const Token* op);
bool keepsInteger(const string& op, const char* cut);
long writeAssignedValue(Token* t, string& out, Parse* file, int mode, int flag, long from, int& count);
// A result below from means that no value was found. A plain store wraps the text from mark on
// when needed is set; a compound store ignores both and wraps the whole assignment.
long writeTruncatedValue(Token* t, string& text, Parse* file, int mode, int flag, long from, const char* cut,
                         const char*& needed, size_t& mark);
int writeTruncatedAssignment(Token* t, string& text, Parse* file, int mode, int flag, const string& f,
                             const Token* op, int opSlots, const char* cut);
bool standsAlone(const Token* t, long first, long last);
string wrappedStep(const string& f, char step, const char* cut);
void writeUpdateValue(string& text, const string& update, bool prefixed, char step, const char* cut);
// Takes back a prefix operator already in text; on false the vector store is given up.
bool takeWrittenPrefix(string& text, const Token* op, const Token* t);
int writeIntUpdate(Token* t, string& text, const string& f, const char* cut, long first = -1);
string takeReceiver(Token* t, string& text, Parse* file, int mode, int flag, long& first);
int writeReturn(Token* t, string& text, Parse* file, int mode, int flag);

// TokenJsCollections.cpp
int writeVectorStore(Token* t, string& text, Parse* file, int mode, int flag, const string& f);
int writeVectorPush(Token* t, string& text, Parse* file, int flag, const string& f);
// f must end with .length: v.length += 2 passes v and v.length+(2) to Quor.__veclen.
int writeVectorLength(Token* t, string& text, Parse* file, int mode, int flag, const string& f);
int writeDictionaryIndex(Token* t, string& text, Parse* file, int flag, const string& f);
bool testsDictionaryKey(Token* t);

}  // namespace tokenjs
