// Members declared in a custom namespace (ns function get x()) and the
// qualified names that reach them (ns::x, o.ns::x).
#pragma once

#include <string>

class Token;
class TokenClass;
class TokenPackage;

namespace nsmember {

// The full name of the namespace that the word w names in the file of
// package (imported, of the own package or of a wildcard import); null
// when w names none.
const std::string* namespaceNamed(TokenPackage* package, const std::string& w);

// decl, a class member declared after the namespace word ns: when the class
// also declares its name outside ns (or a super class renamed it), its name
// becomes ns$name, so that both stay apart.
void qualifyMember(Token* ns, Token* decl);

// t was written with namespace qualifiers (original is the spelling).
void noteQualified(Token* t, std::string original);

// A qualified part that names a renamed member takes the new name into the
// value of t.
void resolveQualified(Token* t);

}  // namespace nsmember
