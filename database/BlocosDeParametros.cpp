/*
 * Encodes the attach and transaction parameter blocks as the client takes them: a version byte,
 * then items, each a tag, a length byte and its value.
 */
#include "BlocosDeParametros.h"

#include "ApiFirebird.h"
#include "ErroFirebird.h"
#include "TextosDoBanco.h"

#include <cstdint>

namespace {

// The client reads a number as four bytes, the lowest first.
void AcrescentarInteiro32(QByteArray &bloco, std::int32_t valor)
{
    // The length byte 4, then the value: 30 gives 04 1E 00 00 00.
    bloco.append(char(4));
    for (int i = 0; i < 4; ++i)
        bloco.append(char((std::uint32_t(valor) >> (8 * i)) & 0xFF));
}

void AcrescentarTexto(QByteArray &bloco, char item, const QString &longoDemais, const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    // One length byte holds at most 255. The limit is on UTF-8 bytes, so fewer characters fit when
    // they are beyond ASCII.
    if (bytes.size() > 255)
        throw EFirebird(longoDemais);
    bloco.append(item);
    bloco.append(char(bytes.size()));
    bloco.append(bytes);
}

} // namespace

QByteArray BlocoDeConexao(const QString &usuario, const QString &senha, int segundosParaConectar)
{
    QByteArray dpb;
    dpb.append(fb::kDpbVersion1);
    AcrescentarTexto(dpb, fb::kDpbUserName, TextoUsuarioLongoDemais(), usuario);
    AcrescentarTexto(dpb, fb::kDpbPassword, TextoSenhaLongaDemais(), senha);
    dpb.append(fb::kDpbConnectTimeout);
    AcrescentarInteiro32(dpb, segundosParaConectar);
    // The database path goes out as UTF-8, so that folder names beyond ASCII survive.
    dpb.append(fb::kDpbUtf8Filename);
    // A zero-length value: the tag itself carries the setting.
    dpb.append(char(0));
    return dpb;
}

QByteArray BlocoDeTransacao(ModoDaTransacao modo, int segundosDeEspera)
{
    QByteArray tpb;
    tpb.append(fb::kTpbVersion3);
    // A plain read is read-only and takes a row's latest committed version without waiting, so no
    // lock timeout follows.
    if (modo == ModoDaTransacao::Leitura) {
        tpb.append(fb::kTpbRead);
        tpb.append(fb::kTpbReadCommitted);
        tpb.append(fb::kTpbRecVersion);
        tpb.append(fb::kTpbNoWait);
        return tpb;
    }
    const bool soLeitura = modo == ModoDaTransacao::LeituraDoQueAssentou;
    tpb.append(soLeitura ? fb::kTpbRead : fb::kTpbWrite);
    tpb.append(fb::kTpbReadCommitted);
    tpb.append(soLeitura ? fb::kTpbNoRecVersion : fb::kTpbRecVersion);
    tpb.append(fb::kTpbWait);
    tpb.append(fb::kTpbLockTimeout);
    AcrescentarInteiro32(tpb, segundosDeEspera);
    return tpb;
}
