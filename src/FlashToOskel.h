// The Flash project rewriter: rewrites the imports of a Flash project's
// ActionScript sources in place between Flash names and Oskel names, writes
// the starter classes and registers link classes with SWFTools.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class FlashToOskel {
public:
    // Link-class key ("/game/ui/HeroPanel.as") to the class's short name.
    std::unordered_map<std::string, std::string> linkClassMap;
    // The same keys in the order of the list file.
    std::vector<std::string> linkClassKeys;
    // What the rewriter does.
    enum Mode : int {
        TO_OSKEL = -1,              // imports to Oskel names
        TO_OSKEL_AND_STARTERS = 1,  // the same, then the starter classes
        TO_FLASH = -3,              // imports to Flash names
        LINK_FROM_LIST = 2,         // link classes from a list
        LINK_WITHOUT_LIST = -2,     // link classes without a list
    };
    int mode = 0;

    // Does all the work of one mode for one folder; listFile is the rest of
    // a "/F", "/L" or "/l" switch, or null.
    FlashToOskel(const char* folder, const char* listFile, int mode);
    // An idle rewriter for one mode: walks nothing.
    explicit FlashToOskel(int mode);

    // Rewrites every class-path folder of a FlashDevelop or Flash Builder
    // project file to Flash names.
    static void PreChangeFlash(const char* projectPath);

    // Reads the link-class list; false when the file cannot be read.
    bool readini(const char* listPath);
    // Rewrites the imports of one source file; true when it was written.
    bool changeOneFile(const char* path);
    // Registers one source file when the list names it; true when written.
    bool addLinkClass(const char* path);

    // The text with the names of its package-level imports converted.
    std::string adjustScript(std::string& text, const char* path);
    // Converts name in place in the direction of the mode.
    void paceNameToOskel(std::string& name, const char* path);
    static void paceNameTo_oskel(std::string& name, const char* path);
    static void paceNameTo_flash(std::string& name, const char* path);

    // Adds the SWFTools import, the forced-compile directive and the
    // registration call to a class; true when text was changed.
    bool _adjustLinkClass_(std::string& text, std::string className);

    static const char* StarterGameClass();
    static const char* StarterMainClass();

private:
    // Why the last _adjustLinkClass_ left a file unchanged, when not simply
    // because it was registered already.
    std::string linkProblem;

    void writeStarterClasses(const std::string& folder);
};
