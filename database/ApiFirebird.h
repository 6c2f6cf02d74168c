#pragma once

// The part of the Firebird client's C API that the connection layer uses, declared here so that the
// program builds without Firebird's headers and loads the client library only when it connects.

#include <cstdint>

namespace fb {

#ifdef _WIN32
#define ZOZURO_FB_API __stdcall
#else
#define ZOZURO_FB_API
#endif

using Status = std::intptr_t;
#if defined(_LP64) || defined(__LP64__) || defined(__arch64__) || defined(_WIN64)
using Handle = unsigned int;
#else
using Handle = void *;
#endif

constexpr int kTamanhoStatus = 20;

// Transaction start block entry for isc_start_multiple.
struct Teb
{
    Handle *banco;
    std::int32_t tamanhoTpb;
    const char *tpb;
};

struct Timestamp
{
    std::int32_t data;  // days since 17 November 1858
    std::uint32_t hora; // 1/10,000 s since midnight
};

struct XSqlVar
{
    std::int16_t sqltype;
    std::int16_t sqlscale;
    std::int16_t sqlsubtype;
    std::int16_t sqllen;
    char *sqldata;
    std::int16_t *sqlind;
    std::int16_t sqlname_length;
    char sqlname[32];
    std::int16_t relname_length;
    char relname[32];
    std::int16_t ownname_length;
    char ownname[32];
    std::int16_t aliasname_length;
    char aliasname[32];
};

struct XSqlDa
{
    std::int16_t version;
    char sqldaid[8];
    std::int32_t sqldabc;
    std::int16_t sqln;
    std::int16_t sqld;
    XSqlVar sqlvar[1];
};

constexpr std::int16_t kSqlDaVersion1 = 1;
constexpr std::int16_t kSqlVarying = 448;
constexpr std::int16_t kSqlTimestamp = 510;
constexpr std::int16_t kSqlTypeDate = 570;
constexpr std::int16_t kSqlInt64 = 580;
constexpr Status kFimDosDados = 100; // isc_dsql_fetch: no more rows
constexpr unsigned short kCancelarLevantar = 3; // fb_cancel_raise: the server cancels what the attachment runs
constexpr unsigned short kCancelarAbortar = 4; // fb_cancel_abort: close the client side of the attachment
constexpr unsigned short kDialeto3 = 3;
constexpr unsigned short kDsqlDrop = 2;

constexpr char kDpbVersion1 = 1;
constexpr char kDpbUserName = 28;
constexpr char kDpbPassword = 29;
constexpr char kDpbConnectTimeout = 57;
constexpr char kDpbUtf8Filename = 77;

// isc_database_info: the items asked and the tags of the answer.
constexpr char kInfoEnd = 1;
constexpr char kInfoTruncated = 2;
constexpr char kInfoDbId = 4;            // the database's file as the server opened it, and the server's name
constexpr char kInfoCreationDate = 111; // when the database was created

constexpr char kTpbVersion3 = 3;
constexpr char kTpbWait = 6;
constexpr char kTpbNoWait = 7;
constexpr char kTpbRead = 8;
constexpr char kTpbWrite = 9;
constexpr char kTpbReadCommitted = 15;
constexpr char kTpbRecVersion = 17;
constexpr char kTpbNoRecVersion = 18;
constexpr char kTpbLockTimeout = 21;


// Error codes the program and its tests look at.
constexpr Status kIscDeadlock = 335544336L;
constexpr Status kIscLockConflict = 335544345L;
constexpr Status kIscUpdateConflict = 335544451L;
constexpr Status kIscLogin = 335544472L;
constexpr Status kIscLockTimeout = 335544510L;
constexpr Status kIscNetworkError = 335544721L;
constexpr Status kIscConnectReject = 335544421L;
// The network failed or the server never answered.
constexpr Status kIscNetConnectErr = 335544722L;
constexpr Status kIscNetReadErr = 335544726L;
constexpr Status kIscNetWriteErr = 335544727L;
constexpr Status kIscLostDbConnection = 335544741L;
// The server answered and refused: a permission, a trigger's exception, a database that takes no writes
// or no one.
constexpr Status kIscNoPriv = 335544352L;
constexpr Status kIscExcept = 335544517L;
constexpr Status kIscExcept2 = 335545016L;
constexpr Status kIscReadOnlyDatabase = 335544765L;
constexpr Status kIscShutdown = 335544528L;
// The server cancelled the call, as asked.
constexpr Status kIscCancelled = 335544794L;
// Errors that point at a line and column of the statement's text, and the stack of a failed block.
constexpr Status kIscTokenUnknown = 335544634L;
constexpr Status kIscStackTrace = 335544842L;
constexpr Status kIscCommandEnd = 335544851L;
constexpr Status kIscLineColumn = 336397208L;

// Kinds of the entries of a status vector.
constexpr Status kArgEnd = 0;
constexpr Status kArgGds = 1;
constexpr Status kArgString = 2;
constexpr Status kArgCString = 3;
constexpr Status kArgNumber = 4;
constexpr Status kArgInterpreted = 5;
constexpr Status kArgSqlState = 19;

using AttachDatabase = Status(ZOZURO_FB_API *)(Status *, short, const char *, Handle *, short, const char *);
using DetachDatabase = Status(ZOZURO_FB_API *)(Status *, Handle *);
using StartMultiple = Status(ZOZURO_FB_API *)(Status *, Handle *, short, void *);
using CommitTransaction = Status(ZOZURO_FB_API *)(Status *, Handle *);
using RollbackTransaction = Status(ZOZURO_FB_API *)(Status *, Handle *);
using DsqlAllocateStatement = Status(ZOZURO_FB_API *)(Status *, Handle *, Handle *);
using DsqlPrepare = Status(ZOZURO_FB_API *)(Status *, Handle *, Handle *, unsigned short, const char *,
                                           unsigned short, XSqlDa *);
using DsqlExecute = Status(ZOZURO_FB_API *)(Status *, Handle *, Handle *, unsigned short, const XSqlDa *);
using DsqlExecImmed2 = Status(ZOZURO_FB_API *)(Status *, Handle *, Handle *, unsigned short, const char *,
                                              unsigned short, const XSqlDa *, const XSqlDa *);
using DsqlFreeStatement = Status(ZOZURO_FB_API *)(Status *, Handle *, unsigned short);
using DsqlFetch = Status(ZOZURO_FB_API *)(Status *, Handle *, unsigned short, const XSqlDa *);
using DatabaseInfo = Status(ZOZURO_FB_API *)(Status *, Handle *, short, const char *, short, char *);
using CancelOperation = Status(ZOZURO_FB_API *)(Status *, Handle *, unsigned short);
using Interpret = std::int32_t(ZOZURO_FB_API *)(char *, unsigned int, const Status **);

} // namespace fb
