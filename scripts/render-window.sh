#!/usr/bin/env bash
# Renders the main window in its main states (start, activated, deactivated, error, warning) at 96 and
# at 144 pixels per inch into build/janela/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/firebird.sh
zozuro_instalar_pacotes cmake g++ make qt6-base-dev libgl-dev fonts-dejavu-core
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target zozuro_render_window
for dpi in 96 144; do
    QT_QPA_PLATFORM=offscreen QT_FONT_DPI=$dpi build/tools/zozuro_render_window build/janela
done
