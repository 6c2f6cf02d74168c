#!/usr/bin/env bash
# How ctest runs a Windows test program: under Wine, in the project's own prefix, on the tests' X server.
# Qt Test's report goes to a file that is printed afterwards, since what a Windows program writes does not
# always reach the pipe ctest reads. The program's own output goes to files too: the first program of a
# run starts the prefix's wineserver, which keeps the streams it was given open until it ends, and ctest
# would count that test as running (holding one of its slots) until the last Windows program of the run.
# The exit status is the program's.
#   scripts/sob-o-wine.sh <programa.exe> [argumentos...]
set -u
source "$(dirname "$0")/comum.sh"
zozuro_ambiente_wine
zozuro_usar_tela_de_teste || exit 1
programa="$1"
shift
relatorio=$(mktemp --suffix=.txt)
saida=$(mktemp)
erros=$(mktemp)
trap 'rm -f "$relatorio" "$saida" "$erros"' EXIT
status=0
"$ZOZURO_WINE" "$programa" "$@" -o "Z:$relatorio,txt" </dev/null >"$saida" 2>"$erros" || status=$?
cat "$saida" "$relatorio"
cat "$erros" >&2
exit "$status"
