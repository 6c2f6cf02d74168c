#!/usr/bin/env bash
# Renders the main window in its main states (start, activated, deactivated, error, warning) at 96 and
# at 144 pixels per inch into build/janela/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/comum.sh
zozuro_pasta_de_execucao_do_qt "$PWD/build/execucao-do-qt"
zozuro_construir zozuro_render_window
for dpi in 96 144; do
    QT_QPA_PLATFORM=offscreen QT_FONT_DPI=$dpi build/tools/zozuro_render_window build/janela
done
