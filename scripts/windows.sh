#!/usr/bin/env bash
# The Windows build, made and tested here: builds a static Qt 5.15 for Windows with MinGW-w64 once (into a
# cache folder outside the work tree, reused while its version and configure line stay the same), builds
# the program, its console twin and the tests as 64-bit Windows programs, and runs under Wine every test
# that needs no database server, plus the program itself.
#
#   bash scripts/windows.sh            build the Windows Qt if needed, build and test 64-bit
#   bash scripts/windows.sh --32       also build (not run: this machine cannot) the 32-bit release build
#   bash scripts/windows.sh --so-qt    only build the Windows Qt (for a cache warmed in advance)
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
source scripts/comum.sh

CACHE=${ZOZURO_CACHE_WINDOWS:-/var/cache/zozuro-windows}
QT_VERSAO=5.15.8
QT_CONFIGURE=(-opensource -confirm-license -release -static -static-runtime -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-openssl -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz
    -no-feature-sql -no-feature-concurrent -no-feature-printer -no-feature-tabletevent)

PACOTES_WINDOWS=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 wine64 xvfb xauth dpkg-dev perl python3 make cmake g++
    qt6-base-dev libgl-dev fonts-dejavu-core)

# The sources of Debian's own Qt: its apt sources with deb-src beside deb.
fontes_do_qt() {
    local pasta="$CACHE/fontes"
    local extraidas=("$pasta"/qtbase-opensource-src-"$QT_VERSAO"*/)
    if [ -d "${extraidas[0]}" ]; then
        echo "${extraidas[0]%/}"
        return 0
    fi
    if [ ! -f /etc/apt/sources.list.d/zozuro-fontes.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            | zozuro_como_root tee /etc/apt/sources.list.d/zozuro-fontes.sources >/dev/null
        zozuro_como_root apt-get update -q >&2
    fi
    mkdir -p "$pasta"
    (cd "$pasta" && apt-get source -q qtbase-opensource-src >&2)
    extraidas=("$pasta"/qtbase-opensource-src-"$QT_VERSAO"*/)
    [ -d "${extraidas[0]}" ] || { echo "fontes do Qt $QT_VERSAO não encontradas em $pasta" >&2; return 1; }
    echo "${extraidas[0]%/}"
}

# Builds and installs the Windows Qt for one architecture (x86_64 or i686) unless the same is there.
qt_para_windows() {
    local arquitetura="$1"
    local destino="$CACHE/qt-$QT_VERSAO-$arquitetura"
    local assinatura="$QT_VERSAO $arquitetura ${QT_CONFIGURE[*]}"
    if [ -f "$destino/.zozuro-assinatura" ] && [ "$(cat "$destino/.zozuro-assinatura")" = "$assinatura" ]; then
        echo "$destino"
        return 0
    fi
    local fontes
    fontes=$(fontes_do_qt)
    local obra="$CACHE/obra-$arquitetura"
    rm -rf "$obra" "$destino"
    mkdir -p "$obra"
    echo "== Qt $QT_VERSAO para Windows ($arquitetura): configure e make (demora)" >&2
    (cd "$obra" && "$fontes/configure" -xplatform win32-g++ -device-option CROSS_COMPILE="$arquitetura-w64-mingw32-" \
        -prefix "$destino" "${QT_CONFIGURE[@]}" >&2 && make -j2 >&2 && make install >&2)
    echo "$assinatura" > "$destino/.zozuro-assinatura"
    rm -rf "$obra"
    echo "$destino"
}

# The posix-thread MinGW compilers (Qt's own threads need them).
usar_compiladores_posix() {
    local arquitetura
    for arquitetura in x86_64 i686; do
        zozuro_como_root update-alternatives --set "$arquitetura-w64-mingw32-gcc" "/usr/bin/$arquitetura-w64-mingw32-gcc-posix" >/dev/null 2>&1 || true
        zozuro_como_root update-alternatives --set "$arquitetura-w64-mingw32-g++" "/usr/bin/$arquitetura-w64-mingw32-g++-posix" >/dev/null 2>&1 || true
    done
}

# Builds the project for Windows; fails on any compiler warning.
construir_para_windows() {
    local arquitetura="$1" qt="$2" pasta="$3"
    echo "== projeto para Windows ($arquitetura): $pasta"
    cmake -S . -B "$pasta" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DZOZURO_MINGW_ARCH="$arquitetura" \
        -DZOZURO_QT_MAJOR=5 -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$pasta" -j2 2>&1 | tee "$pasta/construcao.log" | grep -E "error|warning|Linking" || true
    [ "${PIPESTATUS[0]}" -eq 0 ] || return 1
    if grep -q "warning:" "$pasta/construcao.log"; then
        echo "a construção para Windows ($arquitetura) deu avisos" >&2
        return 1
    fi
}

WINE=/usr/lib/wine/wine64

# A Wine prefix of the project's own, with "Segoe UI" drawn as the Linux build draws it.
preparar_wine() {
    export WINEPREFIX="$CACHE/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/.zozuro" ]; then
        "$WINE" wineboot -i >/dev/null 2>&1
        "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Segoe UI" /d "Open Sans" /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.zozuro"
    fi
}

iniciar_xvfb() {
    local tela=:97
    Xvfb "$tela" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=$tela
    sleep 1
}

APROVADOS=0
REPROVADOS=()

