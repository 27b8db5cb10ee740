/*
 * Shows the recorded accounting inconsistencies in a grid window and prints them as a list.
 * MostraInconsistencias() creates the window, loads the rows and runs it if there are any, then
 * deletes it. The constructor builds the grid, the footer and the report layout, fixes the printed
 * heading and sets the SQL before the first load. Grid and report share one query:
 * AbreInconsistencias() copies its rows to the grid model, and Imprime() walks it again from the
 * first row. The report's header captions are filled in just before printing.
 */
#include "reports/accounting/TF_ProcessarContabilizacaoInconsistencia.h"

#include "forms/DataGridModel.h"
#include "forms/FormParts.h"
#include "platform/report/DisplayFormat.h"
#include "platform/ui/Platform.h"
#include "reports/common/QueryDataSource.h"
#include "session/SessionQueries.h"

#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorka {
// Points to the window while MostraInconsistencias() runs and is null again afterwards.
reports::accounting::TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;
}

namespace vorka::reports::accounting {

using report::Alignment;
using report::Band;
using report::Item;
using ui::named;

namespace {

const QString kArial = QStringLiteral("Arial");
constexpr double kLargura = 202.142;                 // the rules span the page's body
// Pixel widths of the first five grid columns, in the order of gridColumns(); together they take
// 491. The first one also sets the starting width of the total in the footer, so a change to the
// columns must be carried through here and in the constructor's loop.
constexpr int kLarguras[] = {76, 74, 69, 126, 146};  // the description takes the rest

// The order fixes the column numbers that kLarguras and the footer's total rely on. DESCRICAO is
// the shortened text the query computes, while the printed list uses the full DESCRICAO_ERRO.
std::vector<forms::DataGridModel::Column> gridColumns() {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), right},
        {QStringLiteral("DATA"), QStringLiteral("Data"), left},
        {QStringLiteral("CHAVE"), QStringLiteral("Chave"), right},
        {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), left},
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), left},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), left},
    };
}

constexpr double h9 = 3.969;  // a 9 pt line
constexpr double h8 = 3.440;  // an 8 pt line

// The title, the company and the period, and the columns' titles between rules.
void pageHeader(Band& header) {
    header.height = 38.1;
    header
        .addLabel(QStringLiteral("ppLabel_Titulo"), QRectF(99.748, 11.377, 97.102, 5.821),
                  TF_ProcessarContabilizacaoInconsistencia::kTitulo)
        .withFont(kArial, 14, true)
        .align(Alignment::Right);
    header.addHorizontalLine(QStringLiteral("ppLine1"), 0.265, 18.256, kLargura);
    // The two captions end together, a little short of their values.
    header.addLabel(QStringLiteral("ppLabel_Empresa"), QRectF(0.3, 20.638, 14.2, h9), QStringLiteral("Empresa:"))
        .withFont(kArial, 9, false, true)
        .align(Alignment::Right);
    // Left empty here, as is pplbPeriodo below: RelatorioBeforePrint() finds both labels by these
    // names and fills them in, so the names must match there.
    header.addLabel(QStringLiteral("pplbEmpresa"), QRectF(15.61, 20.638, 113.242, h9), QString())
        .withFont(kArial, 9, false, true);
    header.addLabel(QStringLiteral("ppLabel_Periodo"), QRectF(0.3, 25.4, 14.2, h9), QStringLiteral("Período:"))
        .withFont(kArial, 9, false, true)
        .align(Alignment::Right);
    header.addLabel(QStringLiteral("pplbPeriodo"), QRectF(15.61, 25.4, 67.733, h9), QString())
        .withFont(kArial, 9, false, true);
    header.addHorizontalLine(QStringLiteral("ppLine2"), 0, 32.808, kLargura);
    // Each title's box ends a little short of the next one, so that no two run together; the titles
    // of the two right-aligned number columns stand right-aligned over them.
    const struct {
        const char* name;
        QString caption;
        double left;
        double width;
        Alignment alignment;
    } titles[] = {
        {"ppLabel_TituloEmpresa", QStringLiteral("Empresa"), 0, 11.642, Alignment::Right},
        {"ppLabel_TituloData", QStringLiteral("Data"), 13.229, 16.5, Alignment::Left},
        {"ppLabel_TituloChave", QStringLiteral("Chave"), 30.956, 17.0, Alignment::Right},
        {"ppLabel_TituloEspecie", QStringLiteral("Espécie"), 49.477, 35.8, Alignment::Left},
        {"ppLabel_TituloDocumento", QStringLiteral("Documento"), 86.519, 20.2, Alignment::Left},
        {"ppLabel_TituloDescricao", QStringLiteral("Descrição"), 107.95, 85.461, Alignment::Left},
    };
    // The titles sit between the two rules: they start at 33.338, below ppLine2 at 32.808, and end
    // at 33.338 + 3.440 = 36.778, above ppLine3 at 37.306. A larger font or row height has to keep
    // within that gap.
    for (const auto& title : titles) {
        header.addLabel(QString::fromLatin1(title.name), QRectF(title.left, 33.338, title.width, h8), title.caption)
            .withFont(kArial, 8)
            .align(title.alignment);
    }
    header.addHorizontalLine(QStringLiteral("ppLine3"), 0, 37.306, kLargura);
}

