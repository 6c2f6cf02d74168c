#!/usr/bin/env bash
# How ctest runs a Windows test program: under Wine, in the project's own prefix. Qt Test's report goes
# to a file that is printed afterwards, since what a Windows program writes does not always reach the
# pipe ctest reads. The exit status is the program's.
#   scripts/no-wine.sh <programa.exe> [argumentos...]
set -u
programa="$1"
shift
: "${WINEPREFIX:=${ZOZURO_CACHE_WINDOWS:-/var/cache/zozuro-windows}/wine}"
export WINEPREFIX WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
relatorio=$(mktemp --suffix=.txt)
trap 'rm -f "$relatorio"' EXIT
status=0
"${ZOZURO_WINE:-/usr/lib/wine/wine64}" "$programa" "$@" -o "Z:$relatorio,txt" </dev/null || status=$?
cat "$relatorio"
exit "$status"
