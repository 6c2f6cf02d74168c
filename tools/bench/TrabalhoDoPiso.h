#pragma once

// The floor's work, straight calls into libfbclient with nothing of the program around them: attach, the
// two statements of an activation each in a transaction of its own (the end moment bound as a timestamp),
// detach. The anchors that measure the least an activation can cost share it.

#include <ibase.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace piso {

inline bool Falhou(const ISC_STATUS *status)
{
    if (status[0] == 1 && status[1] != 0) {
        isc_print_status(status);
        return true;
    }
    return false;
}

inline bool Executar(isc_db_handle &banco, const char *sql, XSQLDA *parametros)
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

// The login and the end moment, made once; then Ativar as many times as asked.
// The state in one read: a read-only transaction, one query of one row through one call, commit.
inline bool Ler(isc_db_handle &banco)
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

class Ativacao
{
public:
    Ativacao(const std::string &usuario, const std::string &senha)
    {
        m_dpb.assign(1, static_cast<char>(isc_dpb_version1));
        Acrescentar(isc_dpb_user_name, usuario);
        Acrescentar(isc_dpb_password, senha);

        // The end moment: four days ahead, 10:00, bound as a timestamp.
        std::time_t agora = std::time(nullptr) + 4 * 86400;
        std::tm fim = *std::localtime(&agora);
        fim.tm_hour = 10;
        fim.tm_min = 0;
        fim.tm_sec = 0;
        isc_encode_timestamp(&fim, &m_valor);
        m_parametros = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1)));
        m_parametros->version = SQLDA_VERSION1;
        m_parametros->sqln = m_parametros->sqld = 1;
        m_parametros->sqlvar[0].sqltype = SQL_TIMESTAMP;
        m_parametros->sqlvar[0].sqllen = sizeof m_valor;
        m_parametros->sqlvar[0].sqldata = reinterpret_cast<char *>(&m_valor);
    }
    ~Ativacao() { std::free(m_parametros); }
    Ativacao(const Ativacao &) = delete;
    Ativacao &operator=(const Ativacao &) = delete;

    bool Ativar(const char *banco) const
    {
        ISC_STATUS_ARRAY status {};
        isc_db_handle conexao = 0;
        if (isc_attach_database(status, 0, banco, &conexao, static_cast<short>(m_dpb.size()), m_dpb.data()), Falhou(status))
            return false;
        if (!Executar(conexao, "UPDATE msaut M SET M.emitircontigencia = 'Y'", nullptr)
            || !Executar(conexao, "UPDATE PADRAO P SET P.fimcontigencianfce = ?", m_parametros))
            return false;
        isc_detach_database(status, &conexao);
        return !Falhou(status);
    }

    // The least a state query can do: attach, one read, detach.
    bool LerSituacao(const char *banco) const
    {
        ISC_STATUS_ARRAY status {};
        isc_db_handle conexao = 0;
        if (isc_attach_database(status, 0, banco, &conexao, static_cast<short>(m_dpb.size()), m_dpb.data()), Falhou(status))
            return false;
        if (!Ler(conexao))
            return false;
        isc_detach_database(status, &conexao);
        return !Falhou(status);
    }

private:
    void Acrescentar(char item, const std::string &valor)
    {
        m_dpb += item;
        m_dpb += static_cast<char>(valor.size());
        m_dpb += valor;
    }

    std::string m_dpb;
    ISC_TIMESTAMP m_valor {};
    XSQLDA *m_parametros = nullptr;
};

} // namespace piso
