// The Flash project rewriter.
#pragma once

class FlashToOskel {
public:
    // Does all the work of one rewriter mode.
    FlashToOskel(const char* folder, const char* listFile, int mode);
    static void PreChangeFlash(const char* projectPath);
};
