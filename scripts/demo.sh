#!/usr/bin/env bash
# Runs the program against a demo shop: installs what the demo uses and is missing, builds (apt's and the
# build's output in build/demo-*.log), starts a Firebird server of its own (the installed program as a
# private instance, stopped when the demo ends; the machine's is left alone), creates (once) a demo shop
# database and its loxenda.ini, and starts the program on that folder.
# Without a display Qt can use (none set, as over SSH or in a container, or one it cannot open), it shows
# the program at work instead: the switch through the console twin, the window before and after an
# activation rendered into PNG files, and how to see the real window over VNC. It leaves the demo shop
# deactivated then, with status 0 only when all of that worked.
# With --servidor it leaves the window out and keeps the demo shop's server up until Ctrl+C, printing the
# commands to try on it: the command line needs a running server, and the demo's runs only as long as it.
# One demo at a time in a folder (ZOZURO_DEMO): a second would stop the first one's server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/comum.sh

SERVIDOR=nao
for opcao in "$@"; do
    case "$opcao" in
        --servidor) SERVIDOR=sim ;;
        *)
            echo "uso: bash scripts/demo.sh [--servidor]   (--servidor: sem janela, o servidor da loja fica no ar até Ctrl+C)" >&2
            exit 2
            ;;
    esac
done

# apt's own output goes to a file too: the screen keeps the line that names what is being installed.
mkdir -p build
INSTALACAO=build/demo-instalacao.log
if ! zozuro_instalar_pacotes "${ZOZURO_PACOTES_DA_DEMO[@]}" 2>&1 | tee "$INSTALACAO" | { grep '^== ' || true; }; then
    tail -n 40 "$INSTALACAO" >&2
    echo "a instalação falhou: o registro inteiro está em $INSTALACAO" >&2
    exit 1
fi

DEMO=${ZOZURO_DEMO:-/var/tmp/zozuro-demo}
mkdir -p "$DEMO"
DEMO=$(realpath "$DEMO")
# Held for the whole run (the server is started without it, so a server left behind holds nothing): a
# second demo here would stop this one's server and rewrite its settings file.
exec 9>>"$DEMO/demo.trava"
if ! flock -n 9; then
    cat >&2 <<EOF
outra demonstração está em andamento em $DEMO (processo $(cat "$DEMO/demo.trava" 2>/dev/null)): ela usa o
servidor e o loxenda.ini dessa pasta. Termine-a (Ctrl+C) ou use outra pasta:
    ZOZURO_DEMO=$DEMO-2 bash scripts/demo.sh${*:+ $*}
EOF
    exit 1
fi
echo "$$" > "$DEMO/demo.trava"
zozuro_pasta_de_execucao_do_qt "$DEMO/runtime"

# The build's own output goes to a file: the first screen is the demo's.
CONSTRUCAO=build/demo-construcao.log
construir() {
    echo "== construindo o programa (o registro vai para $CONSTRUCAO; a primeira vez leva alguns minutos)"
    # Demos in other folders share this checkout's build/: one build at a time.
    if ! (flock 8 && zozuro_construir "$@") 8>build/demo-construcao.trava >"$CONSTRUCAO" 2>&1; then
        tail -n 40 "$CONSTRUCAO" >&2
        echo "a construção falhou: o registro inteiro está em $CONSTRUCAO" >&2
        return 1
    fi
}

# Whether Qt can use the display is Qt's to say: the probe opens it as the program would, and a display
# it cannot open ends the probe in Qt's own abort (its message and the shell's are kept out of sight).
TELA=nao
if [ "$SERVIDOR" = sim ]; then
    construir RedevUzerurovodivZozuroRAV RedevUzerurovodivZozuroRAV_console
# Qt's VNC plugin is a display of its own too.
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [[ "${QT_QPA_PLATFORM:-}" == vnc* ]]; then
    construir RedevUzerurovodivZozuroRAV zozuro_capturar_tela
    if { (ulimit -c 0; exec timeout 30 build/tools/zozuro_capturar_tela); } 2>/dev/null; then
        TELA=sim
    else
        echo "== o Qt não conseguiu usar a tela (DISPLAY=${DISPLAY:-}, WAYLAND_DISPLAY=${WAYLAND_DISPLAY:-}): a demonstração segue sem janela"
    fi
fi
if [ "$TELA" = nao ] && [ "$SERVIDOR" = nao ]; then
    construir RedevUzerurovodivZozuroRAV RedevUzerurovodivZozuroRAV_console zozuro_render_window
fi

BANCO="$DEMO/LOJA.FDB"
LOJA="$DEMO/loja"
mkdir -p "$LOJA"
zozuro_iniciar_servidor_proprio "$DEMO/firebird" 9>&-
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
DEPOIS="para usar a linha de comando na loja depois da demonstração: bash scripts/demo.sh --servidor"

if [ "$SERVIDOR" = sim ]; then
    CONSOLE=build/RedevUzerurovodivZozuroRAV-console
    FIM="$(date -d '+2 days' +%d/%m/%Y) 18:00"
    cat <<EOF

== o servidor da loja fica no ar até Ctrl+C (ou kill $$); em outro terminal, na pasta $PWD:
   $CONSOLE --situacao $LOJA
   $CONSOLE --ativar --ate "$FIM" $LOJA
   $CONSOLE --situacao --json $LOJA
   $CONSOLE --desativar --sim $LOJA
   $CONSOLE --ajuda
   a janela, numa sessão com tela: build/RedevUzerurovodivZozuroRAV $LOJA
   Ao terminar, o servidor para e a loja fica como estiver.
EOF
    # A background job of a script ignores the terminal's Ctrl+C: the wait is ended here, then the server.
    trap 'exit 0' INT TERM HUP
    sleep infinity 9>&- &
    ESPERA=$!
    trap 'kill "$ESPERA" 2>/dev/null; zozuro_parar_servidor_proprio "$DEMO/firebird"; echo; echo "== servidor da loja parado"' EXIT
    wait "$ESPERA"
    exit 0
fi

if [ "$TELA" = sim ]; then
    status=0
    build/RedevUzerurovodivZozuroRAV "$LOJA" || status=$?
    echo "== as duas tabelas agora:"
    printf "SELECT * FROM msaut; SELECT * FROM PADRAO;\n" \
        | ISC_USER=SYSDBA ISC_PASSWORD="$SENHA" isql-fb -q "$ZOZURO_FB_SERVIDOR:$BANCO"
    echo "== $DEPOIS"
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
passo "$DEPOIS"
