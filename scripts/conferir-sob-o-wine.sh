#!/usr/bin/env bash
# Checks of the Windows executables as a user starts them, under Wine on the tests' X server (ctest runs
# them; see tests/CMakeLists.txt). Each prints what it saw and ends with status 0 only when all is right.
#   scripts/conferir-sob-o-wine.sh opcao <programa.exe> <resultados>
#       the windowed .exe given a mode option still answers, on the output it was given
#   scripts/conferir-sob-o-wine.sh janela <programa.exe> <ppi> <ferramentas do Linux> <resultados>
#       the window drawn at the prefix's <ppi> pixels per inch as large as the Linux geometry makes it,
#       its labels where that puts them
set -uo pipefail
source "$(dirname "$0")/comum.sh"
zozuro_ambiente_wine
zozuro_usar_tela_de_teste || exit 1

opcao() {
    local programa="$1" resultados="$2" status=0
    mkdir -p "$resultados"
    local saida="$resultados/ajuda-exe.txt"
    "$ZOZURO_WINE" "$programa" --ajuda > "$saida" 2>&1 </dev/null || status=$?
    cat "$saida"
    echo "status $status"
    [ "$status" -eq 0 ] && grep -aq "^Uso:" "$saida"
}

# The pixels per inch are a prefix's setting: each density has a prefix of its own, a copy of the build
# tree's (made once, its density set then), so the other tests, in the build tree's prefix meanwhile, keep
# drawing at 96 and no wineserver another test uses is stopped.
prefixo_com_ppi() {
    local ppi="$1" base="$WINEPREFIX"
    export WINEPREFIX="$base-${ppi}ppi"
    if [ "$(cat "$WINEPREFIX/.zozuro-ppi" 2>/dev/null)" != "$(cat "$base/.zozuro" 2>/dev/null) $ppi" ]; then
        rm -rf "$WINEPREFIX"
        cp -a "$base" "$WINEPREFIX"
        zozuro_ppi_do_wine "$ppi"
        echo "$(cat "$base/.zozuro" 2>/dev/null) $ppi" > "$WINEPREFIX/.zozuro-ppi"
    fi
}

# The window is awaited: the screen is taken and checked until the check passes or the time is up (Wine's
# first start in a prefix takes seconds; a loaded machine, more), so a pass never waits longer than the
# window takes to appear.
janela() {
    local programa="$1" ppi="$2" ferramentas="$3" resultados="$4"
    local imagem="$resultados/janela-${ppi}ppi.png" relato="$resultados/janela-${ppi}ppi.txt"
    local capturar="$ferramentas/zozuro_capturar_tela" verificar="$ferramentas/zozuro_verificar_captura"
    if [ ! -x "$capturar" ] || [ ! -x "$verificar" ]; then
        echo "faltam $capturar e $verificar: cmake --build --preset qt6 --target zozuro_capturar_tela zozuro_verificar_captura"
        return 1
    fi
    mkdir -p "$resultados"
    rm -f "$imagem" "$relato"
    prefixo_com_ppi "$ppi"
    # Nothing of the check's own left running in its prefix, whatever happens.
    trap '"$ZOZURO_WINESERVER" -k 2>/dev/null' EXIT
    "$ZOZURO_WINE" "$programa" </dev/null >/dev/null 2>&1 &
    local programa_pid=$! inicio=$SECONDS certo=nao
    while [ $((SECONDS - inicio)) -lt 90 ]; do
        sleep 0.5
        kill -0 "$programa_pid" 2>/dev/null || { echo "o programa terminou antes de a janela aparecer"; break; }
        QT_QPA_PLATFORM=xcb "$capturar" "$imagem" >/dev/null 2>&1 || continue
        if "$verificar" "$imagem" "$ppi" > "$relato" 2>&1; then
            certo=sim
            break
        fi
    done
    echo "após $((SECONDS - inicio)) s:"
    cat "$relato" 2>/dev/null
    kill "$programa_pid" 2>/dev/null
    [ "$certo" = sim ]
}

case "${1:-}" in
    opcao) shift; opcao "$@" ;;
    janela) shift; janela "$@" ;;
    *) echo "uso: scripts/conferir-sob-o-wine.sh opcao|janela ..." >&2; exit 2 ;;
esac
