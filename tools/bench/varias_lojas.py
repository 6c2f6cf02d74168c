#!/usr/bin/env python3
"""Several shops in one command, over a slow link: each shop's server behind a relay that holds every chunk
back by a fixed delay each way (enlace_lento.Retransmissor). One command with --paralelo N against the
loop a technician writes today (one process per shop, one after another), and against the ideal
ceil(shops / N) x one shop's time (one process of one shop). Then the peak memory of one process of one
shop and of the command of all shops, as memory per shop running; and the same command with one shop
whose server accepts the connection and never answers: when each other shop's line is printed.

  SERVIDOR=127.0.0.1/<porta> varias_lojas.py <pasta das lojas> <rodadas> [atraso_ms] [paralelo]
      <pasta das lojas>: one folder per shop, each with its loxenda.ini; SERVIDOR: the benchmark's server
"""
import math
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from enlace_lento import Retransmissor  # noqa: E402

CONSOLE = "build/RedevUzerurovodivZozuroRAV-console"
ATE = "19/12/2030 10:00"


def processo(comando, ambiente):
    """Wall time in ms of one process, which must succeed; its output."""
    inicio = time.perf_counter()
    p = subprocess.Popen(comando, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ambiente)
    saida, erros = p.communicate()
    ms = (time.perf_counter() - inicio) * 1000
    if p.returncode != 0:
        raise SystemExit(f"falhou ({p.returncode}): {' '.join(comando)}\n{saida.decode(errors='replace')}"
                         f"{erros.decode(errors='replace')}")
    return ms, saida


def memoria(comando, ambiente):
    """Peak resident memory in KiB of one process, as GNU time reports it (a child forked from Python would
    count Python's own pages as its peak)."""
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + comando, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, env=ambiente)
    return int(r.stderr.decode(errors="replace").strip().splitlines()[-1])


def linhas_com_tempo(comando, ambiente):
    """Each line of standard output with the ms since the start it came at; and the process's status."""
    inicio = time.perf_counter()
    p = subprocess.Popen(comando, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         env=ambiente)
    linhas = []
    for linha in p.stdout:
        linhas.append(((time.perf_counter() - inicio) * 1000, linha.decode(errors="replace").rstrip("\n")))
    p.wait()
    return linhas, p.returncode


def silencioso():
    """A port that accepts connections and never answers: a shop's server gone silent."""
    escuta = socket.create_server(("127.0.0.1", 0))
    presas = []

    def aceitar():
        while True:
            conexao, _ = escuta.accept()
            presas.append(conexao)

    threading.Thread(target=aceitar, daemon=True).start()
    return escuta.getsockname()[1]


def copiar_lojas(origem, destino, servidor_de):
    """Each shop's folder under `destino`, its loxenda.ini with the Servidor `servidor_de(i)`."""
    pastas = []
    for i, nome in enumerate(sorted(os.listdir(origem))):
        with open(os.path.join(origem, nome, "loxenda.ini"), "rb") as f:
            ini = f.read().decode("latin-1")
        linhas = ["Servidor=" + servidor_de(i) if l.lower().startswith("servidor=") else l for l in ini.split("\r\n")]
        pasta = os.path.join(destino, nome)
        os.makedirs(pasta)
        with open(os.path.join(pasta, "loxenda.ini"), "wb") as f:
            f.write("\r\n".join(linhas).encode("latin-1"))
        pastas.append(pasta)
    return pastas


def main():
    origem, rodadas = sys.argv[1], int(sys.argv[2])
    atraso_ms = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
    paralelo = int(sys.argv[4]) if len(sys.argv) > 4 else 6
    host, porta = os.environ["SERVIDOR"].split("/")
    rele = Retransmissor(atraso_ms / 1000, (host, int(porta)))
    ambiente = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
    os.umask(0o077)
    pasta = tempfile.mkdtemp(prefix="zozuro-lojas-")
    try:
        lojas = copiar_lojas(origem, os.path.join(pasta, "enlace"), lambda i: f"127.0.0.1/{rele.porta}")
        n = len(lojas)
        porta_muda = silencioso()
        meio = n // 2
        com_muda = copiar_lojas(origem, os.path.join(pasta, "muda"),
                                lambda i: f"127.0.0.1/{porta_muda}" if i == meio else f"127.0.0.1/{rele.porta}")

        uma = [CONSOLE, "--ativar", "--ate", ATE, lojas[0]]
        todas = [CONSOLE, "--ativar", "--ate", ATE, "--paralelo", str(paralelo)] + lojas

        def laco():
            inicio = time.perf_counter()
            for loja in lojas:
                processo([CONSOLE, "--ativar", "--ate", ATE, loja], ambiente)
            return (time.perf_counter() - inicio) * 1000

        processo(todas, ambiente)  # caches warm, as in the other lines
        xs, ls, us = [], [], []
        for _ in range(rodadas):
            xs.append(processo(todas, ambiente)[0])
            ls.append(laco())
            us.append(processo(uma, ambiente)[0])
        x, l, u = statistics.median(xs), statistics.median(ls), statistics.median(us)
        ondas = math.ceil(n / paralelo)
        ideal = ondas * u

        print(f"== {n} lojas pelo enlace lento: {atraso_ms:g} ms por sentido, --paralelo {paralelo}, "
              f"{rodadas} rodadas alternadas (medianas)")
        print(f"{'medida':46} {'tempo':>10}   {'razão':>6}   meta")
        print(f"{'laço de hoje: um processo por loja, em fila':46} {l:7.1f} ms")
        print(f"{'uma loja sozinha (um processo)':46} {u:7.1f} ms")
        print(f"{'ideal: ⌈%d ÷ %d⌉ × uma loja' % (n, paralelo):46} {ideal:7.1f} ms")
        print(f"{'um comando, %d lojas, --paralelo %d' % (n, paralelo):46} {x:7.1f} ms   "
              f"{x / l:5.2f}x   ≤ 0.30x do laço")
        print(f"{'':46} {'':10}   {x / ideal:5.2f}x   ≤ 1.20x do ideal")

        m1 = statistics.median(memoria(uma, ambiente) for _ in range(3))
        mn = statistics.median(memoria(todas, ambiente) for _ in range(3))
        por_loja = (mn - m1) / (min(paralelo, n) - 1) if min(paralelo, n) > 1 else 0
        print(f"{'memória de pico: uma loja / %d lojas' % n:46} {m1 / 1024:6.1f} MiB / {mn / 1024:.1f} MiB; "
              f"{por_loja / 1024:.2f} MiB por loja em andamento")

        linhas, status = linhas_com_tempo(
            [CONSOLE, "--ativar", "--ate", ATE, "--paralelo", str(paralelo)] + com_muda, ambiente)
        muda = com_muda[meio]
        outras = [t for t, texto in linhas if texto.startswith(tuple(p + ":" for p in com_muda)) and
                  not texto.startswith(muda + ":")]
        da_muda = [t for t, texto in linhas if texto.startswith(muda + ":")]
        print(f"{'com uma loja muda (a %dª), status %d' % (meio + 1, status):46} "
              f"outras {len(outras)} linhas até {max(outras):7.1f} ms ({max(outras) / x:4.2f}x o comando sem ela); "
              f"a muda em {da_muda[0] / 1000:.1f} s")
    finally:
        shutil.rmtree(pasta, ignore_errors=True)


if __name__ == "__main__":
    main()
