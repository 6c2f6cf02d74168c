# Shared by the scripts: installs what the project needs, starts the local Firebird server, builds.
# Source it; it defines functions only.

ZOZURO_PACOTES=(
    cmake g++ make pkg-config
    qt6-base-dev qtbase5-dev libgl-dev
    firebird3.0-server firebird3.0-utils
    strace
    binutils-mingw-w64-i686
    g++-mingw-w64-x86-64-posix wine64
    fonts-dejavu-core fonts-open-sans
    xvfb xauth
)

# What the demo uses, and nothing more: the Qt 6 build (its VNC and offscreen plugins come with
# qt6-base-dev), the local server with isql-fb, the fonts the window is drawn with.
ZOZURO_PACOTES_DA_DEMO=(
    cmake g++ make
    qt6-base-dev libgl-dev
    firebird3.0-server firebird3.0-utils
    fonts-dejavu-core fonts-open-sans
)

zozuro_como_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

zozuro_instalar_pacotes() {
    local faltam=()
    local pacote
    for pacote in "$@"; do
        dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q "install ok installed" || faltam+=("$pacote")
    done
    [ "${#faltam[@]}" -eq 0 ] && return 0
    echo "== instalando: ${faltam[*]}"
    zozuro_como_root apt-get update -q
    # The server asks for a SYSDBA password on its first install: answer with a random one in advance.
    local senha
    senha=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    printf '%s\n' \
        "firebird3.0-server shared/firebird/enabled boolean true" \
        "firebird3.0-server shared/firebird/sysdba_password/first_install password $senha" \
        | zozuro_como_root debconf-set-selections
    zozuro_como_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${faltam[@]}"
}

