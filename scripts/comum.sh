# Shared by the scripts: installs what the project needs, starts and stops the scripts' own Firebird
# server, builds.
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

# What the Windows build uses (scripts/windows.sh): the cross compilers, Wine, and what building Qt from
# Debian's sources takes.
ZOZURO_PACOTES_WINDOWS=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 wine64 xvfb xauth dpkg-dev perl python3 make cmake g++
    qt6-base-dev libgl-dev fonts-dejavu-core fonts-open-sans firebird3.0-server firebird3.0-utils unzip file)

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

# Whether a server answers on a loopback port (3050, the machine's own, by default).
zozuro_firebird_ouvindo() {
    (exec 3<>/dev/tcp/127.0.0.1/"${1:-3050}") 2>/dev/null
}

# A Firebird server of the scripts' own: the installed server program (/usr/sbin/firebird, Debian's
# firebird3.0-server) run by the current user as a private instance, everything it keeps under one folder
# made for it: its configuration (FIREBIRD names <pasta>/conf, where the package's own files are linked),
# its security database and SYSDBA password, its lock and temporary folders, on a free loopback port. The
# shops' servers are Firebird 2.5, which speak only the legacy login to their 2.5 clients and demand no
# wire encryption: this one does the same, beside the modern login for 3.0 clients. The machine's server
# (its configuration, port, lock folder and security database) is never touched, and never needed.
#   <pasta>/porta, <pasta>/servidor ("127.0.0.1/<porta>"), <pasta>/senha (its owner's only), <pasta>/pid,
#   <pasta>/firebird.log (the program's standard streams; its own log goes where the package put it,
#   /var/log/firebird, when the user may write there).
ZOZURO_FIREBIRD_RAIZ=/usr/lib/x86_64-linux-gnu/firebird/3.0

zozuro_configurar_servidor_proprio() {
    local pasta="$1" porta="$2" item
    mkdir -p "$pasta/conf" "$pasta/trava" "$pasta/tmp"
    # The program looks for its intl, UDF and message files under the folder FIREBIRD names.
    for item in "$ZOZURO_FIREBIRD_RAIZ"/*; do
        case "${item##*/}" in
            firebird.conf|databases.conf|fbtrace.conf) ;;
            *) ln -sfn "$item" "$pasta/conf/${item##*/}" ;;
        esac
    done
    printf '%s\n' "ServerMode = Super" "RemoteServicePort = $porta" "RemoteBindAddress = 127.0.0.1" \
        "AuthServer = Srp, Legacy_Auth" "AuthClient = Srp, Legacy_Auth" "UserManager = Srp, Legacy_UserManager" \
        "WireCrypt = Enabled" "SecurityDatabase = $pasta/seguranca.fdb" "TempDirectories = $pasta/tmp" \
        "UdfAccess = None" > "$pasta/conf/firebird.conf"
    printf '%s\n' "seguranca = $pasta/seguranca.fdb" "{" "    RemoteAccess = false" "}" > "$pasta/conf/databases.conf"
}

# The environment of the program and of an isql that opens the instance's files itself.
zozuro_ambiente_do_servidor_proprio() {
    local pasta="$1"
    echo "FIREBIRD=$pasta/conf FIREBIRD_LOCK=$pasta/trava FIREBIRD_TMP=$pasta/tmp FIREBIRD_MSG=$ZOZURO_FIREBIRD_RAIZ"
}

# The pid in <pasta>/pid while it is still the instance started there (a number the system has given to
# another process since is not ours to stop).
zozuro_pid_do_servidor_proprio() {
    local pasta="$1" pid
    pid=$(cat "$pasta/pid" 2>/dev/null) || return 1
    [ -n "$pid" ] && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = /usr/sbin/firebird ] \
        && tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "FIREBIRD=$(realpath "$pasta")/conf" \
        && echo "$pid"
}

# The security database, made by the engine inside isql (no server yet), with SYSDBA's modern login.
zozuro_seguranca_do_servidor_proprio() {
    local pasta="$1" senha="$2"
    { printf "CREATE DATABASE '%s/seguranca.fdb' USER SYSDBA;\n" "$pasta"
      cat /usr/share/firebird/3.0/security.sql
      printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$senha"
    } | env $(zozuro_ambiente_do_servidor_proprio "$pasta") isql-fb -q -bail >"$pasta/seguranca.log" 2>&1 && return 0
    echo "o banco de segurança do servidor Firebird próprio não foi criado:" >&2
    cat "$pasta/seguranca.log" >&2
    return 1
}

# SYSDBA also in the legacy user manager with the same password, so that a 2.5 client logs in as it would
# at a shop (the legacy login compares only the first 8 characters). Through the running server with the
# modern login (made by the engine inside isql, the legacy one does not let that password in); the server
# takes user commands only through a database, a small one of its own. Its client reads the instance's
# settings, not the machine's.
zozuro_usuario_legado() {
    local pasta="$1" senha servidor
    senha=$(cat "$pasta/senha")
    servidor=$(cat "$pasta/servidor")
    printf "CREATE DATABASE '%s:%s/usuarios.fdb' USER 'SYSDBA' PASSWORD '%s';\n%s\nCOMMIT;\n" "$servidor" "$pasta" "$senha" \
        "CREATE OR ALTER USER SYSDBA PASSWORD '$senha' USING PLUGIN Legacy_UserManager;" \
        | FIREBIRD="$pasta/conf" isql-fb -q -bail >"$pasta/usuarios.log" 2>&1 && return 0
    echo "o login antigo do SYSDBA não foi criado no servidor Firebird próprio:" >&2
    cat "$pasta/usuarios.log" >&2
    return 1
}

