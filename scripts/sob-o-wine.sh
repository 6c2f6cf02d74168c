#!/usr/bin/env bash
# How ctest runs a Windows test program: under Wine, in the project's own prefix, on the tests' X server.
# Qt Test's report goes to a file that is printed afterwards, since what a Windows program writes does not
# always reach the pipe ctest reads. The exit status is the program's.
#   scripts/sob-o-wine.sh <programa.exe> [argumentos...]
set -u
source "$(dirname "$0")/comum.sh"
zozuro_ambiente_wine
zozuro_usar_tela_de_teste || exit 1
programa="$1"
shift
relatorio=$(mktemp --suffix=.txt)
trap 'rm -f "$relatorio"' EXIT
status=0
"$ZOZURO_WINE" "$programa" "$@" -o "Z:$relatorio,txt" </dev/null || status=$?
cat "$relatorio"
exit "$status"
