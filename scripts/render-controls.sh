#!/usr/bin/env bash
# Renders the drawn control in each of its looks (header band, bordered card, result card, the three
# buttons normal, hover, pressed and disabled) into build/controles/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/firebird.sh
zozuro_instalar_pacotes cmake g++ make qt6-base-dev libgl-dev fonts-dejavu-core
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target zozuro_render_controls
QT_QPA_PLATFORM=offscreen build/tools/zozuro_render_controls build/controles
