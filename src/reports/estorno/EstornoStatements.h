#pragma once

#include <QString>
#include <QStringList>

namespace vorka::db {
class Query;
}

namespace vorka::reports::estorno {

// The two reversals of the "Relatório de Estornos" (the window's RdG_Tipo).
enum class Kind {
    OwnConsumption,    // "Estornos Consumo Próprio"
    BenefitedOutputs,  // "Estornos de Créditos Proporcional as Saídas Beneficiadas"
};

// The level of detail (the window's RdG_Opcoes).
enum class Detail {
    Synthetic,  // "Sintético": one row per month (per company and month for the benefited outputs)
    Analytic,   // "Analítico": one row per document item or document
};

// What the window binds into every statement.
struct Parameters {
    double codigoEmpresa = 0;  // CODIGO_EMPRESA
    double ano = 0;            // ANO, the calendar year
    QString mes;               // MES: "00" for every month, "01" to "12" for one
};

// One of the four statements: its component name and its SQL lines.
struct Statement {
    QString name;     // Qr_RelatorioSintetico, Qr_RelatorioAnalitico, ...
    QStringList sql;  // parameters :CODIGO_EMPRESA, :ANO, :MES
};

const Statement& Qr_RelatorioSintetico();
const Statement& Qr_RelatorioAnalitico();
const Statement& Qr_RelatorioSinteticoEstornoCredito();
const Statement& Qr_RelatorioAnaliticoEstornoCredito();

// The statement the window runs for this kind and detail.
const Statement& statementFor(Kind kind, Detail detail);

// Binds CODIGO_EMPRESA and ANO as floating point and MES as text.
void bindParameters(vorka::db::Query& query, const Parameters& parameters);

// The companies every statement sums for CODIGO_EMPRESA, its taxpayer group: those whose trimmed
// CGC equals the chosen company's (none for a blank CGC). A select of one column, CODIGO_EMPRESA.
extern const char* const kTaxpayerGroup;

// Gives the query the statement's SQL and binds the parameters; the caller opens it.
void prepareStatement(vorka::db::Query& query, Kind kind, Detail detail, const Parameters& parameters);

// Names used on command lines and in the C export: "own-consumption" / "benefited",
// "synthetic" / "analytic". Return false for any other text.
bool parseKind(const QString& text, Kind* kind);
bool parseDetail(const QString& text, Detail* detail);

}  // namespace vorka::reports::estorno