# Runs one Qt Test program under Wine; Qt Test writes nothing to Wine's terminal, so its output goes to a file.
rodar_teste_no_wine() {
    local pasta="$1" teste="$2"
    shift 2
    local saida="$pasta/wine-resultados/$teste.txt"
    mkdir -p "$pasta/wine-resultados"
    rm -f "$saida"
    timeout 300 env "$@" "$WINE" "$pasta/tests/$teste.exe" -o "Z:$saida,txt" >/dev/null 2>&1 || true
    local totais
    totais=$(grep -a "^Totals:" "$saida" 2>/dev/null || echo "sem resultado")
    if grep -aq "^Totals: [0-9]* passed, 0 failed" "$saida" 2>/dev/null; then
        registrar "$teste" sim "$totais"
    else
        registrar "$teste" nao "$totais"
        grep -a "^FAIL\|^   Loc\|^   Actual\|^   Expected" "$saida" 2>/dev/null | head -20 || true
    fi
}

# Counts one check and prints its line.
registrar() {
    local nome="$1" certo="$2" detalhe="$3"
    if [ "$certo" = sim ]; then
        printf '%-28s %s\n' "$nome" "ok ($detalhe)"
        APROVADOS=$((APROVADOS + 1))
    else
        printf '%-28s %s\n' "$nome" "FALHOU ($detalhe)"
        REPROVADOS+=("$nome")
    fi
}

# Runs one of the program's command lines under Wine: the exit status it must give and, when given, a
# line its output must begin with.
conferir_linha_de_comando() {
    local nome="$1" esperado="$2" linha="$3" saida="$4"
    shift 4
    local status=0
    "$WINE" "$@" > "$saida" 2>&1 || status=$?
    local certo=nao
    if [ "$status" -eq "$esperado" ] && { [ -z "$linha" ] || grep -aq "^$linha" "$saida"; }; then
        certo=sim
    fi
    registrar "$nome" "$certo" "status $status"
}

# The console twin: usage on --ajuda, the settings warning's status in a folder without settings; the
# windowed .exe given a mode option still answers, on the output it was given.
testar_linha_de_comando() {
    local pasta="$1" vazia
    vazia=$(mktemp -d)
    local resultados="$pasta/wine-resultados"
    conferir_linha_de_comando "console --ajuda" 0 "Uso:" "$resultados/ajuda.txt" \
        "$pasta/RedevUzerurovodivZozuroRAV.com" --ajuda
    conferir_linha_de_comando "console --situacao" 2 "" "$resultados/situacao.txt" \
        "$pasta/RedevUzerurovodivZozuroRAV.com" --situacao "Z:$vazia"
    conferir_linha_de_comando "programa .exe --ajuda" 0 "Uso:" "$resultados/ajuda-exe.txt" \
        "$pasta/RedevUzerurovodivZozuroRAV.exe" --ajuda
    rmdir "$vazia"
}

# The program itself on the X display: its window must show the labels, laid out as on Linux at 96 ppi.
testar_janela_do_programa() {
    local pasta="$1"
    "$WINE" "$pasta/RedevUzerurovodivZozuroRAV.exe" >/dev/null 2>&1 &
    local programa=$!
    sleep 8
    build/tools/zozuro_capturar_tela "$pasta/wine-resultados/janela.png" >/dev/null 2>&1 || true
    kill "$programa" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    local certo=nao
    if build/tools/zozuro_verificar_captura "$pasta/wine-resultados/janela.png" > "$pasta/wine-resultados/janela.txt" 2>&1; then
        certo=sim
    else
        cat "$pasta/wine-resultados/janela.txt"
    fi
    registrar "janela do programa" "$certo" "$pasta/wine-resultados/janela.png"
}

zozuro_instalar_pacotes "${PACOTES_WINDOWS[@]}"
usar_compiladores_posix
QT64=$(qt_para_windows x86_64)
if [ "${1:-}" = "--so-qt" ]; then
    exit 0
fi

# The Linux tools that look at the screen.
zozuro_construir zozuro_capturar_tela
cmake --build build -j2 --target zozuro_verificar_captura >/dev/null

PASTA64=build-windows-x86_64
construir_para_windows x86_64 "$QT64" "$PASTA64"
ls -l "$PASTA64"/RedevUzerurovodivZozuroRAV.exe "$PASTA64"/RedevUzerurovodivZozuroRAV.com

preparar_wine
iniciar_xvfb
trap 'wineserver -k 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT

echo "== testes sob o Wine"
# Every test that needs no database server; the window's with Qt's real Windows platform plugin.
for teste in tst_ArquivoIni tst_ArgumentosDoPrograma tst_Configuracao tst_ClienteLocalizado tst_Textos tst_TextoSql \
    tst_ContagemDeLinhas tst_BibliotecaCliente tst_ArgumentosDaLinha tst_BotaoModerno tst_NoWindows; do
    rodar_teste_no_wine "$PASTA64" "$teste"
done
rodar_teste_no_wine "$PASTA64" tst_Principal
testar_linha_de_comando "$PASTA64"
testar_janela_do_programa "$PASTA64"

if [ "${1:-}" = "--32" ]; then
    QT32=$(qt_para_windows i686)
    construir_para_windows i686 "$QT32" build-windows-i686
    echo "== 32 bits construído sem avisos (não roda nesta máquina)"
fi

TOTAL=$((APROVADOS + ${#REPROVADOS[@]}))
echo "$((100 * APROVADOS / TOTAL))% tests passed, ${#REPROVADOS[@]} tests failed out of $TOTAL"
[ "${#REPROVADOS[@]}" -eq 0 ]
