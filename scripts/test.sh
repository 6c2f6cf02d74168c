#!/usr/bin/env bash
# The one test command: installs what is missing, starts the local Firebird server, then configures,
# builds and runs every test with Qt 6 (build/) and with Qt 5.15 (build-qt5/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/comum.sh

zozuro_instalar_pacotes "${ZOZURO_PACOTES[@]}"
zozuro_configurar_firebird

ZOZURO_FB_SENHA=$(zozuro_senha_sysdba)
if [ -z "$ZOZURO_FB_SENHA" ]; then
    echo "senha do SYSDBA não encontrada em /etc/firebird/3.0/SYSDBA.password" >&2
    exit 1
fi
export ZOZURO_FB_SENHA
export ZOZURO_FB_PASTA=/tmp/zozuro-fb-testes
zozuro_pasta_de_bancos "$ZOZURO_FB_PASTA"
zozuro_usuario_legado "$ZOZURO_FB_SENHA" "$ZOZURO_FB_PASTA"
export QT_QPA_PLATFORM=offscreen

construir_e_testar() {
    local qt="$1" pasta="$2"
    echo "== Qt $qt: $pasta"
    cmake -S . -B "$pasta" -DZOZURO_QT_MAJOR="$qt" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$pasta" -j2
    ctest --test-dir "$pasta" --output-on-failure --no-tests=error
}

construir_e_testar 6 build
construir_e_testar 5 build-qt5
echo "== todos os testes passaram"
