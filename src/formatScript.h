// Output formatter: compacts and re-indents translated JavaScript ("\n" line
// ends only).
#pragma once

#include <string>
#include <string_view>

// eol ends each line of the result.
std::string formatScript(std::string& text, std::string_view eol = "\n");
// One compacted line, ending in "\n" unless empty.
std::string _formatOneLine_(std::string line);
// n copies of c; empty for n below 1.
std::string _nChar_(int n, char c);
// Net '{' minus '}' outside strings, regular expressions and comments.
int getLineBraceCount(std::string& line);
// True when the line holds a "//" comment.
bool endIsAnnotationText(std::string& line);
// 1 when the statement of an "if" line ends on that line, else 0.
int checkIfEnd(std::string& line);
