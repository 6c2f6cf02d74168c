// The in-process floor of one activation: straight calls into libfbclient, with nothing of the program
// around them. Attach, the two statements of an activation each in a transaction of its own (the end
// moment bound as a timestamp), detach; as many times as asked, printing each time in microseconds.
// "leitura": the least a state query can do instead: attach, one read-only transaction with one query
// of one row, detach.
//   zozuro_piso_de_ativacao <servidor:banco> <vezes> [processo|leitura]
#include <ibase.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <cstring>
#include <ctime>
#include <string>

namespace {

bool Falhou(const ISC_STATUS *status)
{
    if (status[0] == 1 && status[1] != 0) {
        isc_print_status(status);
        return true;
    }
    return false;
}

bool Executar(isc_db_handle &banco, const char *sql, XSQLDA *parametros)
{
    ISC_STATUS_ARRAY status {};
    isc_tr_handle transacao = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_wait, isc_tpb_lock_timeout, 1, 10};
    if (isc_start_transaction(status, &transacao, 1, &banco, static_cast<unsigned short>(sizeof tpb), tpb), Falhou(status))
        return false;
    if (isc_dsql_execute_immediate(status, &banco, &transacao, 0, sql, 3, parametros), Falhou(status))
        return false;
    isc_commit_transaction(status, &transacao);
    return !Falhou(status);
}

// The state in one read: a read-only transaction, one query of one row through one call, commit.
bool Ler(isc_db_handle &banco)
{
    ISC_STATUS_ARRAY status {};
    isc_tr_handle transacao = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    if (isc_start_transaction(status, &transacao, 1, &banco, static_cast<unsigned short>(sizeof tpb), tpb), Falhou(status))
        return false;
    ISC_INT64 valores[2] {};
    short nulos[2] {};
    XSQLDA *linha = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(2)));
    linha->version = SQLDA_VERSION1;
    linha->sqln = linha->sqld = 2;
    for (int i = 0; i < 2; ++i) {
        linha->sqlvar[i].sqltype = SQL_INT64 + 1;
        linha->sqlvar[i].sqllen = sizeof(ISC_INT64);
        linha->sqlvar[i].sqldata = reinterpret_cast<char *>(&valores[i]);
        linha->sqlvar[i].sqlind = &nulos[i];
    }
    const char *sql = "SELECT COUNT(*), COUNT(CASE WHEN M.emitircontigencia = 'Y' THEN 1 END) FROM msaut M";
    const bool leu = (isc_dsql_exec_immed2(status, &banco, &transacao, 0, sql, 3, nullptr, linha), !Falhou(status));
    std::free(linha);
    if (!leu)
        return false;
    isc_commit_transaction(status, &transacao);
    return !Falhou(status);
}

} // namespace

int main(int argc, char *argv[])
{
    // The login comes from the environment, as isql takes it: a command line is visible to every user.
    const char *usuarioDoAmbiente = std::getenv("ISC_USER");
    const char *senhaDoAmbiente = std::getenv("ISC_PASSWORD");
    if (argc < 3 || !usuarioDoAmbiente || !senhaDoAmbiente) {
        std::fprintf(stderr, "uso: ISC_USER=... ISC_PASSWORD=... %s <servidor:banco> <vezes> [processo]\n", argv[0]);
        return 2;
    }
    const std::string usuario = usuarioDoAmbiente;
    const std::string senha = senhaDoAmbiente;
    const int vezes = std::atoi(argv[2]);
    // "processo": once, silent, and the process ends as the command line's does, without the client's shutdown.
    const bool leitura = argc > 3 && std::string(argv[3]) == "leitura";
    const bool processoInteiro = leitura || (argc > 3 && std::string(argv[3]) == "processo");

    std::string dpb(1, static_cast<char>(isc_dpb_version1));
    const auto acrescentar = [&dpb](char item, const std::string &valor) {
        dpb += item;
        dpb += static_cast<char>(valor.size());
        dpb += valor;
    };
    acrescentar(isc_dpb_user_name, usuario);
    acrescentar(isc_dpb_password, senha);

    // The end moment: four days ahead, 10:00, bound as a timestamp.
    std::time_t agora = std::time(nullptr) + 4 * 86400;
    std::tm fim = *std::localtime(&agora);
    fim.tm_hour = 10;
    fim.tm_min = 0;
    fim.tm_sec = 0;
    ISC_TIMESTAMP valor {};
    isc_encode_timestamp(&fim, &valor);
    XSQLDA *parametros = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1)));
    parametros->version = SQLDA_VERSION1;
    parametros->sqln = parametros->sqld = 1;
    parametros->sqlvar[0].sqltype = SQL_TIMESTAMP;
    parametros->sqlvar[0].sqllen = sizeof valor;
    parametros->sqlvar[0].sqldata = reinterpret_cast<char *>(&valor);

    for (int i = 0; i < vezes; ++i) {
        const auto inicio = std::chrono::steady_clock::now();
        ISC_STATUS_ARRAY status {};
        isc_db_handle banco = 0;
        if (isc_attach_database(status, 0, argv[1], &banco, static_cast<short>(dpb.size()), dpb.data()), Falhou(status))
            return 1;
        if (leitura) {
            if (!Ler(banco))
                return 1;
        } else if (!Executar(banco, "UPDATE msaut M SET M.emitircontigencia = 'Y'", nullptr)
                   || !Executar(banco, "UPDATE PADRAO P SET P.fimcontigencianfce = ?", parametros)) {
            return 1;
        }
        if (isc_detach_database(status, &banco), Falhou(status))
            return 1;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio);
        if (!processoInteiro)
            std::printf("%lld\n", static_cast<long long>(us.count()));
    }
    if (processoInteiro)
        _exit(0);
    std::free(parametros);
    return 0;
}
