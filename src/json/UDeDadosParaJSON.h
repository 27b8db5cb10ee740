#pragma once

#include <QString>

namespace vorka::json {

// JSON type of a mapped field; the ordinals (0 to 6) are part of the contract.
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One field of a JSON document and where its value comes from.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);

    // Dataset column that supplies the value; empty when the field has no source column.
    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void setNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }

    // Field name in the API's document; empty where the table's key is already that name.
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    void setNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }

    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void setTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

}  // namespace vorka::json
