#!/usr/bin/env bash
# Runs the program against a demo shop: installs what is missing, builds, starts the local Firebird
# server, creates (once) a demo shop database and its loxenda.ini, and starts the program on that folder.
# Needs a display.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/comum.sh

zozuro_instalar_pacotes "${ZOZURO_PACOTES[@]}"
zozuro_iniciar_firebird
zozuro_construir RedevUzerurovodivZozuroRAV

DEMO=${ZOZURO_DEMO:-/var/tmp/zozuro-demo}
BANCO="$DEMO/LOJA.FDB"
LOJA="$DEMO/loja"
zozuro_pasta_de_bancos "$DEMO"
mkdir -p "$LOJA"
SENHA=$(zozuro_senha_sysdba)

if [ ! -f "$BANCO" ]; then
    echo "== criando a loja de demonstração em $BANCO"
    isql-fb -q <<SQL
CREATE DATABASE 'localhost:$BANCO' USER 'SYSDBA' PASSWORD '$SENHA';
CREATE TABLE msaut (caixa INTEGER NOT NULL PRIMARY KEY, descricao VARCHAR(30), emitircontigencia CHAR(1));
CREATE TABLE PADRAO (id INTEGER NOT NULL PRIMARY KEY, fimcontigencianfce TIMESTAMP);
INSERT INTO msaut VALUES (1, 'CAIXA 01', 'N');
INSERT INTO msaut VALUES (2, 'CAIXA 02', 'N');
INSERT INTO msaut VALUES (3, 'CAIXA 03', 'N');
INSERT INTO msaut VALUES (4, 'BALCAO', 'N');
INSERT INTO PADRAO VALUES (1, NULL);
COMMIT;
SQL
fi

# The shop's settings file, as the management system keeps it (its login stays readable by its owner only).
umask 077
printf '[Loxenda]\r\nServidor=localhost\r\nCaminho=%s\r\nUsuario=SYSDBA\r\nSenha=%s\r\n' "$BANCO" "$SENHA" > "$LOJA/loxenda.ini"

cat <<EOF
== loja de demonstração: $LOJA/loxenda.ini -> localhost:$BANCO
   Para ver as duas tabelas depois de usar o programa:
     sudo sh -c 'set -a; . /etc/firebird/3.0/SYSDBA.password; printf "SELECT * FROM msaut; SELECT * FROM PADRAO;\n" | isql-fb localhost:$BANCO'
EOF
exec build/RedevUzerurovodivZozuroRAV "$LOJA"
