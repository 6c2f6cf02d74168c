#!/usr/bin/env bash
# The Windows build, made and tested here: builds a static Qt 5.15 for Windows with MinGW-w64 once (into a
# cache folder outside the work tree, reused while its version and configure line stay the same), builds
# the program, its console twin and the tests as 64-bit Windows programs, and runs them under Wine on Xvfb
# through ctest (the "windows" presets of CMakePresets.json): the database tests against the tests' own
# Firebird server (which ctest starts, as a shop's 2.5 server looks to a 2.5 client), with a Windows
# Firebird 2.5 client beside the executables; the windowed .exe given an option; the program's window checked from screenshots at 96, 120
# and 144 pixels per inch. With --pacote, ctest checks the release too. ctest's summary is the outcome.
#
#   bash scripts/windows.sh            build the Windows Qt if needed, build and test 64-bit
#   bash scripts/windows.sh --32       also build (not run: this machine cannot) the 32-bit release build
#   bash scripts/windows.sh --so-qt    only build the Windows Qt (for a cache warmed in advance)
#   bash scripts/windows.sh --so-qt --32
#                                      the same, and the 32-bit one too
#   bash scripts/windows.sh --32 --pacote
#                                      also write the release a technician hands to a shop:
#                                      dist/RedevUzerurovodivZozuroRAV-<version>-win32.zip
#
# The options go in any order; --pacote implies --32 (the release is the 32-bit build). An unknown option
# is refused with this usage and status 2.
#
# ZOZURO_FBCLIENT_WINDOWS names the Windows fbclient.dll (64-bit, Firebird 2.5) for the database tests;
# by default the one in ../shared/firebird-windows/. Without one those tests are skipped, and said so.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
source scripts/comum.sh

SO_QT=nao
BITS32=nao
PACOTE=nao
for opcao in "$@"; do
    case "$opcao" in
        --so-qt) SO_QT=sim ;;
        --32) BITS32=sim ;;
        --pacote) PACOTE=sim; BITS32=sim ;;
        *)
            echo "opção desconhecida: $opcao" >&2
            echo "uso: bash scripts/windows.sh [--so-qt] [--32] [--pacote]   (em qualquer ordem; --pacote inclui --32)" >&2
            exit 2
            ;;
    esac
done
if [ "$SO_QT" = sim ] && [ "$PACOTE" = sim ]; then
    echo "--so-qt só constrói o Qt: não combina com --pacote" >&2
    exit 2
fi

CACHE=${ZOZURO_CACHE_WINDOWS:-/var/cache/zozuro-windows}
QT_VERSAO=5.15.8
# Only what the program and its tests use: without Direct2D, GIF and JPEG, graphics view, dock and MDI
# windows, undo, ODF, the font, colour and wizard dialogs, Vulkan, TUIO and bearer, one build takes about a
# quarter of an hour on two cores instead of half an hour.
QT_CONFIGURE=(-opensource -confirm-license -release -static -static-runtime -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-openssl -qt-zlib -qt-libpng -qt-pcre -qt-freetype -qt-harfbuzz
    -no-feature-sql -no-feature-concurrent -no-feature-printer -no-feature-tabletevent
    -no-direct2d -no-gif -no-libjpeg -no-feature-graphicsview -no-feature-dockwidget -no-feature-mdiarea
    -no-feature-undocommand -no-feature-textodfwriter -no-feature-fontdialog -no-feature-colordialog
    -no-feature-wizard -no-feature-vulkan -no-feature-tuiotouch -no-feature-bearermanagement)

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

# Builds the project for Windows (preset "windows" or "windows-32") with the Qt just built. A compiler
# warning fails the build itself (the project's own setting); the whole log stays in the build folder, and
# its errors, warnings and links are shown.
construir_para_windows() {
    local preset="$1" qt="$2" pasta="$3"
    shift 3
    echo "== projeto para Windows ($preset): $pasta"
    cmake --preset "$preset" -DCMAKE_PREFIX_PATH="$qt" "$@" >/dev/null
    # The grep finding nothing is no failure: the build's own status decides (pipefail).
    if ! cmake --build --preset "$preset" 2>&1 | tee "$pasta/construcao.log" | { grep -E "error|warning|Linking" || true; }; then
        echo "a construção para Windows ($preset) falhou: $pasta/construcao.log" >&2
        return 1
    fi
}

