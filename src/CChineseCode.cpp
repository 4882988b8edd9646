/*
 * Encodes a number as UTF-8 by choosing the lead byte and the number of continuation bytes from
 * its range.
 */
#include "CChineseCode.h"

char* CChineseCode::UnicodeToUTF8(unsigned int codePoint, char* out) {
    if (!out) return nullptr;
    int tail;  // continuation bytes
    unsigned char lead;
    if (codePoint <= 0x7F) {
        *out++ = static_cast<char>(codePoint);
        return out;
    } else if (codePoint <= 0x7FF) {
        tail = 1, lead = 0xC0;
    } else if (codePoint <= 0xFFFF) {
        tail = 2, lead = 0xE0;
    } else if (codePoint <= 0x1FFFFF) {
        tail = 3, lead = 0xF0;
    } else if (codePoint <= 0x3FFFFFF) {
        tail = 4, lead = 0xF8;
    } else {
        tail = 5, lead = 0xFC;
    }
    // Bits above 31 have no place in the six-byte form.
    *out++ = static_cast<char>(lead | ((codePoint >> (6 * tail)) & (0x3Fu >> tail)));
    // Six bits a byte, highest first: 0x20AC has the lead byte E2 and then gives 82 and AC. No
    // terminating zero is written.
    for (int i = tail - 1; i >= 0; --i) *out++ = static_cast<char>(0x80 | ((codePoint >> (6 * i)) & 0x3F));
    return out;
}
