#!/usr/bin/env bash
# The benchmark command: the program measured against what a user would otherwise use, on the local
# Firebird server and Xvfb. The runs of each pair alternate; the table gives medians and the ratio of
# each line (program / anchor). With the Windows build present (scripts/windows.sh), its size and its
# start-up under Wine are lines of the table too.
#
#   bash scripts/bench.sh [rodadas]     (rodadas: runs of each side of a pair, 15 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/comum.sh

RODADAS=${1:-15}
zozuro_instalar_pacotes "${ZOZURO_PACOTES[@]}" firebird-dev xvfb xauth python3
zozuro_configurar_firebird
SENHA=$(zozuro_senha_sysdba)

echo "== construindo (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target RedevUzerurovodivZozuroRAV RedevUzerurovodivZozuroRAV_console zozuro_medir_janela \
    zozuro_janela_minima zozuro_piso_de_ativacao >/dev/null

# A shop of four terminals of its own, and its settings file.
PASTA=/tmp/zozuro-bench
zozuro_pasta_de_bancos "$PASTA"
BANCO="$PASTA/loja.fdb"
LOJA="$PASTA/loja"
mkdir -p "$LOJA"
rm -f "$BANCO"
zozuro_criar_loja "$BANCO" "$SENHA"
zozuro_ini_da_loja "$LOJA" "$BANCO" "$SENHA"

Xvfb :98 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
# The Wine server the Windows lines keep running is the project prefix's: stopped there, or a later
# scripts/windows.sh would wait for it forever.
trap 'kill "$XVFB_PID" 2>/dev/null || true
      WINEPREFIX="${ZOZURO_CACHE_WINDOWS:-/var/cache/zozuro-windows}/wine" /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
sleep 1

WINDOWS=build-windows-x86_64
export RODADAS BANCO LOJA SENHA WINDOWS
export ZOZURO_CACHE_WINDOWS=${ZOZURO_CACHE_WINDOWS:-/var/cache/zozuro-windows}
DISPLAY=:98 python3 - <<'PY'
import os, statistics, subprocess, time

rodadas = int(os.environ["RODADAS"])
banco, loja, senha, windows = os.environ["BANCO"], os.environ["LOJA"], os.environ["SENHA"], os.environ["WINDOWS"]
programa = "build/RedevUzerurovodivZozuroRAV"
console = "build/RedevUzerurovodivZozuroRAV-console"  # what scripts call, as the .com on Windows
ambiente_linha = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
wine = "/usr/lib/wine/wine64"
ambiente_wine = dict(os.environ, WINEPREFIX=os.environ["ZOZURO_CACHE_WINDOWS"] + "/wine", WINEDEBUG="-all",
                     WINEDLLOVERRIDES="mscoree,mshtml=")

def processo(comando, ambiente=None, entrada=None, saida=True):
    """Whole-process wall time in ms; the process must succeed. Without `saida` nothing is captured: under
    Wine the server's helper processes would hold the pipes open after the program ends."""
    inicio = time.perf_counter()
    if not saida:
        r = subprocess.run(comando, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           env=ambiente)
        ms = (time.perf_counter() - inicio) * 1000
        if r.returncode != 0:
            raise SystemExit(f"falhou: {comando}: status {r.returncode}")
        return ms, ""
    r = subprocess.run(comando, input=entrada, capture_output=True, env=ambiente)
    ms = (time.perf_counter() - inicio) * 1000
    if r.returncode != 0:
        raise SystemExit(f"falhou: {comando}: {r.stdout.decode(errors='replace')} {r.stderr.decode(errors='replace')}")
    return ms, r.stdout.decode(errors="replace")

def alternar(a, b, vezes=rodadas):
    """Runs a and b by turns; each returns a list of samples."""
    xs, ys = [], []
    for _ in range(vezes):
        xs += a()
        ys += b()
    return statistics.median(xs), statistics.median(ys)

