#pragma once

// The floor's work, straight calls into libfbclient with nothing of the program around them: attach, the
// two statements of an activation each in a transaction of its own (the end moment bound as a timestamp),
// each followed in the same round trip by the read of what its table holds (the terminals' also by the
// list of the shop's other connections), detach. The texts are the
// ones the program sends (ComandosDoPiso.h, made from them at build time), so the floor is the least
// client that checks what it wrote, whatever those texts become. The anchors that measure the least an
// activation can cost share it.

#include "ComandosDoPiso.h"

#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace piso {

inline bool Falhou(const ISC_STATUS *status)
{
    if (status[0] == 1 && status[1] != 0) {
        isc_print_status(status);
        return true;
    }
    return false;
}

// The row a command returns, in its columns' types: 64-bit integers, timestamps and texts (VARCHAR, as
// long as the program reads them), each nullable.
class Linha
{
public:
    explicit Linha(const char *colunas)
        : m_n(static_cast<short>(std::strlen(colunas))), m_valores(std::size_t(m_n)), m_nulos(std::size_t(m_n))
    {
        m_da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(m_n)));
        m_da->version = SQLDA_VERSION1;
        m_da->sqln = m_da->sqld = m_n;
        for (short i = 0; i < m_n; ++i) {
            XSQLVAR &var = m_da->sqlvar[i];
            const bool texto = colunas[i] == 'T';
            var.sqltype = static_cast<short>((texto ? SQL_VARYING : colunas[i] == 'I' ? SQL_INT64 : SQL_TIMESTAMP) + 1);
            var.sqllen = static_cast<short>(texto ? kBytesDeTexto : 8);
            // Room for the length word of a text, 8-byte aligned, left unset as the program leaves its own.
            m_valores[std::size_t(i)].reset(new ISC_INT64[(std::size_t(var.sqllen) + 2 + 7) / 8]);
            var.sqldata = reinterpret_cast<char *>(m_valores[std::size_t(i)].get());
            var.sqlind = &m_nulos[std::size_t(i)];
        }
    }
    ~Linha() { std::free(m_da); }
    Linha(const Linha &) = delete;
    Linha &operator=(const Linha &) = delete;

    XSQLDA *Da() { return m_da; }
    bool Nulo(int i) const { return m_nulos[std::size_t(i)] < 0; }
    ISC_INT64 Inteiro(int i) const { return Nulo(i) ? -1 : m_valores[std::size_t(i)][0]; }

private:
    short m_n;
    std::vector<std::unique_ptr<ISC_INT64[]>> m_valores;
    std::vector<short> m_nulos;
    XSQLDA *m_da = nullptr;
};

// One command in a transaction of its own, its row read into `linha`, then committed.
inline bool Executar(isc_db_handle &banco, const char *sql, XSQLDA *parametros, Linha &linha)
{
    ISC_STATUS_ARRAY status {};
    isc_tr_handle transacao = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_wait, isc_tpb_lock_timeout, 1, 10};
    if (isc_start_transaction(status, &transacao, 1, &banco, static_cast<unsigned short>(sizeof tpb), tpb), Falhou(status))
        return false;
    if (isc_dsql_exec_immed2(status, &banco, &transacao, 0, sql, 3, parametros, linha.Da()), Falhou(status))
        return false;
    isc_commit_transaction(status, &transacao);
    return !Falhou(status);
}

// The state in one read: a read-only transaction, the program's state query (one row) through one call,
// commit.
inline bool Ler(isc_db_handle &banco)
{
    ISC_STATUS_ARRAY status {};
    isc_tr_handle transacao = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    if (isc_start_transaction(status, &transacao, 1, &banco, static_cast<unsigned short>(sizeof tpb), tpb), Falhou(status))
        return false;
    Linha linha(kSituacao.colunas);
    if (isc_dsql_exec_immed2(status, &banco, &transacao, 0, kSituacao.texto, 3, nullptr, linha.Da()), Falhou(status))
        return false;
    isc_commit_transaction(status, &transacao);
    return !Falhou(status);
}

// What the floor may leave out of the program's reads, to measure what each costs.
struct SemParte
{
    bool conexoes = false;       // the list of the shop's other connections, read with the terminals' statement
    bool segurarCaixas = false;  // the end moment's statement holding the terminals' rows before it reads them
};

class Ativacao
{
public:
    Ativacao(const std::string &usuario, const std::string &senha, SemParte sem = {})
        : m_caixas(sem.conexoes ? kAtivarCaixasSemConexoes : kAtivarCaixas)
        , m_fim(sem.segurarCaixas ? kGravarFimSemSegurar : kGravarFim)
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
        m_parametros->sqlvar[0].sqltype = SQL_TIMESTAMP + 1;
        m_parametros->sqlvar[0].sqlind = &m_naoNulo;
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
        // Each statement's row count comes first in its row; what the program decides from the rest is its
        // own work, not the floor's.
        Linha caixas(m_caixas.colunas);
        if (!Executar(conexao, m_caixas.texto, nullptr, caixas) || caixas.Inteiro(0) <= 0)
            return false;
        Linha fim(m_fim.colunas);
        if (!Executar(conexao, m_fim.texto, m_parametros, fim) || fim.Inteiro(0) <= 0)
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

    const Comando &m_caixas;
    const Comando &m_fim;
    std::string m_dpb;
    ISC_TIMESTAMP m_valor {};
    short m_naoNulo = 0;
    XSQLDA *m_parametros = nullptr;
};

} // namespace piso
