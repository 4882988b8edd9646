// The translator interface: parses source files into Parse roots.
#pragma once

#include <vector>

class Parse;

class As3ToScript {
public:
    std::vector<Parse*> parseList;
    virtual bool withFile(const char* path) = 0;
    virtual ~As3ToScript() = default;
};
