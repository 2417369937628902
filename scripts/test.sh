#!/usr/bin/env bash
# Builds the Debug configuration with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-test/ and runs every test offscreen. Fails when no test ran.
# Usage: scripts/test.sh [--ci] [ctest arguments]
# --ci adds scripts/ci-checks.sh afterwards: the core-only build, the
# clang build and clang-tidy, each in its own build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

ci=false
if [[ "${1:-}" == --ci ]]; then
  ci=true
  shift
fi

groups=(build test)
"$ci" && groups+=(ci)
scripts/deps.sh "${groups[@]}"
scripts/check-format.sh
cmake --preset test >/dev/null
cmake --build --preset test -j"$(nproc)"
ctest --preset test -j"$(nproc)" "$@"
if "$ci"; then
  scripts/ci-checks.sh
fi
