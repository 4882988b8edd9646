// Writers of TokenJs*.cpp that other token files call.
#pragma once

#include <cstddef>
#include <string>

#include "Token.h"

// The receiver that the word callee, ending with a point, ends (x.i. or the
// point after x.children()[0]), as written: taken off text, before the last
// tail characters, and returned; empty when the text does not end with it.
std::string takeBackReceiver(Token* callee, std::string& text, size_t tail, Parse* file, int mode, int flag);
// Whether the word names a variable or getter declared Dictionary (d, this.d,
// r.d with r of a known class, K.d).
bool namesDictionary(Token* word);
