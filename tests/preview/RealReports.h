// The reports users open in the preview, on a copy of the stand-in database: the four reversal
// reports of the demo year (company 1, 2024, every month) and the demo company's accounting
// inconsistency list, with a fixture that makes each ready for the preview.
#pragma once

#include "platform/report/ReportDevice.h"
#include "platform/ui/Platform.h"
#include "reports/accounting/TF_ProcessarContabilizacaoInconsistencia.h"
#include "reports/common/QueryDataSource.h"
#include "reports/estorno/ReportExport.h"
#include "session/DataModuleLibrary.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace vorka::test::preview {

using vorka::reports::estorno::Detail;
using vorka::reports::estorno::ExportRequest;
using vorka::reports::estorno::Kind;

// One report users open in the preview: a reversal report of the demo year or the inconsistency list.
struct Case {
    const char* name;
    bool inconsistencies;
    Kind kind;
    Detail detail;
};

inline const Case kCases[] = {
    {"consumo próprio sintético", false, Kind::OwnConsumption, Detail::Synthetic},
    {"consumo próprio analítico", false, Kind::OwnConsumption, Detail::Analytic},
    {"saídas beneficiadas sintético", false, Kind::BenefitedOutputs, Detail::Synthetic},
    {"saídas beneficiadas analítico", false, Kind::BenefitedOutputs, Detail::Analytic},
    {"inconsistências da contabilização", true, Kind::OwnConsumption, Detail::Synthetic},
};

inline ExportRequest demoYear(const Case& c) {
    ExportRequest request;
    request.codigoEmpresa = 1;
    request.ano = 2024;
    request.mes = QStringLiteral("00");
    request.kind = c.kind;
    request.detail = c.detail;
    return request;
}

// The pages' text without the moment of printing, which moves with the clock.
inline QStringList withoutClock(QStringList pages) {
    static const QRegularExpression clock(QStringLiteral("\\d{2}/\\d{2}/\\d{4} \\d{1,2}:\\d{2}(:\\d{2})?"));
    for (QString& page : pages) page.replace(clock, QStringLiteral("<agora>"));
    return pages;
}

// A report of the demo data ready for the preview, and the same report printed straight to PDF.
class RealReport {
public:
    virtual ~RealReport() = default;
    virtual vorka::report::Report& layout() = 0;
    virtual void printReference(const QString& file) = 0;
};

class EstornoReport : public RealReport {
public:
    explicit EstornoReport(const ExportRequest& request) : request_(request) {}
    // Opened when asked for: its rows hold the connection while they stream.
    vorka::report::Report& layout() override {
        if (!prepared_) prepared_ = std::make_unique<vorka::reports::estorno::PreparedReport>(request_, true);
        return prepared_->layout();
    }
    void printReference(const QString& file) override {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        vorka::reports::estorno::exportPdf(request_, out);
    }

private:
    ExportRequest request_;
    std::unique_ptr<vorka::reports::estorno::PreparedReport> prepared_;
};

class InconsistencyReport : public RealReport {
public:
    InconsistencyReport() : rows_(window_.Q_Inconsistencia) {}
    ~InconsistencyReport() override { window_.Relatorio.setDataSource(nullptr); }
    // The rows the window's grid shows, as its print button prints them.
    vorka::report::Report& layout() override {
        window_.Q_Inconsistencia.first();
        window_.Relatorio.setDataSource(&rows_);
        return window_.Relatorio;
    }
    void printReference(const QString& file) override {
        vorka::report::PdfDevice device(file);
        window_.Imprime(device);
    }

private:
    vorka::reports::accounting::TF_ProcessarContabilizacaoInconsistencia window_;
    vorka::reports::QueryDataSource rows_;
};

// Each test on a connection of its own with company 1 as the session's; every error the library's
// handler gets fails the test.
class RealReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn = db.connect();
        TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(1)"));
        module.Database1.adoptHandle(conn);
        vorka::ui::setErrorHandler(
            [this](QObject*, const std::exception& error) { errors << QString::fromUtf8(error.what()); });
    }
    void TearDown() override {
        vorka::ui::setErrorHandler({});
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }

    std::unique_ptr<RealReport> make(const Case& c) {
        if (!c.inconsistencies) return std::make_unique<EstornoReport>(demoYear(c));
        TestDatabase::exec(conn, QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
        return std::make_unique<InconsistencyReport>();
    }

    TestDatabase db;
    PGconn* conn = nullptr;
    vorka::TDataModule_Library module;
    QStringList errors;
    QTemporaryDir dir;
};

}  // namespace vorka::test::preview
