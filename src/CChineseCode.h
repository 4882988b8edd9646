// Character encoding helpers.
#pragma once

class CChineseCode {
public:
    // Writes the UTF-8 bytes of codePoint (one to six bytes, the original
    // UTF-8 scheme for values above 0x10FFFF) at out and returns the position
    // after them; writes nothing and returns null without a buffer.
    static char* UnicodeToUTF8(unsigned int codePoint, char* out);
};
