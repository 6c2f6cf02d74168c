#!/usr/bin/env bash
# The tests' own Firebird server as a ctest fixture: started before the first test that needs it, on a free
# loopback port, and stopped by its own process id after the last (see zozuro_iniciar_servidor_proprio).
#   scripts/firebird-de-teste.sh iniciar <pasta>     its port and SYSDBA password in <pasta>/porta, <pasta>/senha
#   scripts/firebird-de-teste.sh parar <pasta>
set -euo pipefail
source "$(dirname "$0")/comum.sh"
case "${1:-}" in
    iniciar) zozuro_iniciar_servidor_proprio "$2"; echo "servidor Firebird dos testes em $(cat "$2/servidor"), processo $(cat "$2/pid")" ;;
    parar) zozuro_parar_servidor_proprio "$2" ;;
    *) echo "uso: scripts/firebird-de-teste.sh iniciar|parar <pasta>" >&2; exit 2 ;;
esac
