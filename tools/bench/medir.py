#!/usr/bin/env python3
"""The benchmark's measurements, run by scripts/bench.sh (which builds, makes the shop, starts Xvfb and sets
the Wine environment): each line of the table is a program's median against its anchor's, their runs
alternating. A new line is a block below: a function per side returning samples, alternar(), linha()."""
import os, statistics, subprocess, time

rodadas = int(os.environ["RODADAS"])
banco, loja, senha, windows = os.environ["BANCO"], os.environ["LOJA"], os.environ["SENHA"], os.environ["WINDOWS"]
servidor = os.environ["SERVIDOR"]  # the benchmark's own server, "127.0.0.1/<porta>"
programa = "build/RedevUzerurovodivZozuroRAV"
console = "build/RedevUzerurovodivZozuroRAV-console"  # what scripts call, as the .com on Windows
ambiente_linha = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
# Under Wine in the environment scripts/comum.sh gives every Windows program here (bench.sh sets it).
wine, wineserver = os.environ["ZOZURO_WINE"], os.environ["ZOZURO_WINESERVER"]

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
def linha(nome, valor, ancora, nome_ancora, unidade, meta=None):
    """`meta`: the largest ratio the line is held to (issue 41's goals), or None where there is none."""
    linhas.append((nome, valor, nome_ancora, ancora, unidade, valor / ancora if ancora else float("nan"), meta))

def contra_a_meta(razao, meta):
    if meta is None:
        return ""
    return f"  meta <= {meta:.2f}x: " + ("cumprida" if razao <= meta else "acima")

fim = time.strftime("%Y-%m-%d 10:00", time.localtime(time.time() + 4 * 86400))
# The login goes through the environment, never on a command line that every user can read.
os.environ["ISC_USER"], os.environ["ISC_PASSWORD"] = "SYSDBA", senha
isql = ["isql-fb", "-q", servidor + ":" + banco]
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
def piso_de(*modo):
    """The in-process floor, five times (the first warms up); `modo` leaves one of its reads out."""
    def rodar():
        _, saida = processo(["build/tools/zozuro_piso_de_ativacao", servidor + ":" + banco, "5", *modo])
        return [int(x) / 1000 for x in saida.split()][1:]
    return rodar
piso = piso_de()
def isql_processo(script):
    return lambda: [processo(isql, entrada=script)[0]]
a, b = alternar(janela, piso)
linha("ativação vista pelo operador", a, b, "piso em processo (libfbclient)", "ms")
# The same activation without the window: the operation's own part of the line above.
def operacao():
    _, saida = processo(["build/tools/zozuro_medir_janela", "operacao", loja, "5"])
    return [int(x) / 1000 for x in saida.split()][1:]
a, b = alternar(operacao, piso)
linha("ativação sem a janela (só a operação)", a, b, "piso em processo (libfbclient)", "ms", 1.05)
# What two of the reads cost the floor: the list of the shop's other connections, read with the terminals'
# statement, and the end moment's statement holding the terminals' rows before it reads them.
a, b = alternar(piso, piso_de("sem-conexoes"))
linha("piso em processo (libfbclient)", a, b, "piso sem a lista de conexões", "ms")
a, b = alternar(piso, piso_de("sem-segurar"))
linha("piso em processo (libfbclient)", a, b, "piso sem segurar os caixas", "ms")
a, b = alternar(janela, isql_processo(isql_ativar))
linha("ativação vista pelo operador", a, b, "isql-fb, processo inteiro", "ms")
# Against a plain window doing the floor's work on a thread, shrinking and growing around it as the
# program's window does: what is left is the program's own painting.
processador_da_ancora = []
def janela_com_piso():
    _, saida = processo(["build/tools/zozuro_janela_com_piso", servidor + ":" + banco, "5"])
    amostras = [l.split() for l in saida.splitlines() if l.strip()][1:]
    processador_da_ancora.extend(int(p) / 1000 for _, p in amostras)
    return [int(us) / 1000 for us, _ in amostras]
a, b = alternar(janela, janela_com_piso)
linha("ativação vista pelo operador", a, b, "janela simples, piso numa thread", "ms", 1.05)

