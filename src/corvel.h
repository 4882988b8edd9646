// The driver: command-line dispatch and the build pipeline.
#pragma once

int _tmain1(int argc, const char** argv);

// Runs a build with the settings already read into _ompilerOptions_.
// Ends the process itself when the build fails.
void runBuild();
