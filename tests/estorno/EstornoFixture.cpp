/*
 * Loads small sets of invoice items into a PostgreSQL test database, runs the reversal statements
 * on them and hands the result back as maps the tests can query by column name. SetUp() connects,
 * gives the connection to the database object and loads the bare configuration; a test then calls
 * add() and run(), with reset() in between when it needs several cases on one database. Items
 * reach the tables as SQL text built by insertSql(), where literal() turns an absent value into
 * null. Results are read through number(), text() and isNull(), or cut to one month by
 * Result::month().
 */
#include "EstornoFixture.h"

#include "platform/db/Query.h"
#include "support/PdfText.h"

#include <QFile>

namespace estorno_test {

namespace {

// Values are written as quoted strings, numbers and dates too, and PostgreSQL converts them to the
// column's type. Null has to stay unquoted or it would be the text 'null'. Quotes inside are
// doubled: D'AGUA becomes 'D''AGUA'. The parameter is a copy, so replace() can edit it in place.
QString literal(vorka::test::SqlValue value) {
    if (!value) return QStringLiteral("null");
    return QStringLiteral("'%1'").arg(value->replace(u'\'', QStringLiteral("''")));
}

// The truncate comes first so that the script can run repeatedly on one database without piling up
// rows. The material lists and parametro_media_empresa are emptied and left empty.
// vorka_fis.empresa is not touched, so a test that changes a company must put it back itself.
constexpr const char* kConfiguration = R"sql(
truncate vorka_fis.item_nota_saida_icms, vorka_fis.item_nota_entrada_icms, vorka_mat.material,
         vorka_ven.produto, vorka_mat.estado, vorka_ven.item_grupo_icms,
         vorka_fis.estorno_consumo_proprio, vorka_fis.estorno_faturamento_efetivo,
         vorka_fis.estorno_categoria_escriturada, vorka_fis.estorno_categoria_devolucao,
         vorka_fis.parametro_livros, vorka_fis.estorno_saidas_sem_retorno,
         vorka_fis.estorno_benef_escriturada, vorka_fis.estorno_material_escriturada,
         vorka_fis.estorno_benef_devolucao, vorka_fis.estorno_material_devolucao,
         vorka_fis.parametro_media_empresa;
insert into vorka_mat.estado (uf, codigo_regiao_uf) values ('SP', 3), ('RJ', 3), ('BA', 2);
insert into vorka_mat.material (codigo_material) values ('M1'), ('M2'), ('M9'), ('MX');
insert into vorka_ven.produto (codigo_produto, sequencial_grupo_icms) values ('M1', 10), ('M2', 10), ('M9', 20);
insert into vorka_ven.item_grupo_icms
  (sequencial_item_grupo_icms, sequencial_grupo_icms, sequencial_categoria_pedido, destino)
  values (100, 10, 1, 3), (101, 10, 2, 3), (102, 10, 2, 2);
insert into vorka_fis.estorno_consumo_proprio (sequencial_item_grupo_icms) values (100);
insert into vorka_fis.estorno_faturamento_efetivo (sequencial_item_grupo_icms) values (101);
insert into vorka_fis.estorno_categoria_escriturada (sequencial_categoria_entrada) values (50);
insert into vorka_fis.estorno_categoria_devolucao (sequencial_categoria_pedido) values (60);
insert into vorka_fis.parametro_livros (id_parametro_livro, codigo_empresa) values (11, 1), (12, 2), (15, 5);
insert into vorka_fis.estorno_saidas_sem_retorno (sequencial_item_grupo_icms, id_parametro_livro)
  values (101, 11), (101, 12), (101, 15);
insert into vorka_fis.estorno_benef_escriturada
  (id_estorno_benef_escriturada, sequencial_categoria_entrada, id_parametro_livro)
  values (21, 50, 11), (22, 50, 12), (25, 50, 15);
insert into vorka_fis.estorno_benef_devolucao
  (id_estorno_benef_devolucao, sequencial_categoria_pedido, id_parametro_livro)
  values (31, 60, 11), (32, 60, 12), (35, 60, 15);
)sql";

}  // namespace