# Starts the instance in <pasta>, made anew (an instance a previous run left running there is stopped
# first, and what it left is gone).
zozuro_iniciar_servidor_proprio() {
    local pasta="$1" senha porta tentativa i
    [ -x /usr/sbin/firebird ] || { echo "falta /usr/sbin/firebird (pacote firebird3.0-server)" >&2; return 1; }
    zozuro_parar_servidor_proprio "$pasta"
    rm -rf "$pasta"
    mkdir -p "$pasta"
    pasta=$(realpath "$pasta")
    senha=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    (umask 077; printf '%s\n' "$senha" > "$pasta/senha")
    for tentativa in 1 2 3 4 5 6 7 8; do
        # Below the system's range for outgoing connections' ports (32768 and up).
        porta=$((20000 + RANDOM % 12000))
        zozuro_firebird_ouvindo "$porta" && continue
        zozuro_configurar_servidor_proprio "$pasta" "$porta"
        [ -f "$pasta/seguranca.fdb" ] || zozuro_seguranca_do_servidor_proprio "$pasta" "$senha" || return 1
        # In a session of its own (setsid forks when the caller's job control made it a group leader, so the
        # program writes its own pid), holding none of the caller's streams: ctest waits for a fixture's.
        rm -f "$pasta/pid"
        (cd "$pasta" && exec setsid sh -c 'echo $$ > pid; exec env "$@" /usr/sbin/firebird' sh \
            $(zozuro_ambiente_do_servidor_proprio "$pasta") </dev/null >>"$pasta/firebird.log" 2>&1) &
        for i in $(seq 1 100); do
            [ -s "$pasta/pid" ] && break
            sleep 0.05
        done
        for i in $(seq 1 100); do
            zozuro_pid_do_servidor_proprio "$pasta" >/dev/null || break
            if zozuro_firebird_ouvindo "$porta"; then
                echo "$porta" > "$pasta/porta"
                echo "127.0.0.1/$porta" > "$pasta/servidor"
                zozuro_usuario_legado "$pasta" && return 0
                zozuro_parar_servidor_proprio "$pasta"
                return 1
            fi
            sleep 0.1
        done
        # The port taken meanwhile by another program, or no start: once more, elsewhere.
        zozuro_parar_servidor_proprio "$pasta"
    done
    echo "o servidor Firebird próprio não ficou pronto ($pasta/firebird.log):" >&2
    cat "$pasta/firebird.log" >&2 2>/dev/null
    return 1
}

# Stops the instance in <pasta> by its own process id, waiting for its end (10 s, then it is killed).
zozuro_parar_servidor_proprio() {
    local pasta="$1" pid i
    pid=$(zozuro_pid_do_servidor_proprio "$pasta") || { rm -f "$pasta/pid"; return 0; }
    kill -TERM "$pid" 2>/dev/null
    for i in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || { rm -f "$pasta/pid"; return 0; }
        sleep 0.1
    done
    echo "o servidor Firebird próprio ($pid) não parou em 10 s: encerrado" >&2
    kill -KILL "$pid" 2>/dev/null
    rm -f "$pasta/pid"
}

# The instance's address and login in the environment of the scripts that use it (demo, benchmark):
# ZOZURO_FB_SERVIDOR ("127.0.0.1/<porta>") and ZOZURO_FB_SENHA.
zozuro_usar_servidor_proprio() {
    local pasta="$1"
    ZOZURO_FB_SERVIDOR=$(cat "$pasta/servidor") && ZOZURO_FB_SENHA=$(cat "$pasta/senha") || return 1
    export ZOZURO_FB_SERVIDOR ZOZURO_FB_SENHA
}

# A shop of four terminals and one defaults row, created anew as `banco` (a path) on the server
# ZOZURO_FB_SERVIDOR names (zozuro_usar_servidor_proprio), with the tables of sql/loja.sql. The login goes
# on standard input, never on a command line.
zozuro_criar_loja() {
    local banco="$1" senha="$2"
    {
        printf "CREATE DATABASE '%s:%s' USER 'SYSDBA' PASSWORD '%s';\n" "$ZOZURO_FB_SERVIDOR" "$banco" "$senha"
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

# The shop's settings file in `pasta`, as the management system keeps it (the server ZOZURO_FB_SERVIDOR
# names): its login readable by its owner only.
zozuro_ini_da_loja() {
    local pasta="$1" banco="$2" senha="$3"
    (umask 077
     printf '[Loxenda]\r\nServidor=%s\r\nCaminho=%s\r\nUsuario=SYSDBA\r\nSenha=%s\r\n' "$ZOZURO_FB_SERVIDOR" "$banco" "$senha" \
         > "$pasta/loxenda.ini")
}

# How every Windows program here runs under Wine: in the Windows build tree's own prefix (ZOZURO_WINEPREFIX,
# which ctest gives its tests; by default build-windows-x86_64/wine of the checkout the script runs in),
# so that no other checkout's run shares its settings or its wineserver; without Wine's debug output or
# its .NET and HTML installers. Debian's wine64 puts neither itself nor wineserver on the PATH.
zozuro_ambiente_wine() {
    export ZOZURO_WINE=/usr/lib/wine/wine64 ZOZURO_WINESERVER=/usr/lib/wine/wineserver
    export WINEPREFIX="${ZOZURO_WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-windows-x86_64/wine}"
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
