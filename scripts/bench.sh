#!/usr/bin/env bash
# The benchmark command: the program measured against what a user would otherwise use, on a Firebird
# server of its own (the installed program as a private instance, stopped at the end) and Xvfb. The runs of each pair alternate; the table gives medians and the ratio of
# each line (program / anchor). With the Windows build present (scripts/windows.sh), its size and its
# start-up under Wine are lines of the table too.
#
#   bash scripts/bench.sh [rodadas]     (rodadas: runs of each side of a pair, 15 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/comum.sh

RODADAS=${1:-15}
zozuro_instalar_pacotes "${ZOZURO_PACOTES[@]}" firebird-dev xvfb xauth python3 time

echo "== construindo (build/)"
cmake --preset qt6 >/dev/null
cmake --build --preset qt6 --target RedevUzerurovodivZozuroRAV RedevUzerurovodivZozuroRAV_console zozuro_medir_janela \
    zozuro_janela_minima zozuro_piso_de_ativacao zozuro_janela_com_piso >/dev/null

# Its server and a shop of four terminals of its own, with its settings file, in the build tree
# (ZOZURO_BENCH_PASTA moves them).
PASTA=${ZOZURO_BENCH_PASTA:-$PWD/build/bench}
mkdir -p "$PASTA"
PASTA=$(realpath "$PASTA")
zozuro_iniciar_servidor_proprio "$PASTA/firebird"
trap 'zozuro_parar_servidor_proprio "$PASTA/firebird"' EXIT
zozuro_usar_servidor_proprio "$PASTA/firebird"
SENHA=$ZOZURO_FB_SENHA SERVIDOR=$ZOZURO_FB_SERVIDOR
BANCO="$PASTA/loja.fdb"
LOJA="$PASTA/loja"
mkdir -p "$LOJA"
rm -f "$BANCO"
zozuro_criar_loja "$BANCO" "$SENHA"
zozuro_ini_da_loja "$LOJA" "$BANCO" "$SENHA"

# The window's lines draw on an X server of their own, on a display no other server holds.
TELA="$PWD/build/bench-xvfb"
DISPLAY=$(zozuro_iniciar_xvfb "$TELA")
export DISPLAY
zozuro_ambiente_wine
# The Wine server the Windows lines keep running is the project prefix's: stopped there, or a later
# scripts/windows.sh would wait for it forever.
trap 'zozuro_parar_xvfb "$TELA"; "$ZOZURO_WINESERVER" -k 2>/dev/null || true; zozuro_parar_servidor_proprio "$PASTA/firebird"' EXIT

export RODADAS BANCO LOJA SENHA SERVIDOR WINDOWS=build-windows-x86_64
python3 tools/bench/medir.py

# Over a slow link: the console twin's --ativar and --situacao through a relay that holds every chunk 10 ms
# each way, the turns of talk counted, against the least a client can do through the same relay; with the
# Windows build and its 2.5 client, the .com's --ativar under Wine too.
ENLACE_WINE=()
if [[ -f "$WINDOWS/RedevUzerurovodivZozuroRAV.com" && -f "$WINDOWS/fbclient.dll" ]]; then
    ENLACE_WINE=(--wine "$ZOZURO_WINE" "$WINDOWS/RedevUzerurovodivZozuroRAV.com" "$WINEPREFIX")
fi
echo
ISC_USER=SYSDBA ISC_PASSWORD="$SENHA" python3 tools/bench/enlace_lento.py "$BANCO" "$LOJA" "$RODADAS" 10 "${ENLACE_WINE[@]}"

# Several shops in one command over the same slow link: twelve shops of their own (ZOZURO_BENCH_LOJAS
# changes how many), --paralelo 6, against the loop of one process per shop and against the ideal.
LOJAS_DO_ENLACE="$PASTA/lojas"
rm -rf "$LOJAS_DO_ENLACE"
mkdir -p "$LOJAS_DO_ENLACE"
for i in $(seq -w 1 "${ZOZURO_BENCH_LOJAS:-12}"); do
    rm -f "$PASTA/loja-$i.fdb"
    zozuro_criar_loja "$PASTA/loja-$i.fdb" "$SENHA"
    mkdir -p "$LOJAS_DO_ENLACE/$i"
    zozuro_ini_da_loja "$LOJAS_DO_ENLACE/$i" "$PASTA/loja-$i.fdb" "$SENHA"
done
echo
python3 tools/bench/varias_lojas.py "$LOJAS_DO_ENLACE" "$RODADAS" 10 6
