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

zozuro_instalar_pacotes "${PACOTES_WINDOWS[@]}"
usar_compiladores_posix
QT64=$(qt_para_windows x86_64)
if [ "${1:-}" = "--so-qt" ]; then
    exit 0
fi
