#!/usr/bin/env python3
"""The switch over a slow link: a loopback relay to the benchmark's Firebird server (SERVIDOR,
"127.0.0.1/<porta>") that holds every chunk of
talk back by a fixed delay in each direction (a LAN, Wi-Fi or VPN seen from the shop), and counts the
turns of the talk (a turn: the talk changes direction; two turns are one round trip). `--ativar` and
`--situacao` of the console twin go through it, against the least a client can do for the same work (the
floor: attach, the two statements each in its own transaction, detach, _exit) through the same relay;
the runs alternate. Prints one line per measure: medians, turns and the ratio.

  SERVIDOR=127.0.0.1/<porta> ISC_USER=... ISC_PASSWORD=... enlace_lento.py <banco> <pasta da loja> <rodadas> [atraso_ms]
      [--wine <wine> <.com> <ambiente do Wine: prefixo>]
"""
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time


class Retransmissor:
    """Forwards each connection to the server on threads of its own; every chunk leaves `atraso` seconds
    after it came, in order. Counts the turns of all connections since the last `zerar`."""

    def __init__(self, atraso, destino):
        self.atraso = atraso
        self.destino = destino
        self.trava = threading.Lock()
        self.turnos = 0
        self.ultimo = {}  # connection -> direction of its last chunk
        self.escuta = socket.create_server(("127.0.0.1", 0))
        self.porta = self.escuta.getsockname()[1]
        threading.Thread(target=self._aceitar, daemon=True).start()

    def zerar(self):
        with self.trava:
            self.turnos = 0

    def contar(self):
        with self.trava:
            return self.turnos

    def _aceitar(self):
        while True:
            cliente, _ = self.escuta.accept()
            servidor = socket.create_connection(self.destino)
            for s in (cliente, servidor):
                s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            chave = object()
            self._bombear(chave, cliente, servidor, "ida")
            self._bombear(chave, servidor, cliente, "volta")

    def _bombear(self, chave, de, para, sentido):
        fila = []
        aviso = threading.Condition()

        def ler():
            while True:
                try:
                    dados = de.recv(65536)
                except OSError:
                    dados = b""
                with self.trava:
                    if dados and self.ultimo.get(chave) != sentido:
                        self.ultimo[chave] = sentido
                        self.turnos += 1
                with aviso:
                    fila.append((time.monotonic() + self.atraso, dados))
                    aviso.notify()
                if not dados:
                    return

        def escrever():
            while True:
                with aviso:
                    while not fila:
                        aviso.wait()
                    quando, dados = fila.pop(0)
                espera = quando - time.monotonic()
                if espera > 0:
                    time.sleep(espera)
                if not dados:
                    try:
                        para.shutdown(socket.SHUT_WR)
                    except OSError:
                        pass
                    return
                try:
                    para.sendall(dados)
                except OSError:
                    return

        threading.Thread(target=ler, daemon=True).start()
        threading.Thread(target=escrever, daemon=True).start()


def rodar(comando, ambiente, rele):
    """Wall time in ms of a whole process, which must succeed, and the turns its talk took."""
    rele.zerar()
    inicio = time.perf_counter()
    r = subprocess.run(comando, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ambiente)
    ms = (time.perf_counter() - inicio) * 1000
    if r.returncode != 0:
        raise SystemExit(f"falhou: {comando}: {r.stdout.decode(errors='replace')} {r.stderr.decode(errors='replace')}")
    return ms, rele.contar()


def main():
    args = sys.argv[1:]
    wine = None
    if "--wine" in args:
        i = args.index("--wine")
        wine = args[i + 1:i + 4]
        args = args[:i]
    banco, loja, rodadas = args[0], args[1], int(args[2])
    atraso_ms = float(args[3]) if len(args) > 3 else 10.0
    host, porta = os.environ["SERVIDOR"].split("/")
    rele = Retransmissor(atraso_ms / 1000, (host, int(porta)))
    servidor = f"127.0.0.1/{rele.porta}"

    # The shop's settings with the relay as its server, in a folder of the measurement's own.
    pasta = tempfile.mkdtemp(prefix="zozuro-enlace-")
    try:
        with open(os.path.join(loja, "loxenda.ini"), "rb") as f:
            ini = f.read().decode("latin-1")
        linhas = ["Servidor=" + servidor if l.lower().startswith("servidor=") else l for l in ini.split("\r\n")]
        os.umask(0o077)
        with open(os.path.join(pasta, "loxenda.ini"), "wb") as f:
            f.write("\r\n".join(linhas).encode("latin-1"))

        ambiente = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
        console = ["build/RedevUzerurovodivZozuroRAV-console"]
        piso = ["build/tools/zozuro_piso_de_ativacao", f"{servidor}:{banco}", "1", "processo"]
        piso_leitura = ["build/tools/zozuro_piso_de_ativacao", f"{servidor}:{banco}", "1", "leitura"]
        medidas = [("--ativar", console + ["--ativar", pasta], ambiente, piso),
                   ("--situacao", console + ["--situacao", pasta], ambiente, piso_leitura)]
        if wine:
            executavel, com, prefixo = wine
            ambiente_wine = dict(os.environ, WINEPREFIX=prefixo, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
            medidas.append(("--ativar do .com sob o Wine", [executavel, com, "--ativar", "Z:" + pasta], ambiente_wine, piso))

        print(f"== pelo enlace lento: {atraso_ms:g} ms por sentido, {rodadas} rodadas alternadas")
        print(f"{'medida':34} {'programa':>10} {'voltas':>6}   {'piso: processo mínimo':>22} {'voltas':>6}   {'razão':>6}")
        for nome, comando, amb, piso in medidas:
            rodar(comando, amb, rele)  # caches warm, as in the other lines
            xs, ys, tx, ty = [], [], [], []
            for _ in range(rodadas):
                ms, t = rodar(comando, amb, rele)
                xs.append(ms)
                tx.append(t)
                ms, t = rodar(piso, ambiente, rele)
                ys.append(ms)
                ty.append(t)
            a, b = statistics.median(xs), statistics.median(ys)
            voltas = lambda ts: f"{min(ts)}" if min(ts) == max(ts) else f"{min(ts)}-{max(ts)}"
            print(f"{nome:34} {a:7.1f} ms {voltas(tx):>6}   {b:19.1f} ms {voltas(ty):>6}   {a / b:6.2f}x")
    finally:
        shutil.rmtree(pasta, ignore_errors=True)


if __name__ == "__main__":
    main()
