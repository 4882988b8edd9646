// Truncation of the values stored in int and uint variables: AS3 converts
// every value written to such a variable, JavaScript keeps it as it is.
#pragma once

#include <cstddef>
#include <string>

#include "Token.h"

class Parse;

namespace intcoerce {

// "|0" for int, ">>>0" for uint, null for every other type.
const char* truncationFor(const std::string& type);
// truncationFor, and for the conversions that a store into a Boolean,
// String or Number makes: "!!", "String" or "Number", written before the
// value in brackets.
const char* conversionFor(const std::string& type);

// Whether word t stands for the variable or parameter that the name chain
// recorded as its declaration (t->refToken): name, this.name, Class.name.
bool namesDeclaration(const Token* t);

// The conversion that the value in slots [from, to) of v, already written,
// needs when stored into a target converted with cut (from conversionFor):
// cut itself, "Quor.__str" for a String target and a value that may be null
// or of any type, or null when its form already has the target's type. In
// TypeScript a truncation of a value that is not a number is "as any|0"
// ("(as any)|0" for more than one operand; ">>>0" for uint), cast first.
const char* conversionNeeded(const TokenVector_t& v, size_t from, size_t to, const char* cut);

// The declared type of the member variable (or, called, the return type of
// the method) that word t names through a reference of a project class
// (r.m, this.r.m, K.r.m, r.a.m), or null.
const std::string* memberTypeThrough(const Token* t, bool called = false);

// The declared type of the member variable that word t (".m") names after a
// cast to a project class (T(x).m) or an element of a vector of one
// (v[i].m), or null.
const std::string* memberTypeAfter(const Token* t);

// Writes the comma-separated children of group (call arguments, literal
// elements), each truncated with cut where its form needs it; the first
// `skip` of them (the index and count of a splice) are left as they are.
void writeElements(Token* group, std::string& text, Parse* file, int flag, const char* cut, size_t skip = 0);

// Puts text from `at` on in brackets followed by cut (a truncation) or
// after it (a conversion).
void wrap(std::string& text, size_t at, const char* cut);

}  // namespace intcoerce