// Each arg() call fills the lowest-numbered markers still left: the company takes %1, the next
// eight values %2 to %9, the last seven %10 to %16. A new column has to keep that order. The
// material also serves as product, and nota as both documento and id_nota_fiscal. Without a date
// of its own, saidaEntrada falls back to the issue date.
QString insertSql(const Out& item) {
    return QStringLiteral(
               "insert into vorka_fis.v_nota_saida_icms (codigo_empresa, codigo_material, codigo_produto, "
               "descricao, documento, especie, serie, data_emissao, data_saida_entrada, categoria, valor_contabil, "
               "cst_icms, cfop, base_calculo_icms, aliquota_icms, aliquota_reducao_icms, valor_icms, "
               "sequencial_categoria_pedido, descricao_categoria_pedido, uf_cliente, situacao_nfe, id_nota_fiscal, "
               "valor_credito_presumido) values (%1, %2, %2, %3, %4, 'NFE', '1', %5, %6, 'VENDA', %7, %8, %9, %10, "
               "%11, null, %12, %13, 'CATEGORIA ' || %13, %14, %15, %4, %16);\n")
        .arg(item.empresa)
        .arg(literal(item.material), literal(item.descricao), literal(item.nota), literal(item.emissao),
             literal(item.saidaEntrada ? item.saidaEntrada : item.emissao), literal(item.contabil), literal(item.cst),
             literal(item.cfop))
        .arg(literal(item.base), literal(item.aliquota), literal(item.icms), literal(item.categoria), literal(item.uf),
             literal(item.situacao), literal(item.presumido));
}

// Same scheme, with %1, %2 to %9 and %10 to %12. CST and CFOP are fixed here, and the entry date
// is not filled in from the issue date.
QString insertSql(const In& item) {
    return QStringLiteral(
               "insert into vorka_fis.v_nota_entrada_icms (codigo_empresa, codigo_material, codigo_produto, "
               "descricao, documento, especie, serie, data_emissao, data_saida_entrada, categoria, valor_contabil, "
               "cst_icms, cfop, base_calculo_icms, aliquota_icms, aliquota_reducao_icms, valor_icms, "
               "sequencial_categoria_entrada, descricao_categoria_entrada, situacao_nfe, id_nota_fiscal) "
               "values (%1, %2, %2, %3, %4, 'NFE', '1', %5, %6, 'COMPRA', %7, '000', '1102', %8, %9, null, %10, "
               "%11, 'ENTRADA ' || %11, %12, %4);\n")
        .arg(item.empresa)
        .arg(literal(item.material), literal(item.descricao), literal(item.nota), literal(item.emissao),
             literal(item.entrada), literal(item.contabil), literal(item.base), literal(item.aliquota))
        .arg(literal(item.icms), literal(item.categoria), literal(item.situacao));
}

std::vector<Row> Result::month(const QString& mes) const {
    std::vector<Row> selected;
    for (const Row& row : rows) {
        if (row.at(QStringLiteral("MES")).toString() == mes) selected.push_back(row);
    }
    return selected;
}

void EstornoTest::SetUp() {
    conn = db.connect();
    database.adoptHandle(conn);
    reset();
}

void EstornoTest::reset() { db.exec(QString::fromUtf8(kConfiguration)); }

void EstornoTest::add(const std::vector<Out>& outs, const std::vector<In>& ins) {
    QString sql;
    for (const Out& item : outs) sql += insertSql(item);
    for (const In& item : ins) sql += insertSql(item);
    if (!sql.isEmpty()) db.exec(sql);
}

Result EstornoTest::run(Kind kind, Detail detail, double empresa, double ano, const QString& mes) {
    vorka::db::Query query;
    vorka::reports::estorno::prepareStatement(query, kind, detail, {empresa, ano, mes});
    query.open();
    Result result;
    // Columns and types are taken before the first row, so they are there for an empty result as
    // well.
    for (int i = 0; i < query.fieldCount(); ++i) {
        result.columns << query.fieldName(i);
        result.types.push_back(query.field(i).type());
    }
    for (; !query.eof(); query.next()) {
        Row row;
        for (int i = 0; i < query.fieldCount(); ++i) row[query.fieldName(i)] = query.field(i).value();
        result.rows.push_back(row);
    }
    return result;
}

// A missing column throws, so a misspelt name cannot pass as 0. A null does read as 0; where the
// difference matters, ask isNull().
double number(const Row& row, const char* column) {
    const auto found = row.find(QString::fromLatin1(column));
    if (found == row.end()) throw std::runtime_error(std::string("no column ") + column);
    return found->second.toDouble();
}

bool isNull(const Row& row, const char* column) { return row.at(QString::fromLatin1(column)).isNull(); }

QString text(const Row& row, const char* column) { return row.at(QString::fromLatin1(column)).toString(); }

vorka::reports::estorno::ExportRequest exportRequest(Kind kind, Detail detail, const QString& mes) {
    vorka::reports::estorno::ExportRequest request;
    request.codigoEmpresa = 1;
    request.ano = 2024;
    request.mes = mes;
    request.kind = kind;
    request.detail = detail;
    return request;
}

QStringList exportedPdfPages(const vorka::reports::estorno::ExportRequest& request, const QString& file) {
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    vorka::reports::estorno::exportPdf(request, out);
    // Closed before reading, so that everything buffered is written out when pdfPages() reads the
    // file.
    out.close();
    return vorka::test::pdfPages(file);
}

}  // namespace estorno_test
