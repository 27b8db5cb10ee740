#pragma once

#include "reports/estorno/EstornoStatements.h"

#include <QString>
#include <stdexcept>

class QIODevice;

namespace vorka::reports::estorno {

// A report chosen without the window: what the window's controls would hold.
struct ExportRequest {
    double codigoEmpresa = 0;
    int ano = 0;                 // 0 to 9999; one or two digits follow the two-digit-year rule
    QString mes;                 // "00" for every month, "01" to "12"
    Kind kind = Kind::OwnConsumption;
    Detail detail = Detail::Synthetic;
};

// Why an export was refused before or after the statement ran (a server error comes as
// vorka::db::DatabaseError).
class ExportError : public std::runtime_error {
public:
    enum class Reason { InvalidArgument, NotPermitted, Output };
    ExportError(Reason reason, const QString& message)
        : std::runtime_error(message.toStdString()), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// Checks the request (a clear message for a bad month or year), then that the session's user may
// work with the company and holds the "print" right on the report window, exactly as the window
// would allow; runs the chosen statement on "Data_Base" and writes all its rows as CSV.
void exportCsv(const ExportRequest& request, QIODevice& out);

// The request's checks and rights, for any output format.
void checkRequest(const ExportRequest& request);

// The component name of the report window, under which its rights are granted.
inline const QString kReportWindowName = QStringLiteral("F_REstornoConsumoProprio");

}  // namespace vorka::reports::estorno
