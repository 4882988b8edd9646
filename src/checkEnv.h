// Host routines: the caution message box and the Flash Builder workspace
// list from the editor's preference file.
#pragma once

#include <string>
#include <vector>

// The message-box hook of ";msgbox=true": shows text as a caution (see
// showCaution) with the desktop dialog program /usr/bin/zenity. The title
// is not shown. Returns the dialog's exit status, 0 without a dialog.
int MessageBox1(const char* text, const char* title);

// Writes text to standard error as a marked caution block; then, when
// dialogProgram (may be null) is an executable file, runs it with
// "--warning --no-markup --text=<text>" and waits until it is closed. The
// text is one argument of the program and never passes through a shell.
int showCaution(const char* text, const char* dialogProgram);

// The recent workspace folders of Flash Builder 4.5 (version 10), 4.6 (11)
// or 4.7 (12), from the first installation folder below
// $HOME/Documents/Adobe Flash Builder 4.x/cascaded/. The list is emptied
// first and stays empty when nothing is found; false only without HOME.
bool ReadFbSetup(int version, std::vector<std::string>& workspaces);

// Backslash escapes of a preference value: "\n" is a line feed, "\u" becomes
// "%u" (for xstringmthod::unescape), any other escaped character stands for
// itself.
std::string checkToString(const char* s);
