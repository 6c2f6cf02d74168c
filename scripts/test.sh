#!/usr/bin/env bash
# The one test command: installs what is missing, then configures, builds and runs every test with Qt 6
# (build/) and with Qt 5.15 (build-qt5/): the qt6 and qt5 workflows of CMakePresets.json, two tests at a
# time. The tests start a Firebird server of their own (a ctest fixture) and leave the machine's alone.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/comum.sh

zozuro_instalar_pacotes "${ZOZURO_PACOTES[@]}"
export QT_QPA_PLATFORM=offscreen

for qt in qt6 qt5; do
    echo "== $qt"
    inicio=$SECONDS
    cmake --workflow --preset "$qt"
    echo "== tempo: $qt (configurar, construir, testar): $((SECONDS - inicio)) s"
done
echo "== todos os testes passaram"
