/*
 * Reports on stderr that rewriting is unsupported and does nothing else; a null path is printed as
 * empty text.
 */
#include "flashtooskel.h"

#include <cstdio>

FlashToOskel::FlashToOskel(const char* folder, const char*, int mode) {
    fprintf(stderr, "Flash project rewriting is not supported (mode %d, %s).\n", mode, folder ? folder : "");
}

void FlashToOskel::PreChangeFlash(const char* projectPath) {
    fprintf(stderr, "Flash project rewriting is not supported (%s).\n", projectPath ? projectPath : "");
}