linhas = []
def linha(nome, valor, ancora, nome_ancora, unidade):
    linhas.append((nome, valor, nome_ancora, ancora, unidade, valor / ancora if ancora else float("nan")))

fim = time.strftime("%Y-%m-%d 10:00", time.localtime(time.time() + 4 * 86400))
# The login goes through the environment, never on a command line that every user can read.
os.environ["ISC_USER"], os.environ["ISC_PASSWORD"] = "SYSDBA", senha
isql = ["isql-fb", "-q", "localhost:" + banco]
isql_ativar = (f"UPDATE msaut M SET M.emitircontigencia = 'Y'; COMMIT;\n"
               f"UPDATE PADRAO P SET P.fimcontigencianfce = '{fim}'; COMMIT;\n").encode()
isql_situacao = (b"SELECT COUNT(*), SUM(CASE WHEN emitircontigencia = 'Y' THEN 1 ELSE 0 END) FROM msaut;\n"
                 b"SELECT DISTINCT fimcontigencianfce FROM PADRAO;\n")

# One activation as the operator sees it, against the in-process floor and against isql-fb.
processador_da_janela = []  # ms of the window's thread per activation
def janela():
    _, saida = processo(["build/tools/zozuro_medir_janela", "ativacao", loja, "5"])
    amostras = [l.split() for l in saida.splitlines() if l.strip()][1:]  # the first warms the client library up
    processador_da_janela.extend(int(p) / 1000 for _, p in amostras)
    return [int(us) / 1000 for us, _ in amostras]
def piso():
    _, saida = processo(["build/tools/zozuro_piso_de_ativacao", "localhost:" + banco, "5"])
    return [int(x) / 1000 for x in saida.split()][1:]
def isql_processo(script):
    return lambda: [processo(isql, entrada=script)[0]]
a, b = alternar(janela, piso)
linha("ativação vista pelo operador", a, b, "piso em processo (libfbclient)", "ms")
# The same activation without the window: the operation's own part of the line above.
def operacao():
    _, saida = processo(["build/tools/zozuro_medir_janela", "operacao", loja, "5"])
    return [int(x) / 1000 for x in saida.split()][1:]
a, b = alternar(operacao, piso)
linha("ativação sem a janela (só a operação)", a, b, "piso em processo (libfbclient)", "ms")
a, b = alternar(janela, isql_processo(isql_ativar))
linha("ativação vista pelo operador", a, b, "isql-fb, processo inteiro", "ms")

# The command line as whole processes, against isql-fb doing the same work: the console twin, which
# scripts call; and, for comparison, the windowed program given the same option.
def linha_de_comando(*argumentos, executavel=console):
    return lambda: [processo([executavel, *argumentos, loja], ambiente_linha)[0]]
a, b = alternar(linha_de_comando("--ativar"), isql_processo(isql_ativar))
linha("--ativar, processo inteiro", a, b, "isql-fb, mesmo trabalho", "ms")
# Against the smallest program doing the same work as a whole process: linked to libfbclient, it attaches,
# runs the two statements each in a transaction of its own, detaches and ends with _exit, as the twin does.
def piso_processo():
    return [processo(["build/tools/zozuro_piso_de_ativacao", "localhost:" + banco, "1", "processo"])[0]]
