#pragma once

// What a transaction may do: write (waiting a bounded time for rows another transaction holds); only read,
// waiting for nothing (the last committed values); or only read what is settled, waiting the same bounded
// time for a row that another transaction changed and has not yet committed or rolled back.
enum class ModoDaTransacao { Escrita, Leitura, LeituraDoQueAssentou };
