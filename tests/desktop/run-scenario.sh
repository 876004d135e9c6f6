#!/usr/bin/env bash
# Runs one desktop scenario of the atlas program:
#   run-scenario.sh SCENARIO ATLAS SAMPLE OUT
# SCENARIO names a function scenario_<name> of scenarios.sh, ATLAS the program, SAMPLE a
# sample product written by `samplegen --small`, OUT the folder for the home, the log and,
# when the scenario fails, its screenshots.
set -u
[ $# -eq 4 ] || { sed -n 2,6p "$0"; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
scenario=$1
ATLAS=$2
SAMPLE=$(cd "$3" && pwd)
OUT=$4
for tool in Xvfb openbox xdotool xprop import compare; do
    command -v $tool >/dev/null || { echo "desktop: $tool is missing (scripts/bootstrap installs it)" >&2; exit 1; }
done
. "$here/desktop.sh"
. "$here/scenarios.sh"
declare -F "scenario_$scenario" >/dev/null || { echo "desktop: no scenario '$scenario'" >&2; exit 2; }
"scenario_$scenario"
log "$scenario passed"
# A passing scenario leaves no screenshots behind, unless DESKTOP_KEEP_SHOTS is set.
[ -n "${DESKTOP_KEEP_SHOTS:-}" ] || rm -rf "$OUT/shots"
