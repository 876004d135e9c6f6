#!/usr/bin/env bash
# Sets up a machine if needed, builds, and runs every test. Extra arguments go to ctest
# (for example: ./test.sh -R string).
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap
scripts/build
# One CTest run for all tests: gl tests get their xcb and Mesa settings from their own
# test properties, all others run offscreen; Xvfb is there for the gl ones.
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)" "$@"