a, b = alternar(linha_de_comando("--ativar"), piso_processo)
linha("--ativar, processo inteiro", a, b, "piso: processo mínimo em C++ e _exit", "ms")
a, b = alternar(linha_de_comando("--situacao"), isql_processo(isql_situacao))
linha("--situacao, processo inteiro", a, b, "isql-fb, mesmo trabalho", "ms")
a, b = alternar(linha_de_comando("--ativar", executavel=programa), isql_processo(isql_ativar), max(5, rodadas // 3))
linha("--ativar pelo programa da janela", a, b, "isql-fb, mesmo trabalho", "ms")

# Start-up to first paint and peak memory, against a minimal labelled window.
picos = {}
def janela_inicio(comando, chave):
    def rodar():
        ms, saida = processo(comando)
        campos = dict(l.split() for l in saida.splitlines() if l.strip())
        picos.setdefault(chave, []).append(int(campos["pico_kb"]) / 1024)
        return [ms]
    return rodar
a, b = alternar(janela_inicio(["build/tools/zozuro_medir_janela", "inicio"], "programa"),
                janela_inicio(["build/tools/zozuro_janela_minima"], "minima"))
linha("início até a 1ª pintura, processo", a, b, "janela mínima com um rótulo", "ms")
linha("pico de memória", statistics.median(picos["programa"]), statistics.median(picos["minima"]),
      "janela mínima com um rótulo", "MiB")

# The Windows build, when present.
exe = f"{windows}/RedevUzerurovodivZozuroRAV.exe"
minima_exe = f"{windows}/tools/zozuro_janela_minima.exe"
if os.path.exists(exe) and os.path.exists(minima_exe):
    linha("tamanho do .exe", os.path.getsize(exe) / 1e6, os.path.getsize(minima_exe) / 1e6,
          "janela mínima, mesmo Qt e opções", "MB")
    medir_exe = f"{windows}/tools/zozuro_medir_janela.exe"
    # A Wine server kept running, as Windows keeps its own: each run measures the program, not Wine's start.
    subprocess.run(["/usr/lib/wine/wineserver", "-p"], env=ambiente_wine)
    processo([wine, medir_exe, "inicio"], ambiente_wine, saida=False)
    def no_wine(comando):
        return lambda: [processo([wine, *comando], ambiente_wine, saida=False)[0]]
    a, b = alternar(no_wine([medir_exe, "inicio"]), no_wine([minima_exe]), max(5, rodadas // 3))
    linha("início sob o Wine, processo", a, b, "janela mínima sob o Wine", "ms")
    com = f"{windows}/RedevUzerurovodivZozuroRAV.com"
    if os.path.exists(f"{windows}/fbclient.dll"):
        a, b = alternar(no_wine([com, "--ativar", "Z:" + loja]), linha_de_comando("--ativar"), 10)
        linha("--ativar do .com sob o Wine", a, b, "--ativar no Linux", "ms")
else:
    print(f"(sem a construção para Windows em {windows}: rode scripts/windows.sh para as linhas do Windows)")

print()
print(f"{'medida':38} {'programa':>10}   {'âncora':40} {'valor':>10}   {'razão':>6}")
for nome, valor, nome_ancora, ancora, unidade, razao in linhas:
    print(f"{nome:38} {valor:8.2f} {unidade:3} {nome_ancora:40} {ancora:8.2f} {unidade:3} {razao:6.2f}x")
if processador_da_janela and min(processador_da_janela) >= 0:
    print(f"\nprocessador usado pela thread da janela em cada ativação (mediana): "
          f"{statistics.median(processador_da_janela):.2f} ms")
PY

# Over a slow link: the console twin's --ativar and --situacao through a relay that holds every chunk 10 ms
# each way, the turns of talk counted, against the least a client can do through the same relay; with the
# Windows build and its 2.5 client, the .com's --ativar under Wine too.
ENLACE_WINE=()
if [[ -f "$WINDOWS/RedevUzerurovodivZozuroRAV.com" && -f "$WINDOWS/fbclient.dll" ]]; then
    ENLACE_WINE=(--wine /usr/lib/wine/wine64 "$WINDOWS/RedevUzerurovodivZozuroRAV.com" "$ZOZURO_CACHE_WINDOWS/wine")
fi
echo
ISC_USER=SYSDBA ISC_PASSWORD="$SENHA" python3 tools/bench/enlace_lento.py "$BANCO" "$LOJA" "$RODADAS" 10 "${ENLACE_WINE[@]}"
