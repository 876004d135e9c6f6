#!/usr/bin/env bash
# Sets up a machine if needed, builds, and runs every test. Extra arguments go to ctest
# (for example: ./test.sh -R string). When VELMORA_TIMINGS names a file, the wall-clock
# and processor times of the build and of the test run are appended to it (.ci/run).
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap

source scripts/timed.sh

timed build scripts/build
# One CTest run for all tests: gl tests start their own Xvfb from their test main, all
# others run offscreen; the shared Xvfb is there for tests that draw with the display set.
timed tests xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)" "$@"
