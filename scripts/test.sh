#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# The generator is CMake's default (Unix Makefiles) or the one CMAKE_GENERATOR names; a build folder keeps the one
# it was made with, so another generator gets a folder of its own.
generator=${CMAKE_GENERATOR:-Unix Makefiles}
build="$root/build/test"
if [ "$generator" != "Unix Makefiles" ]; then
    build="$root/build/test-$(echo "$generator" | tr 'A-Z ' 'a-z-')"
fi
echo "Building the test configuration in $build with the generator $generator"
# The layer check, a test entry, reads CMake's code model, which CMake writes only when asked before it configures,
# and the compiler's record of what each compilation read.
mkdir -p "$build/.cmake/api/v1/query/client-tarsel" && touch "$build/.cmake/api/v1/query/client-tarsel/codemodel-v2"
cmake -S "$root" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Debug -DTARSEL_TESTS=ON -DTARSEL_SANITIZE=ON -DCMAKE_DEPENDS_USE_COMPILER=ON
cmake --build "$build" --parallel "$jobs"

# The test programs carry their sanitizer options themselves (tests/support/SanitizerOptions.cpp).
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 300
