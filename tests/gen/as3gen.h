// Random valid AS3 programs with the lines they must print. A program is a
// tree built from a seed; the same tree prints as AS3 source and is run by a
// small interpreter with AS3's rules (int and uint wrap on stores, arithmetic
// is on doubles, numbers print as ECMAScript's Number::toString), which gives
// the expected trace output.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace as3gen {

// Constructs that are generated only when switched on.
struct Features {
    bool wordsAsNames = true;       // dynamic, final, get, set, each, ... as names and object keys
    bool incDecInExpr = true;       // i++ and --u inside an expression
    bool intIncDecLimits = true;    // ++ and -- of an int at its limits
    bool logicalAssign = true;      // ||= and &&=
    bool untypedStores = true;      // untyped values stored into typed variables
    bool intFieldInits = true;      // instance int and uint fields with initialisers
    bool stringOfInstance = true;   // String(instance) of a class without toString
    bool staticInitReads = false;   // static initialisers that read other statics or call a class
};

struct Program {
    int seed = 0;
    std::string cls;                             // the class whose static run() prints the lines
    std::vector<std::string> expected;           // printed lines, each starting with tag
    std::string tag;                             // "g<seed>"
    std::map<std::string, std::string> sources;  // file name below src/ -> AS3 text
};

Program generate(int seed, const Features& features);

// ECMAScript's Number::toString(10), which AS3's String(Number) matches.
std::string numberText(double d);

}  // namespace as3gen
