#!/usr/bin/env bash
# The one test command: installs what is missing, starts the local Firebird server, then configures,
# builds and runs every test with Qt 6 (build/) and with Qt 5.15 (build-qt5/): the qt6 and qt5 workflows
# of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/comum.sh

zozuro_instalar_pacotes "${ZOZURO_PACOTES[@]}"
zozuro_preparar_servidor_de_testes "${ZOZURO_FB_PASTA:-/tmp/zozuro-fb-testes}"
export QT_QPA_PLATFORM=offscreen

for qt in qt6 qt5; do
    echo "== $qt"
    cmake --workflow --preset "$qt"
done
echo "== todos os testes passaram"
