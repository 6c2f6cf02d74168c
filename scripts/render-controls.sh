#!/usr/bin/env bash
# Renders the drawn control in each of its looks (header band, bordered card, result card, the three
# buttons normal, hover, pressed and disabled) into build/controles/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/comum.sh
zozuro_pasta_de_execucao_do_qt "$PWD/build/execucao-do-qt"
zozuro_construir zozuro_render_controls
QT_QPA_PLATFORM=offscreen build/tools/zozuro_render_controls build/controles
