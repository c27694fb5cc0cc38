#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

build="$root/build/test"
# The layer check, a test entry, reads CMake's code model, which CMake writes only when asked before it configures,
# and the compiler's dependency files.
mkdir -p "$build/.cmake/api/v1/query/client-tarsel" && touch "$build/.cmake/api/v1/query/client-tarsel/codemodel-v2"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTARSEL_TESTS=ON -DTARSEL_SANITIZE=ON -DCMAKE_DEPENDS_USE_COMPILER=ON
cmake --build "$build" --parallel "$jobs"

# The test programs carry their sanitizer options themselves (tests/support/SanitizerOptions.cpp).
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 300