# The command line as whole processes, against isql-fb doing the same work: the console twin, which
# scripts call; and, for comparison, the windowed program given the same option.
def linha_de_comando(*argumentos, executavel=console):
    return lambda: [processo([executavel, *argumentos, loja], ambiente_linha)[0]]
a, b = alternar(linha_de_comando("--ativar"), isql_processo(isql_ativar))
linha("--ativar, processo inteiro", a, b, "isql-fb, mesmo trabalho", "ms")
# Against the smallest program doing the same work as a whole process: linked to libfbclient, it attaches,
# runs the two statements each in a transaction of its own, detaches and ends with _exit, as the twin does.
def piso_processo():
    return [processo(["build/tools/zozuro_piso_de_ativacao", servidor + ":" + banco, "1", "processo"])[0]]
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
# At least 31 runs of each: one start-up is a few tens of ms, and one slow run must not move the line.
a, b = alternar(janela_inicio(["build/tools/zozuro_medir_janela", "inicio"], "programa"),
                janela_inicio(["build/tools/zozuro_janela_minima"], "minima"), max(31, rodadas))
linha("início até a 1ª pintura, processo", a, b, "janela mínima com um rótulo", "ms", 1.10)
linha("pico de memória", statistics.median(picos["programa"]), statistics.median(picos["minima"]),
      "janela mínima com um rótulo", "MiB", 1.10)

# The Windows build, when present.
exe = f"{windows}/RedevUzerurovodivZozuroRAV.exe"
minima_exe = f"{windows}/tools/zozuro_janela_minima.exe"
if os.path.exists(exe) and os.path.exists(minima_exe):
    linha("tamanho do .exe", os.path.getsize(exe) / 1e6, os.path.getsize(minima_exe) / 1e6,
          "janela mínima, mesmo Qt e opções", "MB")
    medir_exe = f"{windows}/tools/zozuro_medir_janela.exe"
    # A Wine server kept running, as Windows keeps its own: each run measures the program, not Wine's start.
    subprocess.run([wineserver, "-p"])
    processo([wine, medir_exe, "inicio"], saida=False)
    def sob_o_wine(comando):
        return lambda: [processo([wine, *comando], saida=False)[0]]
    a, b = alternar(sob_o_wine([medir_exe, "inicio"]), sob_o_wine([minima_exe]), max(5, rodadas // 3))
    linha("início sob o Wine, processo", a, b, "janela mínima sob o Wine", "ms")
    com = f"{windows}/RedevUzerurovodivZozuroRAV.com"
    if os.path.exists(f"{windows}/fbclient.dll"):
        a, b = alternar(sob_o_wine([com, "--ativar", "Z:" + loja]), linha_de_comando("--ativar"), 10)
        linha("--ativar do .com sob o Wine", a, b, "--ativar no Linux", "ms")
else:
    print(f"(sem a construção para Windows em {windows}: rode scripts/windows.sh para as linhas do Windows)")

print()
print(f"{'medida':38} {'programa':>10}   {'âncora':40} {'valor':>10}   {'razão':>6}")
for nome, valor, nome_ancora, ancora, unidade, razao, meta in linhas:
    print(f"{nome:38} {valor:8.2f} {unidade:3} {nome_ancora:40} {ancora:8.2f} {unidade:3} {razao:6.2f}x"
          + contra_a_meta(razao, meta))
janela_ms = statistics.median(processador_da_janela) if processador_da_janela and min(processador_da_janela) >= 0 else None
ancora_ms = statistics.median(processador_da_ancora) if processador_da_ancora and min(processador_da_ancora) >= 0 else None
if janela_ms is not None:
    print(f"\nprocessador usado pela thread da janela em cada ativação (mediana): {janela_ms:.2f} ms")
if ancora_ms is not None:
    print(f"processador usado pela thread da janela simples com o piso (mediana): {ancora_ms:.2f} ms")
if janela_ms is not None and ancora_ms:
    razao = janela_ms / ancora_ms
    print(f"{'processador da thread da janela':38} {janela_ms:8.2f} ms  {'janela simples, piso numa thread':40} "
          f"{ancora_ms:8.2f} ms  {razao:6.2f}x" + contra_a_meta(razao, 2.0))
