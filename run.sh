#!/usr/bin/env bash
# Sets up a machine if needed, builds, makes the sample content once and starts a program:
#   ./run.sh          the atlas program on the sample atlas product (its globe button starts
#                     the globe program, which finds the globe-server stand-in)
#   ./run.sh globe    the globe program with the globe-server stand-in on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap
scripts/build

sample=sample-data
samplegen=build/tools/samplegen/samplegen
# The generator stamps a completed folder with its content version; a newer generator
# writes the folder again.
if [ -x "$samplegen" ] && [ "$(cat "$sample/.complete" 2>/dev/null)" != "$("$samplegen" --version)" ]; then
    echo "run.sh: writing the sample atlas product to $sample/ (once)"
    "$samplegen" --out "$sample"
fi
# The globe program's resource folder (interface folders, data folder, style sheet), written
# and stamped the same way. Both modes name it, so a globe started by the atlas finds it too.
globe_resources=.cache/run/globe-resources
if [ -x "$samplegen" ] && [ "$(cat "$globe_resources/.complete" 2>/dev/null)" != "$("$samplegen" --version)" ]; then
    mkdir -p "$(dirname "$globe_resources")"
    "$samplegen" --globe "$globe_resources"
fi
export VELMORA_GLOBE_RESOURCES="${VELMORA_GLOBE_RESOURCES:-$PWD/$globe_resources}"

# The globe program talks to the globe-server stand-in on the loopback address (TLS, the
# sample server folder). The run keeps the globe's per-user folders below .cache/run (its
# HOME), where its configuration names the stand-in and the stand-in's certificate. Sets
# GLOBE_HOME and globe_server_pid; returns 1 when the stand-in is not built.
start_globe_server()
{
    local server=build/tools/globeserver/globeserver
    local certificate=build/tools/globeserver/globeserver-cert.pem
    local key=build/tools/globeserver/globeserver-key.pem
    [ -x "$server" ] && [ -f "$certificate" ] || return 1
    # The stand-in prints its address, then every request line: the run's request log.
    # VELMORA_GLOBESERVER_HOLD=MS holds each answer back MS milliseconds, as a slow line would,
    # and the log then counts the requests under way at each one.
    local address_file=.cache/run/globeserver.log address=
    mkdir -p .cache/run
    "$server" --root "$sample/server" --tls "$certificate" "$key" \
        ${VELMORA_GLOBESERVER_HOLD:+--hold "$VELMORA_GLOBESERVER_HOLD"} >"$address_file" &
    globe_server_pid=$!
    for _ in $(seq 1 300); do
        address=$(head -n 1 "$address_file")
        if [ -n "$address" ] || ! kill -0 "$globe_server_pid" 2>/dev/null; then break; fi
        sleep 0.1
    done
    if [ -z "$address" ]; then
        echo "run.sh: the globe-server stand-in did not start" >&2
        exit 1
    fi
    echo "run.sh: globe-server stand-in on $address (requests in $address_file)"
    GLOBE_HOME="$PWD/.cache/run/globe-home"
    local settings="$GLOBE_HOME/.Velmora Ravave Online 4/settings"
    mkdir -p "$settings"
    # The program only reads this file; each run names the port the stand-in got. The other
    # keys come from the preset of the resource folder.
    local preset="$globe_resources/daten/config3.txt"
    {
        if [ -f "$preset" ]; then
            grep -v -E '^(GLOBESERVER|MAPXMLSERVER|SATSERVER|SATHTTPS|CAFILE)\b' "$preset" || true
        else
            printf 'ATLASCODE\tINT\t570310\n'
        fi
        printf '%s\t%s\t%s\n' \
        GLOBESERVER STR "$address" \
        MAPXMLSERVER STR "$address" \
        SATSERVER STR "$address" \
        SATHTTPS INT 1 \
        CAFILE STR "$PWD/$certificate"
    } >"$settings/config3.txt"
}

options=()
case "${1:-atlas}" in
    atlas)
        program=build/atlas/app/VelmoraAtlas
        # The sample content is the installation's shared public folder, which the atlas
        # program finds as "VelmoraAtlas" in the shared root.
        shared=.cache/run/shared
        mkdir -p "$shared"
        ln -sfn "$PWD/$sample" "$shared/VelmoraAtlas"
        export VELMORA_SHARED_DIR="${VELMORA_SHARED_DIR:-$PWD/$shared}"
        options=(-loglevel info)
        # The content server's stand-in answers the program on a loopback port over TLS, from
        # the sample's server folder; the run's settings file names it and trusts its
        # certificate. It stops when the program ends; its request log is in .cache/run.
        contentserver=build/tools/contentserver/contentserver
        if [ -x "$contentserver" ] && [ -d "$sample/server" ]; then
            documents=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME/Documents")
            settings="$documents/VelmoraAtlas/VelmoraAtlas.conf"
            mkdir -p "$(dirname "$settings")"
            log=.cache/run/contentserver.log
            "$contentserver" --root "$sample/server" --settings "$settings" \
                --tls build/tools/contentserver/standin-cert.pem build/tools/contentserver/standin-key.pem >"$log" 2>&1 &
            server_pid=$!
            trap 'kill "$server_pid" 2>/dev/null || true' EXIT
            for _ in $(seq 50); do [ -s "$log" ] && break; sleep 0.1; done
            echo "run.sh: content server stand-in at $(head -n 1 "$log") (requests in $log)"
        fi
        # The globe the atlas starts shows the handed map from the globe-server stand-in. It
        # reads its configuration from its HOME: the run's own, while the atlas keeps its
        # documents folder.
        if start_globe_server; then
            trap 'kill ${server_pid:-} "$globe_server_pid" 2>/dev/null || true' EXIT
            export VELMORA_DOCUMENTS_DIR="${VELMORA_DOCUMENTS_DIR:-$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME/Documents")}"
            export HOME="$GLOBE_HOME"
        fi
        ;;
    globe)
        program="build/atlas/Velmora Ravave Online/VelmoraRavaveOnline"
        globe_run=globe
        ;;
    *) echo "usage: ./run.sh [atlas|globe]" >&2; exit 2 ;;
esac
if [ ! -x "$program" ]; then
    echo "run.sh: $program is not built yet; the libraries and tests are built, nothing to start."
    exit 0
fi
shift || true
if [ "${globe_run:-}" != globe ]; then
    if [ -n "${server_pid:-}" ] || [ -n "${globe_server_pid:-}" ]; then
        # Not exec: the stand-ins are stopped when the program ends.
        "$program" "${options[@]}" "$@"
        exit $?
    fi
    exec "$program" "${options[@]}" "$@"
fi

if ! start_globe_server; then
    echo "run.sh: build/tools/globeserver/globeserver is not built; the globe program starts without its server."
    exec "$program" "$@"
fi
trap 'kill "$globe_server_pid" 2>/dev/null; wait "$globe_server_pid" 2>/dev/null' EXIT
export HOME="$GLOBE_HOME"
# A kill of this script (a logout, a shutdown) is passed on to the program, which then ends as
# its end dialog does: the next start keeps its caches.
"$program" "$@" &
program_pid=$!
trap 'interrupted=1; kill -TERM "$program_pid" 2>/dev/null' TERM INT HUP
# A signal ends the wait early (with a status above 128, which must not end this script under
# set -e); the program's own end gives the status.
while :; do
    interrupted=0
    status=0
    wait "$program_pid" || status=$?
    [ "$interrupted" = 1 ] || break
done
exit "$status"