void detailBand(Band& detail) {
    detail.height = 3.704;
    const struct {
        const char* field;
        double left;
        double width;
        Alignment alignment;
    } fields[] = {
        {"CODIGO_EMPRESA", 0.529, 11.113, Alignment::Right}, {"DATA", 13.229, 16.5, Alignment::Left},
        {"CHAVE", 30.956, 17.0, Alignment::Right},           {"ESPECIE", 49.213, 35.983, Alignment::Left},
        {"DOCUMENTO", 86.519, 20.2, Alignment::Left},
    };
    // The boxes follow the column titles of pageHeader(). For the right-aligned columns the right
    // edges must agree: the company ends at 0.529 + 11.113 = 11.642, just like its title, which
    // starts at 0. Each item is named after its column, such as ppDBText_DATA.
    for (const auto& field : fields) {
        const QString name = QString::fromLatin1(field.field);
        detail.addDataText(QStringLiteral("ppDBText_") + name, QRectF(field.left, 0, field.width, h8), name)
            .withFont(kArial, 8)
            .align(field.alignment);
    }
    // The whole description, wrapped between words; the band grows with its lines.
    detail
        .addDataText(QStringLiteral("ppDBMemo_DESCRICAO_ERRO"), QRectF(107.95, 0, 85.461, h8),
                     QStringLiteral("DESCRICAO_ERRO"))
        .withFont(kArial, 8)
        .wrap();
}

// The system's name, the date of issue and the page number under a rule.
void pageFooter(Band& footer) {
    // Leaves room for the line of text below the rule: it starts at 0.529 and ends at 0.529 +
    // 3.969 = 4.498.
    footer.height = 5.027;
    footer.addHorizontalLine(QStringLiteral("ppLine4"), 0, 0, kLargura);
    footer
        .addLabel(QStringLiteral("ppLabel_Sistema"), QRectF(0, 0.529, 80, h9),
                  QStringLiteral("Vorka - Sistemas Corporativos - RB"))
        .withFont(kArial, 9);
    footer.addLabel(QStringLiteral("ppLabel_Emissao"), QRectF(138.377, 0.529, 14.2, h9), QStringLiteral("Emissão:"))
        .withFont(kArial, 9);
    footer.add(Item::Kind::DateTime, QStringLiteral("ppSystemVariable_Emissao"), QRectF(153.723, 0.529, 24, h9))
        .withFont(kArial, 9)
        .format(QStringLiteral("dd/mm/yyyy"));
    footer.addLabel(QStringLiteral("ppLabel_Pagina"), QRectF(178.859, 0.529, 10, h9), QStringLiteral("Pag.:"))
        .withFont(kArial, 9);
    // Right-aligned against the body's edge, with room for four digits.
    footer
        .add(Item::Kind::PageDescription, QStringLiteral("ppSystemVariable_Pagina"),
             QRectF(190.5, 0.529, kLargura - 190.5, h9))
        .withFont(kArial, 9)
        .align(Alignment::Right);
}

}  // namespace

