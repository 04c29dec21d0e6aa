#!/bin/sh
# Every platform function the library references weakly must be defined by the stand-ins it
# loads with, so each of its paths runs in the tests and on the simulated set. The stand-ins
# are the platform libraries the loader brings in with it (directly or through one another).
set -eu
lib="$1"

weak=$(nm -D --undefined-only "$lib" | awk '$1 == "w" { print $2 }' |
       grep -v -e '@' -e '^_ITM_' -e '^__gmon_start__$' -e '^__cxa_' || true)
standins=$(ldd "$lib" | awk '$1 ~ /^libplatform_/ { print $3 }')
if [ -z "$standins" ]; then
    echo "no platform stand-in is loaded with $lib" >&2
    exit 1
fi
defined=$(for s in $standins; do nm -D --defined-only "$s" | awk '{ print $3 }'; done | sort -u)

missing=0
for sym in $weak; do
    if ! printf '%s\n' "$defined" | grep -qx "$sym"; then
        echo "weak platform symbol without a stand-in: $sym" >&2
        missing=$((missing + 1))
    fi
done
[ "$missing" -eq 0 ] || exit 1
echo "$(printf '%s\n' "$weak" | grep -c . || true) weak platform symbols, all defined by the stand-ins:" $standins
