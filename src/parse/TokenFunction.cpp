#include "TokenFunction.h"

TokenFunction* TokenFunction::getClassTokenFunction() {
    if (isMember) return this;
    return parent ? parent->getClassTokenFunction() : nullptr;
}
