// TypeScript names: type names, access and constant words, class names,
// reference paths and the place of the ".ts" files.
#pragma once

#include <string>
#include <string_view>

class Token;
class TokenClass;

// The TypeScript name of an ActionScript type name ("int" -> "number",
// "Vector.<T>" -> "Array<any>", "quor.a.B" -> "quor.B", ...).
std::string typeToTsType(std::string type, const char* = nullptr);
// ":" and the TypeScript type of token's annotation; "" without TypeScript
// output, annotation or type text.
std::string toTsVarType(Token* token, const char* = nullptr);
// The return type of an async function: ":Promise<" + its TypeScript type +
// ">", or "" as toTsVarType.
std::string tsPromiseType(Token* token);
// The text of an inlined constant's literal: the literal, in TypeScript a
// number or a quoted string cast to its type, so that two constants compare
// (and switch over one) as values of that type, not as two literal types.
std::string inlinedConstant(const std::string& literal);
// Whether strict code (a TypeScript class) reserves name, so that a local or
// parameter of that name is written with "$" before it.
bool tsReservedLocal(std::string_view name);
// The head and end of what a package declares outside a class: the module
// and, for a named package, its namespace ("module quor{\nexport namespace
// a.b{\n").
std::string tsPackageOpening(const std::string& package);
std::string tsPackageClosing(const std::string& package);
// The mini name of the class that the word names (as written, imported or
// of its package), or "".
std::string tsCastType(const Token* word);
// The class (or interface) that name stands for where it is written (as
// written, imported or of its package), or null.
const TokenClass* tsClassAt(const std::string& name, const Token* where);
// The mini name of the class that name stands for where it is written, or "".
std::string tsClassName(const std::string& name, const Token* where);
// "private ", "protected " or "" in TypeScript output; always "" otherwise.
std::string getPriveOrProtect(Token* token, const char* = nullptr);
// For a constant in TypeScript output "/*const*/ " (static) or "readonly ";
// otherwise "".
std::string getConstStr(Token* token, const char* = nullptr);

// The mini name of the class registered under name, else name itself.
std::string toTsClassName(const std::string& name);
// toTsClassName of each piece of a comma-separated list.
std::string toTsClassNameS(const std::string& names);

// The reference path, without ".ts", from the file of the class declared as
// from to the file of the class to (both dotted full names).
std::string tsReferencePath(const std::string& from, const std::string& to);

// The TypeScript root for an output folder: its parent + "/ts/src/"; "" for
// an empty output folder.
std::string tsOutputRoot(const std::string& outputDir);
// The relative file name (no suffix) of a declared full name, points made
// "/"; "" when the name is empty or a part of it could leave the root
// (empty, ".", "..", a separator, a drive colon or a control byte).
std::string tsFileName(const std::string& declaredFullName);

extern const char* const kTsRuntimeName;
