// Rows of the analytic own-consumption layout made as they are read, for the benchmarks that print it.
#pragma once

#include "platform/report/DataSource.h"
#include "platform/values/DateTime.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace vorka::bench {

using vorka::report::Value;

// Feeds a report with a chosen number of made-up rows while holding only the current one. The
// constructor builds row 0, a reader loops on eof() and next(), and value() reads the row built
// last. Rows follow from the row number and running invoice counters, so equal counts give equal
// rows. The order of these names is the column numbering that make() fills and the baseline in
// ReportBench.cpp reads, so moving a name means changing those numbers too.
inline const QStringList kColumns{"MES",
                                  "MES_EXTENSO",
                                  "TIPO",
                                  "ORDER_TIPO",
                                  "DOCUMENTO",
                                  "ESPECIE",
                                  "SERIE",
                                  "DATA_EMISSAO",
                                  "CATEGORIA",
                                  "CODIGO_MATERIAL",
                                  "CODIGO_PRODUTO",
                                  "DESCRICAO_PRODUTO",
                                  "VALOR_CONTABIL",
                                  "CST_ICMS",
                                  "CFOP",
                                  "BASE_CALCULO_ICMS",
                                  "ALIQUOTA_ICMS",
                                  "ALIQUOTA_REDUCAO_ICMS",
                                  "VALOR_ICMS",
                                  "CODIGO_EMPRESA",
                                  "SEQUENCIAL_CATEGORIA_PEDIDO",
                                  "DESCRICAO_CATEGORIA_PEDIDO",
                                  "ID_NOTA_FISCAL",
                                  "CREDITO",
                                  "FATOR",
                                  "ICMS_ESTORNAR"};
inline const char* const kMonths[] = {"JANEIRO  ", "FEVEREIRO", "MARÇO    ", "ABRIL    ", "MAIO     ", "JUNHO    ",
                                      "JULHO    ", "AGOSTO   ", "SETEMBRO ", "OUTUBRO  ", "NOVEMBRO ", "DEZEMBRO "};
inline const char* const kTypes[] = {"Faturamento - Consumo Próprio", "Total Faturamento", "ICMS - INSUMOS Escriturado",
                                     "ICMS - INSUMOS Devolução"};

// Rows made as they are read, in the statement's order: month, type, invoice (1 to 5 items).
class GeneratedRows : public vorka::report::DataSource {
public:
    // Makes row 0 at once, so values can be read before the first next(); with a count of 0 eof()
    // is true from the start.
    explicit GeneratedRows(int count) : count_(count) { make(); }

    bool eof() const override { return row_ >= count_; }
    void next() override {
        ++row_;
        // Past the last row nothing is made, so value() keeps returning the last row's fields.
        if (!eof()) make();
    }
    int fieldCount() const override { return static_cast<int>(kColumns.size()); }
    QString fieldName(int column) const override { return kColumns.at(column); }
    Value value(int column) const override { return values_[static_cast<size_t>(column)]; }

private:
    void make() {
        // Spread the rows evenly over 12 months and 4 types.
        const int perType = std::max(1, count_ / 48);
        // With 10,000 rows perType is 208 and a month takes 832 rows; row 9984 would give month
        // 12, so it is held to 11, the last index of kMonths.
        const int month = std::min(11, row_ / (perType * 4));
        const int type = std::min(3, (row_ / perType) % 4);
        // Invoice 1 gets 2 items, invoice 4 gets 5 and invoice 5 gets 1; an invoice can run on
        // across a change of type or month.
        if (itemsLeft_ == 0) {
            ++invoice_;
            itemsLeft_ = 1 + invoice_ % 5;
        }
        --itemsLeft_;
        const double amount = 10.0 + (row_ * 7919 % 100000) / 100.0;
        // Clears the previous row first: columns 9, 19, 20 and 21 are not filled below and stay
        // default values.
        values_.assign(kColumns.size(), Value());
        values_[0] = Value::fromText(QStringLiteral("%1").arg(month + 1, 2, 10, QLatin1Char('0')));
        values_[1] = Value::fromText(QString::fromUtf8(kMonths[month]));
        values_[2] = Value::fromText(QString::fromUtf8(kTypes[type]));
        // The order values are 0, 1, 2 and 4, with no 3.
        values_[3] = Value::fromNumber(type == 3 ? 4 : type);
        values_[4] = Value::fromText(QString::number(100000 + invoice_));
        values_[5] = Value::fromText(QStringLiteral("NFE"));
        values_[6] = Value::fromText(QStringLiteral("1"));
        // The day stays between 1 and 28, so the date exists in February too.
        values_[7] = Value::fromDateTime(vorka::values::DateTime::fromDate(QDate(2023, month + 1, 1 + invoice_ % 28)));
        values_[8] = Value::fromNumber(invoice_ % 40);
        values_[10] = Value::fromNumber(5000 + row_ % 900);
        values_[11] = Value::fromText(QStringLiteral("PRODUTO DE TESTE %1 EMBALAGEM").arg(row_ % 900));
        values_[12] = Value::fromNumber(amount);
        values_[13] = Value::fromText(QStringLiteral("000"));
        values_[14] = Value::fromNumber(type < 2 ? 5102 : 1102);
        values_[15] = Value::fromNumber(amount);
        values_[16] = Value::fromNumber(18);
        values_[17] = Value::fromNumber(0);
        values_[18] = Value::fromNumber(amount * 0.18);
        values_[22] = Value::fromNumber(invoice_);
        values_[23] = Value::fromNumber(12345.67);
        values_[24] = Value::fromNumber(0.125);
        values_[25] = Value::fromNumber(15.43);
    }

    int count_;
    int row_ = 0;
    int invoice_ = 0;
    int itemsLeft_ = 0;
    std::vector<Value> values_;
};

}  // namespace vorka::bench
