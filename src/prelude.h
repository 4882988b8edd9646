// Fixed script texts of the output modules: the runtime prelude that defines
// the Quor class system, the Oskel head, the debug checkers and the
// Dictionary support.
#pragma once

#include <string>

namespace prelude {

// Opens "var Quor=window.Quor=(function(window,document){", defines Quor and
// leaves the function open ("\n" line ends).
const std::string& runtime();
// The registration function's head as the prelude writes it, and its form
// with Dictionary support.
extern const char* const kClassHead;
extern const char* const kClassHeadDic;
// Closes the prelude's function.
extern const char* const kClose;
// The mini-game prefix that finds window and document.
extern const char* const kMiniGamePrefix;
// The head of standalone builds: Quor.bind and the AS3 error classes the
// host lacks ("\n" line ends).
const std::string& standaloneHead();
// The Oskel head ("\n" line ends).
const std::string& oskelHead();
// window.__DEBUGTYPE__ and window.__DEBUGAS__.
const std::string& debugCheckers();
// Dictionary, its class-map entry and the key conversion of BREVANE.
const std::string& dictionaryLines();

}  // namespace prelude
