// Test support only: the compiler itself never clears its registries.
#pragma once

// Empties every class, package, namespace and file registry, the loaded-file
// map and the pre-scan's once-maps, and clears the main class.
void resetRegistriesForTests();

// Empties only the pre-scan's once-maps of scanned files and folders.
void resetPrescanForTests();
