/*
 * Passes the command line on to _tmain1, then returns 0.
 */
#include "Corvel.h"

int main(int argc, char** argv) {
    _tmain1(argc, const_cast<const char**>(argv));
    return 0;
}
