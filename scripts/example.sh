#!/bin/sh
# Builds the compiler, compiles the bundled example project and runs its
# output under Node.js.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target vellox
./build/bin/vellox "$(pwd)/examples/hello/hello.as3proj;oskel=false"
echo
echo "--- running examples/hello/bin/h5/hello.max.js under Node.js ---"
node -e "global.window=global;global.document={};require('vm').runInThisContext(require('fs').readFileSync(process.argv[1],'utf8'))" \
    "$(pwd)/examples/hello/bin/h5/hello.max.js"
