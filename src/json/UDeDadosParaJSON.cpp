/*
 * Builds a field mapping by moving its two by-value names into the members, so temporaries need no
 * copy.
 */
#include "json/UDeDadosParaJSON.h"

#include <utility>

namespace vorka::json {

TDeDadosParaJSON::TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
      FNomeColunaAPI(std::move(ANomeColunaAPI)),
      FTipoDoCampoJSON(ATipoDoCampoJSon) {}

}  // namespace vorka::json