zozuro_firebird_ouvindo() {
    (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null
}

zozuro_iniciar_firebird() {
    if zozuro_firebird_ouvindo; then
        return 0
    fi
    echo "== iniciando o servidor Firebird"
    zozuro_como_root mkdir -p /run/firebird3.0
    zozuro_como_root chown firebird:firebird /run/firebird3.0
    zozuro_como_root runuser -u firebird -- /usr/sbin/fbguard -daemon -forever
    local i
    for i in $(seq 1 60); do
        zozuro_firebird_ouvindo && return 0
        sleep 0.5
    done
    echo "o servidor Firebird não respondeu na porta 3050" >&2
    return 1
}

zozuro_parar_firebird() {
    echo "== parando o servidor Firebird"
    zozuro_como_root pkill -x fbguard || true
    zozuro_como_root pkill -x firebird || true
    local i
    for i in $(seq 1 60); do
        zozuro_firebird_ouvindo || return 0
        sleep 0.5
    done
    echo "o servidor Firebird não parou" >&2
    return 1
}

# The shops' servers are Firebird 2.5: to their 2.5 clients they speak only the legacy login and demand no
# wire encryption. The local 3.0 server does the same once told to, beside its own login for 3.0 clients.
ZOZURO_FIREBIRD_COMO_2_5=(
    "AuthServer = Srp, Legacy_Auth"
    "UserManager = Srp, Legacy_UserManager"
    "WireCrypt = Enabled"
)

# Puts those settings into firebird.conf once; a running server is restarted only when one changed.
zozuro_configurar_firebird() {
    local conf=/etc/firebird/3.0/firebird.conf mudou=0 linha chave
    for linha in "${ZOZURO_FIREBIRD_COMO_2_5[@]}"; do
        chave=${linha%% *}
        if [ "$(grep -cE "^[[:space:]]*$chave[[:space:]]*=" "$conf")" = 1 ] && grep -qxF "$linha" "$conf"; then
            continue
        fi
        zozuro_como_root sed -i "/^[[:space:]]*$chave[[:space:]]*=/d" "$conf"
        echo "$linha" | zozuro_como_root tee -a "$conf" >/dev/null
        mudou=1
    done
    if [ "$mudou" = 1 ] && zozuro_firebird_ouvindo; then
        zozuro_parar_firebird
    fi
    zozuro_iniciar_firebird
}

# The test shops' user, SYSDBA, also in the legacy user manager with the same password, so that a 2.5
# client logs in as it would at a shop (the legacy login compares only the first 8 characters).
# The server takes user commands only through a database: a small one of its own in the tests' folder.
zozuro_usuario_legado() {
    local senha="$1" banco="$2/usuarios.fdb"
    if [ ! -f "$banco" ]; then
        printf "CREATE DATABASE 'localhost:%s' USER 'SYSDBA' PASSWORD '%s';\n" "$banco" "$senha" | isql-fb -q
    fi
    # The login through the environment: a command line is visible to every user of the machine.
    printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Legacy_UserManager;\nCOMMIT;\n" "$senha" \
        | ISC_USER=SYSDBA ISC_PASSWORD="$senha" isql-fb -q -bail "localhost:$banco"
}

# The SYSDBA password the server was installed with, from the server's own configuration.
zozuro_senha_sysdba() {
    zozuro_como_root sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' /etc/firebird/3.0/SYSDBA.password
}

# A shop of four terminals and one defaults row, created anew as `banco` (a path on the local server),
# with the tables of sql/loja.sql. The login goes on standard input, never on a command line.
zozuro_criar_loja() {
    local banco="$1" senha="$2"
    {
        printf "CREATE DATABASE 'localhost:%s' USER 'SYSDBA' PASSWORD '%s';\n" "$banco" "$senha"
        cat sql/loja.sql
        cat <<'SQL'
INSERT INTO msaut (caixa, descricao, emitircontigencia) VALUES (1, 'CAIXA 01', 'N');
INSERT INTO msaut (caixa, descricao, emitircontigencia) VALUES (2, 'CAIXA 02', 'N');
INSERT INTO msaut (caixa, descricao, emitircontigencia) VALUES (3, 'CAIXA 03', 'N');
INSERT INTO msaut (caixa, descricao, emitircontigencia) VALUES (4, 'BALCAO', 'N');
INSERT INTO PADRAO (id, fimcontigencianfce) VALUES (1, NULL);
COMMIT;
SQL
    } | isql-fb -q
}

# The shop's settings file in `pasta`, as the management system keeps it: its login readable by its owner
# only.
zozuro_ini_da_loja() {
    local pasta="$1" banco="$2" senha="$3"
    (umask 077
     printf '[Loxenda]\r\nServidor=localhost\r\nCaminho=%s\r\nUsuario=SYSDBA\r\nSenha=%s\r\n' "$banco" "$senha" \
         > "$pasta/loxenda.ini")
}

# A folder the server's own user can write its database files to: the caller's, shared with the server's
# group and no one else (a folder every user may write to lets any of them put a file of their own where
# the server will open it).
zozuro_pasta_de_bancos() {
    local pasta="$1"
    mkdir -p "$pasta"
    zozuro_como_root chgrp firebird "$pasta"
    chmod 0770 "$pasta"
}

# The local server as a shop's 2.5 server looks to a 2.5 client, and what the database tests need of it:
# the SYSDBA password and the folder of the tests' databases in the environment, that folder writable by
# the server, and the legacy login.
zozuro_preparar_servidor_de_testes() {
    local pasta="$1"
    zozuro_configurar_firebird
    ZOZURO_FB_SENHA=$(zozuro_senha_sysdba)
    if [ -z "$ZOZURO_FB_SENHA" ]; then
        echo "senha do SYSDBA não encontrada em /etc/firebird/3.0/SYSDBA.password" >&2
        return 1
    fi
    export ZOZURO_FB_SENHA ZOZURO_FB_PASTA="$pasta"
    zozuro_pasta_de_bancos "$ZOZURO_FB_PASTA"
    zozuro_usuario_legado "$ZOZURO_FB_SENHA" "$ZOZURO_FB_PASTA"
}

# How every Windows program here runs under Wine: the project's own prefix (in the Windows build's cache),
# without Wine's debug output or its .NET and HTML installers. Debian's wine64 puts neither itself nor
# wineserver on the PATH.
zozuro_ambiente_wine() {
    export ZOZURO_WINE=/usr/lib/wine/wine64 ZOZURO_WINESERVER=/usr/lib/wine/wineserver
    export WINEPREFIX="${ZOZURO_CACHE_WINDOWS:-/var/cache/zozuro-windows}/wine"
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

# The prefix's pixels per inch, as its display settings would set them; programs started once its server
# has ended (this waits for that) take them up.
zozuro_ppi_do_wine() {
    "$ZOZURO_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    "$ZOZURO_WINE" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels \
        /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    "$ZOZURO_WINESERVER" -w
}

# An X server of its own on a display number no other server holds (Xvfb picks it and writes it to the
# descriptor once it accepts connections), holding none of the caller's pipes open. Its number goes
# into <pasta>/tela, its process into <pasta>/pid; prints the display (":N").
zozuro_iniciar_xvfb() {
    local pasta="$1" i
    mkdir -p "$pasta"
    rm -f "$pasta/tela" "$pasta/pid"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$pasta/tela" </dev/null >/dev/null 2>"$pasta/xvfb.log" &
    echo $! > "$pasta/pid"
    for i in $(seq 1 300); do
        if grep -qx '[0-9][0-9]*' "$pasta/tela" 2>/dev/null; then
            echo ":$(cat "$pasta/tela")"
            return 0
        fi
        kill -0 "$(cat "$pasta/pid")" 2>/dev/null || break
        sleep 0.1
    done
    echo "o Xvfb não ficou pronto (${pasta}/xvfb.log):" >&2
    cat "$pasta/xvfb.log" >&2
    zozuro_parar_xvfb "$pasta"
    return 1
}

zozuro_parar_xvfb() {
    local pasta="$1"
    [ -f "$pasta/pid" ] && kill "$(cat "$pasta/pid")" 2>/dev/null
    rm -f "$pasta/tela" "$pasta/pid"
    return 0
}

# The display of the X server a ctest fixture started (ZOZURO_TELA_DE_TESTE names its folder).
zozuro_usar_tela_de_teste() {
    [ -n "${ZOZURO_TELA_DE_TESTE:-}" ] || return 0
    if [ ! -s "$ZOZURO_TELA_DE_TESTE/tela" ]; then
        echo "sem o Xvfb dos testes em $ZOZURO_TELA_DE_TESTE (rode pelo ctest, que o inicia)" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$ZOZURO_TELA_DE_TESTE/tela")"
}

# Qt wants a runtime folder of the user's own and warns on every start without one (a root shell, SSH, a
# container): when the session has none, the given folder becomes it.
zozuro_pasta_de_execucao_do_qt() {
    [ -z "${XDG_RUNTIME_DIR:-}" ] || return 0
    export XDG_RUNTIME_DIR="$1"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 0700 "$XDG_RUNTIME_DIR"
}

# Builds targets of the Qt 6 build in build/ (the qt6 preset), installing what a build needs first.
zozuro_construir() {
    zozuro_instalar_pacotes cmake g++ make qt6-base-dev libgl-dev fonts-dejavu-core fonts-open-sans
    cmake --preset qt6 >/dev/null
    cmake --build --preset qt6 --target "$@"
}
