// XML literals: the test at a '<' and the two readers that turn a literal
// into JavaScript building an XML object.
#pragma once

#include <string>

class Token;

// s points at a '<'. True when the text from there reads as a complete XML
// element (nested elements, text, comments and CDATA sections included), or
// as a list of them written <>...</>.
bool isXml(const char* s);

// Reads one node for isXml: returns where the next node starts, or null when
// no node can be read at p. depth follows the opening and closing tags;
// status is 0 when a node was read, negative otherwise.
const char* _IsXMLNode(const char* p, int& depth, int& status);

// isXml for the tokenizer: the end of the literal, or null. A failed scan
// spends its length from budget; nothing is scanned once budget is spent.
const char* xmlLiteralEnd(const char* s, long long& budget);

// Reads the literal at s (s[0] == '<') as the text of one JavaScript string
// literal, without the quotes; pos (the index of the '<' in the caller's
// text) moves past the literal. On a malformed literal the result is
// "xml err" and pos does not move.
std::string toXmlEnd(const char* s, int& line, int& pos);

// Reads the literal at s and appends tokens building it to group: raw pieces
// of 'new XML("...")' joined by "+" with one ( ) group per embedded
// {expression}. pos moves past the literal. On a malformed literal nothing
// is appended, pos does not move and the result starts with "xml err".
std::string AddXML(const char* s, int& line, int& pos, Token* group);

// A copy of s for a JavaScript string literal: '"' -> \", line feed -> \n,
// backslash -> \\.
std::string stringToText(const char* s);
