#!/usr/bin/env bash
# The tests' X server as a ctest fixture: started before the first test that draws, on a display number
# no other server holds, and stopped after the last.
#   scripts/xvfb.sh iniciar <pasta>     its display number in <pasta>/tela
#   scripts/xvfb.sh parar <pasta>
set -euo pipefail
source "$(dirname "$0")/comum.sh"
case "${1:-}" in
    iniciar) zozuro_parar_xvfb "$2"; echo "Xvfb em $(zozuro_iniciar_xvfb "$2")" ;;
    parar) zozuro_parar_xvfb "$2" ;;
    *) echo "uso: scripts/xvfb.sh iniciar|parar <pasta>" >&2; exit 2 ;;
esac
