#!/bin/sh
# Builds the compiler and compiles the bundled example project.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target vellox
./build/bin/vellox "$(pwd)/examples/hello/hello.as3proj;oskel=false"
