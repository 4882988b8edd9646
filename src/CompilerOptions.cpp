#include "CompilerOptions.h"

#include <cstdio>
#include <cstring>

#include "diagnostics.h"

bool CompilerOptions::ReservedComment = false;
CompilerOptions _ompilerOptions_;
std::string projectFileNBame;

CompilerOptions::CompilerOptions() { defines.max_load_factor(1.0f); }

void CompilerOptions::read(const char* request, const char* oskelLibraryFolder) {
    (void)oskelLibraryFolder;
    const char* semi = strchr(request, ';');
    std::string options;
    if (semi && semi != request) {
        projectFileNBame.assign(request, semi - request);
        options = semi;
    } else {
        projectFileNBame = request;
    }
    __MYPRINTF__("Project file: %s.\n", projectFileNBame.c_str());
}
