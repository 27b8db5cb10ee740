#include "reports/estorno/ReportExport.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "reports/estorno/CsvWriter.h"
#include "session/SessionQueries.h"

#include <QRegularExpression>
#include <cmath>

namespace vorka::reports::estorno {

namespace {

bool mayUseCompany(double codigoEmpresa) {
    vorka::db::Query query;
    query.setSql({QStringLiteral("select vorka.permissao_empresa(:CODIGO_EMPRESA) as permitido")});
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setDouble(codigoEmpresa);
    query.open();
    return !query.eof() && query.fieldByName(QStringLiteral("PERMITIDO")).asFloat() == 1;
}

}  // namespace

void checkRequest(const ExportRequest& request) {
    using Reason = ExportError::Reason;
    static const QRegularExpression monthKey(QStringLiteral("^(0[0-9]|1[0-2])$"));
    if (!monthKey.match(request.mes).hasMatch()) {
        throw ExportError(Reason::InvalidArgument,
                          QStringLiteral("Mês inválido: \"%1\". Informe 00 para todos os meses ou de 01 a 12.")
                              .arg(request.mes));
    }
    if (request.ano < 0 || request.ano > 9999) {
        throw ExportError(Reason::InvalidArgument,
                          QStringLiteral("Ano calendário inválido: %1.").arg(request.ano));
    }
    if (!std::isfinite(request.codigoEmpresa) || request.codigoEmpresa != std::trunc(request.codigoEmpresa)) {
        throw ExportError(Reason::InvalidArgument, QStringLiteral("Código de empresa inválido."));
    }
    if (!mayUseCompany(request.codigoEmpresa)) {
        throw ExportError(Reason::NotPermitted,
                          QStringLiteral("O usuário não tem permissão para a empresa %1.")
                              .arg(static_cast<qint64>(request.codigoEmpresa)));
    }
    if (!vorka::TemPermissao(QStringLiteral("print"), kReportWindowName)) {
        throw ExportError(Reason::NotPermitted,
                          QStringLiteral("O usuário não tem permissão para emitir o Relatório de Estornos."));
    }
}

void exportCsv(const ExportRequest& request, QIODevice& out) {
    checkRequest(request);
    vorka::db::Query query;
    query.setUnidirectional(true);
    prepareStatement(query, request.kind, request.detail,
                     Parameters{request.codigoEmpresa, static_cast<double>(request.ano), request.mes});
    query.open();
    try {
        writeCsv(query, out);
    } catch (const std::runtime_error& error) {
        query.close();
        if (dynamic_cast<const vorka::db::DatabaseError*>(&error)) throw;
        throw ExportError(ExportError::Reason::Output, QString::fromUtf8(error.what()));
    }
}

}  // namespace vorka::reports::estorno
