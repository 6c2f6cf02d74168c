#!/usr/bin/env bash
# Runs the program against a demo shop: installs what the demo uses and is missing, builds (apt's and the
# build's output in build/demo-*.log), starts a Firebird server of its own (the installed program as a
# private instance, stopped when the demo ends; the machine's is left alone), creates (once) a demo shop
# database and its loxenda.ini, and starts the program on that folder.
# Without a display Qt can use (none set, as over SSH or in a container, or one it cannot open), it shows
# the program at work instead: the switch through the console twin, the window before and after an
# activation rendered into PNG files, and how to see the real window over VNC. It leaves the demo shop
# deactivated then, with status 0 only when all of that worked.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/comum.sh

# apt's own output goes to a file too: the screen keeps the line that names what is being installed.
mkdir -p build
INSTALACAO=build/demo-instalacao.log
if ! zozuro_instalar_pacotes "${ZOZURO_PACOTES_DA_DEMO[@]}" 2>&1 | tee "$INSTALACAO" | { grep '^== ' || true; }; then
    tail -n 40 "$INSTALACAO" >&2
    echo "a instalação falhou: o registro inteiro está em $INSTALACAO" >&2
    exit 1
fi

DEMO=${ZOZURO_DEMO:-/var/tmp/zozuro-demo}
zozuro_pasta_de_execucao_do_qt "$DEMO/runtime"

# The build's own output goes to a file: the first screen is the demo's.
CONSTRUCAO=build/demo-construcao.log
construir() {
    echo "== construindo o programa (o registro vai para $CONSTRUCAO)"
    if ! zozuro_construir "$@" >"$CONSTRUCAO" 2>&1; then
        tail -n 40 "$CONSTRUCAO" >&2
        echo "a construção falhou: o registro inteiro está em $CONSTRUCAO" >&2
        return 1
    fi
}

# Whether Qt can use the display is Qt's to say: the probe opens it as the program would, and a display
# it cannot open ends the probe in Qt's own abort (its message and the shell's are kept out of sight).
TELA=nao
# Qt's VNC plugin is a display of its own too.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [[ "${QT_QPA_PLATFORM:-}" == vnc* ]]; then
    construir RedevUzerurovodivZozuroRAV zozuro_capturar_tela
    if { (ulimit -c 0; exec timeout 30 build/tools/zozuro_capturar_tela); } 2>/dev/null; then
        TELA=sim
    else
        echo "== o Qt não conseguiu usar a tela (DISPLAY=${DISPLAY:-}, WAYLAND_DISPLAY=${WAYLAND_DISPLAY:-}): a demonstração segue sem janela"
    fi
fi
if [ "$TELA" = nao ]; then
    construir RedevUzerurovodivZozuroRAV RedevUzerurovodivZozuroRAV_console zozuro_render_window
fi

BANCO="$DEMO/LOJA.FDB"
LOJA="$DEMO/loja"
mkdir -p "$LOJA"
DEMO=$(realpath "$DEMO")
zozuro_iniciar_servidor_proprio "$DEMO/firebird"
trap 'zozuro_parar_servidor_proprio "$DEMO/firebird"' EXIT
zozuro_usar_servidor_proprio "$DEMO/firebird"
SENHA=$ZOZURO_FB_SENHA

if [ ! -f "$BANCO" ]; then
    echo "== criando a loja de demonstração em $BANCO"
    zozuro_criar_loja "$BANCO" "$SENHA"
fi
zozuro_ini_da_loja "$LOJA" "$BANCO" "$SENHA"

cat <<EOF
== loja de demonstração: $LOJA/loxenda.ini -> $ZOZURO_FB_SERVIDOR:$BANCO
   (servidor Firebird próprio da demonstração, parado quando ela termina)
EOF
if [ "$TELA" = sim ]; then
    status=0
    build/RedevUzerurovodivZozuroRAV "$LOJA" || status=$?
    echo "== as duas tabelas agora:"
    printf "SELECT * FROM msaut; SELECT * FROM PADRAO;\n" \
        | ISC_USER=SYSDBA ISC_PASSWORD="$SENHA" isql-fb -q "$ZOZURO_FB_SERVIDOR:$BANCO"
    exit "$status"
fi

CONSOLE=build/RedevUzerurovodivZozuroRAV-console
# Whatever stops the demo half-way, the demo shop is not left in contingency.
trap '"$CONSOLE" --desativar --sim "$LOJA" >/dev/null 2>&1 || true; zozuro_parar_servidor_proprio "$DEMO/firebird"' EXIT
passo() {
    echo
    echo "== $1"
}

echo
echo "== sem tela: o programa em ação na loja de demonstração, pela linha de comando"
FIM="$(date -d '+2 days' +%d/%m/%Y) 18:00"
passo "ativar a contingência até $FIM"
"$CONSOLE" --ativar --ate "$FIM" "$LOJA"
passo "situação"
"$CONSOLE" --situacao "$LOJA"
passo "desativar"
"$CONSOLE" --desativar --sim "$LOJA"
passo "situação"
"$CONSOLE" --situacao "$LOJA"

# The "after" picture is the window after a real activation of the demo shop through its own button
# (with the window's default end moment), not a state set by hand.
passo "a janela desenhada sem tela, em PNG: ao abrir na loja e depois de ativar pelo botão dela"
QT_QPA_PLATFORM=offscreen build/tools/zozuro_render_window "$DEMO/janela" "$LOJA"
passo "desativar de novo (a janela ativou a loja para a imagem)"
"$CONSOLE" --desativar --sim "$LOJA"
trap 'zozuro_parar_servidor_proprio "$DEMO/firebird"' EXIT

# Qt's VNC plugin (qt6-qpa-plugins, which qt6-base-dev brings) has no address option and no password: it
# listens on every address of the machine.
passo "a janela de verdade sem tela (a demonstração com ela, no seu servidor próprio): QT_QPA_PLATFORM=vnc:size=1024x768:port=5900 bash scripts/demo.sh\
 e, na sua máquina, ssh -L 5900:127.0.0.1:5900 <este servidor> e um visualizador VNC em 127.0.0.1:5900\
 (o VNC do Qt não pede senha e escuta em todos os endereços: só com a porta 5900 fechada à rede)"
