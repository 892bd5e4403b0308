#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and UBSan with
# warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVELKARO_SANITIZE=ON -DVELKARO_WERROR=ON >/dev/null
cmake --build build/test -j"$(nproc)"
# A sanitizer's halt gets its own exit code: a test that expects 1 (a failed expectation) or
# 2 (a bad script) can then never pass on a sanitizer's report.
export ASAN_OPTIONS=detect_leaks=1:exitcode=87
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86
ctest --test-dir build/test --output-on-failure -j"$(nproc)" --timeout 300
