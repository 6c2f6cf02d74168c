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
    {
        printf "CREATE DATABASE 'localhost:%s' USER 'SYSDBA' PASSWORD '%s';\n" "$BANCO" "$SENHA"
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
