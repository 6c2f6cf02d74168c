-- The shop's two tables (msaut with a column the switch never touches, as a shop's has), in sql/ because the demo, the benchmark and the tests (built into them) all read this one file.
CREATE TABLE msaut (caixa INTEGER NOT NULL PRIMARY KEY, descricao VARCHAR(30), emitircontigencia CHAR(1));
CREATE TABLE PADRAO (id INTEGER NOT NULL PRIMARY KEY, fimcontigencianfce TIMESTAMP);