# The shops' Windows is Brazilian: ANSI code page 1252, OEM 850 (which has every letter of the program's
# texts; the 437 of a C locale has no "Ã"). Wine takes them from the Linux locale.
usar_locale_brasileiro() {
    if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
        zozuro_instalar_pacotes locales
        zozuro_como_root sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen
        zozuro_como_root locale-gen >/dev/null
    fi
    export LANG=pt_BR.UTF-8
    unset LC_ALL
}

# The build tree's own Wine prefix (build-windows-x86_64/wine). Fonts as on Windows: "Segoe UI" (the program's) and "Tahoma" (the
# face Wine gives message boxes and dialogs, where Windows uses Segoe UI) both drawn in Open Sans, a sans
# face with Segoe UI's measures; otherwise Wine falls back to a serif.
preparar_wine() {
    zozuro_ambiente_wine
    # A server left running in the prefix (a benchmark keeps one) would make every wait below endless.
    "$ZOZURO_WINESERVER" -k 2>/dev/null || true
    local versao=2
    if [ "$(cat "$WINEPREFIX/.zozuro" 2>/dev/null)" != "$versao" ]; then
        "$ZOZURO_WINE" wineboot -i >/dev/null 2>&1
        local fonte
        for fonte in "Segoe UI" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "MS Sans Serif"; do
            "$ZOZURO_WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$fonte" /d "Open Sans" /f >/dev/null 2>&1
        done
        "$ZOZURO_WINESERVER" -w
        echo "$versao" > "$WINEPREFIX/.zozuro"
    fi
    zozuro_ppi_do_wine 96
}

zozuro_instalar_pacotes "${ZOZURO_PACOTES_WINDOWS[@]}"
usar_compiladores_posix
QT64=$(qt_para_windows x86_64)
if [ "$SO_QT" = sim ]; then
    [ "$BITS32" = sim ] && qt_para_windows i686 >/dev/null
    exit 0
fi

# The Linux tools that look at the screen, for the window's checks.
zozuro_construir zozuro_capturar_tela zozuro_verificar_captura >/dev/null

CLIENTE=${ZOZURO_FBCLIENT_WINDOWS:-$PWD/../shared/firebird-windows/fbclient.dll}
if [ -f "$CLIENTE" ]; then
    CLIENTE=$(realpath "$CLIENTE")
    echo "== cliente Firebird do Windows: $CLIENTE (sha256 $(sha256sum "$CLIENTE" | cut -c1-64))"
else
    CLIENTE=
fi

PASTA64=build-windows-x86_64
construir_para_windows windows "$QT64" "$PASTA64" -DZOZURO_FBCLIENT_WINDOWS="$CLIENTE" \
    -DZOZURO_FERRAMENTAS_LINUX="$PWD/build/tools"
ls -l "$PASTA64"/RedevUzerurovodivZozuroRAV.exe "$PASTA64"/RedevUzerurovodivZozuroRAV.com

usar_locale_brasileiro
preparar_wine
trap '"$ZOZURO_WINESERVER" -k 2>/dev/null || true' EXIT

# Everything under Wine through ctest, which starts the tests' own X server; without a Windows client,
# the tests that need the server are left out.
echo "== testes sob o Wine"
filtro=()
if [ -z "$CLIENTE" ]; then
    echo "== sem cliente Firebird do Windows: testes de banco sob o Wine pulados; ponha um fbclient.dll de 64 bits" \
         "do Firebird 2.5 em ../shared/firebird-windows/ ou aponte ZOZURO_FBCLIENT_WINDOWS para ele"
    filtro=(-LE firebird)
fi
# A failure here still lets the 32-bit build and the release be made and checked: the status says it.
status=0
ctest --preset windows "${filtro[@]}" || status=$?

if [ "$BITS32" = sim ]; then
    QT32=$(qt_para_windows i686)
    construir_para_windows windows-32 "$QT32" build-windows-i686
    echo "== 32 bits construído sem avisos (não roda nesta máquina)"
    if [ "$PACOTE" = sim ]; then
        if ctest --preset windows-32; then
            mkdir -p dist
            cp -f build-windows-i686/cpack/*.zip dist/
            ls -l dist/*.zip
        else
            status=1
        fi
    fi
fi
exit "$status"