// The order of the steps matters: the model, the grid and the total label must exist, and the SQL
// must be set, before AbreInconsistencias() is called at the end.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    // CustomizeWindowHint turns off Qt's default title-bar hints, so each button the window should
    // have is listed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(885, 560);

    named(ToolBar1->addSeparator(), QStringLiteral("ToolButton1"));
    B_Imprime = forms::speedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                   QStringLiteral("Imprimir o relatório"), 0);
    connect(B_Imprime, &QToolButton::clicked, this,
            [this] { ui::runGuarded(B_Imprime, [this] { B_ImprimeClick(B_Imprime); }); });

    // The grid takes the client area below the toolbar.
    auto* client = static_cast<QVBoxLayout*>(layout());
    // takeAt() passes ownership of the layout item to the caller, hence the delete. Whatever item
    // the base form put last is removed, and the grid and the footer are added in its place.
    delete client->takeAt(client->count() - 1);
    DS_Inconsistencia = named(new forms::DataGridModel(gridColumns(), this), QStringLiteral("DS_Inconsistencia"));
    cxGrid1 = named(new QTableView(this), QStringLiteral("cxGrid1"));
    // The model comes before the column widths: the header has no sections to resize until a model
    // supplies the columns.
    cxGrid1->setModel(DS_Inconsistencia);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->verticalHeader()->setDefaultSectionSize(19);
    cxGrid1->setWordWrap(false);
    QHeaderView* titles = cxGrid1->horizontalHeader();
    titles->setStretchLastSection(true);
    titles->setHighlightSections(false);
    // Stops before the sixth column, the description, which setStretchLastSection() keeps at the
    // remaining width.
    for (int column = 0; column < 5; ++column) titles->resizeSection(column, kLarguras[column]);
    // The Office 2003 look: blue-grey gradient titles, light grid lines.
    cxGrid1->setStyleSheet(QStringLiteral(
        "QTableView { gridline-color: #d0d7e5; selection-background-color: #316ac5; }"
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6f9fe, "
        "stop:1 #c3daf9); border: none; border-right: 1px solid #9eb6ce; border-bottom: 1px solid #9eb6ce; "
        "padding: 2px; }"));
    client->addWidget(cxGrid1, 1);

    auto* footer = named(new QWidget(this), QStringLiteral("Footer"));
    footer->setFixedHeight(21);
    forms::fillWith(footer, QColor(0xc3, 0xda, 0xf9));
    L_Total = named(new QLabel(footer), QStringLiteral("L_Total"));
    L_Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Puts the total under the first column: it starts where the grid's frame ends and is 76 - 2 =
    // 74 pixels wide. This is set by hand because the connection below is made after the columns
    // got their first widths.
    L_Total->setGeometry(cxGrid1->frameWidth(), 1, kLarguras[0] - 2, 19);
    // Keeps the right-aligned total under the first column when the user drags its border: a
    // column of 100 pixels gives a label of 98. Other columns do not affect it.
    connect(titles, &QHeaderView::sectionResized, L_Total, [this](int section, int, int width) {
        if (section == 0) L_Total->resize(width - 2, L_Total->height());
    });
    client->addWidget(footer);

    montaRelatorio();

    // The heading of the printed list, fixed now: the current company and the server's date.
    const ui::HourglassCursor hourglass;
    sEmpresaContabil = NomeEmpresaPorCodigo(EmpresaAtual().toDouble());
    const QString desde = DataHoraServidor().toShortDateString();
    sPeriodoContabil = desde + QStringLiteral(" a ") + DataHoraServidor().toShortDateString();

    // i.* brings the full descricao_erro for the printed list, and substr adds the alias the grid
    // shows. Of a text with 400 characters the grid gets the first 250 and the report all of them.
    // The order by clause sets the row order for both.
    Q_Inconsistencia.setSql({
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("from vorka_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data, i.especie"),
    });
    AbreInconsistencias();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::AbreInconsistencias() {
    const ui::HourglassCursor hourglass;
    // Closing the query and clearing the model first lets this be called again on an open query,
    // without old rows remaining beside the new ones.
    Q_Inconsistencia.close();
    DS_Inconsistencia->clear();
    Q_Inconsistencia.open();
    QueryDataSource rows(Q_Inconsistencia);
    DS_Inconsistencia->load(rows);
    // Puts the cursor back on the first row, wherever loading left it.
    Q_Inconsistencia.first();
    atualizaRodape();
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaRodape() {
    // Counts the rows in the model, not in the query, so this has to run after the model is
    // loaded.
    L_Total->setText(report::DisplayFormat(QStringLiteral("Total:,0")).formatNumber(DS_Inconsistencia->rowCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    // The button supplies a printer; Imprime() itself accepts any ReportDevice.
    report::PrinterDevice printer(this);
    Imprime(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::Imprime(report::ReportDevice& device) {
    // The list walks the rows the grid shows, in the query's order.
    Q_Inconsistencia.first();
    QueryDataSource rows(Q_Inconsistencia);
    // The report keeps the address of a local object. The guard is declared after rows, so it runs
    // before rows is destroyed, and it also runs when print() throws; without it the report would
    // be left pointing at a dead object.
    Relatorio.setDataSource(&rows);
    const auto detach = qScopeGuard([this] { Relatorio.setDataSource(nullptr); });
    Relatorio.print(device);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    // Runs from the report's beforePrint hook. Both texts were fixed when the window was created,
    // so each printout from the same window carries the same company and period.
    Relatorio.item(QStringLiteral("pplbEmpresa")).caption = sEmpresaContabil;
    Relatorio.item(QStringLiteral("pplbPeriodo")).caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio() {
    report::Report& r = Relatorio;
    r.printJobName = kTitulo;
    r.page.paper = QPageSize::A4;
    r.page.orientation = QPageLayout::Portrait;
    r.page.topMargin = 6.35;
    r.page.leftMargin = 6.35;
    r.page.rightMargin = 6.35;
    r.page.bottomMargin = 19.05;
    r.pageWord.clear();  // "Pag.:" stands beside the number
    // The hook captures this window, so the report must not be printed once the window is gone.
    r.beforePrint = [this] { RelatorioBeforePrint(); };

    // The layout functions write into the report's own bands, so this is meant to run once for
    // each window; the constructor does so.
    pageHeader(r.pageHeader);
    detailBand(r.detail);
    pageFooter(r.pageFooter);
}

void MostraInconsistencias() {
    // Declared before the window is created, so it covers each way out: no rows, a closed window
    // or an exception. If the constructor throws, the pointer is still null and the delete does
    // nothing.
    const auto release = qScopeGuard([] {
        delete F_ProcessarContabilizacaoInconsistencia;
        F_ProcessarContabilizacaoInconsistencia = nullptr;
    });
    F_ProcessarContabilizacaoInconsistencia = new TF_ProcessarContabilizacaoInconsistencia(ui::ownerWindow());
    TF_ProcessarContabilizacaoInconsistencia& window = *F_ProcessarContabilizacaoInconsistencia;
    window.AbreInconsistencias();
    // With no rows the window is not shown at all, and the caller simply gets control back.
    if (!window.Q_Inconsistencia.isEmpty()) window.exec();
}

}  // namespace vorka::reports::accounting
