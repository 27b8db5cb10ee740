/*
 * Builds the four printed layouts of the estorno reports in code, two with a row per month and two
 * with grouped document lines, and fills in the header just before printing. The constructor sets
 * a layout's paper, draws the shared frame and the columns from the resulting body width, then
 * installs the print hooks; bind gives a layout its rows. At print time a hook runs fillHeader,
 * which finds items by the names the constructor gave them, so both sets of names must agree. In
 * the benefited-outputs analytic layout, colunasPorTipo_ holds the items that are shown or hidden
 * as a type group starts.
 */
#include "reports/estorno/EstornoLayouts.h"

#include "reports/estorno/EstornoReports.h"
#include "session/SessionQueries.h"

namespace vorka::reports::estorno {
namespace {

using report::Alignment;
using report::Band;
using report::Group;
using report::Item;
using report::Report;

const QString kArial = QStringLiteral("Arial");
// Two sections split by ";": the first for zero and positive values, the second for negative ones
// with their minus sign. LayoutWorkbook takes the same text as the cell's number format, so a
// change here shows in the workbook as well as on paper.
const QString kValor = QStringLiteral("#,0.00;-#,0.00");
const QString kFator3 = QStringLiteral("#,0.000%;-#,0.000%");
const QString kFator2 = QStringLiteral("#,0.00%;-#,0.00%");
// The room between two columns' boxes, so that neighbouring texts never run together.
constexpr double kGap = 1.5;
// A column's value wider than its box prints smaller, down to this size.
constexpr double kMenorFonte = 6.0;

// The millimetres between the left and right margins. Paper, orientation and margins must be set
// before this is called, since the positions worked out from it are stored in the items and don't
// follow a later change of the page.
double bodyWidth(const Report& layout) {
    return layout.page.paperSizeMm().width() - layout.page.leftMargin - layout.page.rightMargin;
}

// What differs between the four page frames. The last five members are item names; fillHeader
// looks the items up by the same names, listed again in headerItemsOf, so a name changed in one
// place must be changed in the other.
struct Frame {
    QString title;
    double titleSize;
    double captionSize;
    double codeSize;
    const char* image;
    const char* empresa;
    const char* ano;
    const char* mes;
    const char* usuario;
};

// Logo, title, the three header lines with the report code, and the page footer.
void pageFrame(Report& layout, const Frame& frame, double footerHeight) {
    // Horizontal positions below are taken from this width, so one routine serves portrait and
    // landscape. The header band's height is left to sinteticoColumns and analiticoLayout, because
    // the first puts its column headings in this band and needs it taller.
    const double w = bodyWidth(layout);
    Band& header = layout.pageHeader;
    header.add(Item::Kind::Image, QString::fromLatin1(frame.image), QRectF(0, 0, 40.747, 16.140));
    header.addLabel(QStringLiteral("ppLbl_Titulo"), QRectF(45, 3, w - 45, 8), frame.title)
        .withFont(kArial, frame.titleSize, true)
        .align(Alignment::Right);
    header.addHorizontalLine(QStringLiteral("ppLine_Titulo"), 0, 17.0, w);

    // The caption items have the same name in all four layouts, while the value items take theirs
    // from the frame. The design text is a placeholder that fillHeader replaces before printing.
    const struct {
        const char* name;
        QString caption;
        const char* value;
        const char* design;
    } lines[] = {
        {"ppLbl_TituloEmpresa", QStringLiteral("Empresa:"), frame.empresa, "LbEmpresa"},
        {"ppLbl_TituloAnoCalendario", QStringLiteral("Ano Calendário:"), frame.ano, "Lbl_AnoCalendario"},
        {"ppLbl_TituloMes", QStringLiteral("Mês:"), frame.mes, "Lbl_Mes"},
    };
    // The lines land at 18.2, 22.3 and 26.4, and y leaves the loop at 30.5, just above the rule at
    // 30.8. The report code's box below is placed back from that final y, so adding a line moves
    // the box down with it.
    double y = 18.2;
    for (const auto& line : lines) {
        header.addLabel(QString::fromLatin1(line.name), QRectF(0, y, 24, 3.8), line.caption)
            .withFont(kArial, frame.captionSize, false, true)
            .align(Alignment::Right);
        // The value starts at 25.5, one gap after its caption, and is w - 51 wide, so it ends at w
        // - 25.5, one gap before the code's box, which begins at w - 24.
        header
            .addLabel(QString::fromLatin1(line.value), QRectF(24 + kGap, y, w - 24 - kGap - (24 + kGap), 3.8),
                      QString::fromLatin1(line.design))
            .withFont(kArial, frame.captionSize, false, true);
        y += 4.1;
    }
    // The report code on a light-grey box at the right end of the "Mês:" line.
    Item& box = header.add(Item::Kind::Rectangle, QStringLiteral("ppShape_Codigo"), QRectF(w - 24, y - 4.4, 24, 4.4));
    box.color = QColor(215, 215, 215);
    header.addLabel(QStringLiteral("ppLbl_Codigo"), QRectF(w - 24, y - 4.0, 24, 4.0), QStringLiteral("FIS007"))
        .withFont(kArial, frame.codeSize, true)
        .align(Alignment::Center);
    header.addHorizontalLine(QStringLiteral("ppLine_Cabecalho"), 0, 30.8, w);

    Band& footer = layout.pageFooter;
    footer.height = footerHeight;
    footer.addHorizontalLine(QStringLiteral("ppLine_Rodape"), 0, 0.3, w);
    const double top = 0.9;
    const double h = 3.3;
    footer.addLabel(QStringLiteral("ppLbl_Marnelto"), QRectF(0, top, 40, h), QStringLiteral("MARNELTO Software"))
        .withFont(kArial, 7);
    // The footer's three parts start at fixed shares of the width. The user's name fills what lies
    // between its caption and one gap before the issue date: on a body 200 wide it runs from 71.5
    // to 118.5, with the next caption at 120.
    const double user = w * 0.28;
    const double issued = w * 0.60;
    footer.addLabel(QStringLiteral("ppLbl_Usuario"), QRectF(user, top, 14, h), QStringLiteral("Usuário:"))
        .withFont(kArial, 7)
        .align(Alignment::Right);
    footer
        .addLabel(QString::fromLatin1(frame.usuario),
                  QRectF(user + 14 + kGap, top, issued - kGap - (user + 14 + kGap), h), QStringLiteral("Usuário:"))
        .withFont(kArial, 7);
    footer.addLabel(QStringLiteral("ppLbl_Emissao"), QRectF(issued, top, 14, h), QStringLiteral("Emissão:"))
        .withFont(kArial, 7)
        .align(Alignment::Right);
    footer.add(Item::Kind::DateTime, QStringLiteral("ppSystemVariable_Emissao"), QRectF(issued + 14 + kGap, top, 26, h))
        .withFont(kArial, 7)
        .format(QStringLiteral("dd/mm/yyyy h:nn"));
    footer.add(Item::Kind::PageDescription, QStringLiteral("ppSystemVariable_Pagina"), QRectF(w - 20, top, 20, h))
        .withFont(kArial, 7)
        .align(Alignment::Right);
}

// One column of a monthly layout. The field name also forms the names of the heading, the value
// and the sum, so it must be unique within a layout, whereas headings may repeat, as "Média" does.
struct SinteticoColumn {
    QString heading;
    const char* field = nullptr;
    QString format{};  // empty: default text, left-aligned
    bool sum = false;  // totalled in the summary
};

struct HeadingGroup {
    QString caption;
    int first;  // 1-based columns
    int last;
};

// One row per month: two rows of headings at the foot of the page header, the detail line and
// the totals.
void sinteticoColumns(Report& layout, const std::vector<SinteticoColumn>& columns, double firstWidth,
                      const std::vector<HeadingGroup>& groups, int creditoOverColumn) {
    // The first column has a fixed width and the others share the rest equally, so at least two
    // columns are needed or the division has a zero divisor. With w 190, firstWidth 22 and 8
    // columns, the others are (190 - 22) / 7 = 24 wide.
    const double w = bodyWidth(layout);
    const double width = (w - firstWidth) / static_cast<double>(columns.size() - 1);
    // Column numbers start at 1 here, as in HeadingGroup. With the widths above, column 2 runs
    // from 22 to 46 and column 3 from 46 to 70.
    auto left = [&](int column) { return column == 1 ? 0.0 : firstWidth + (column - 2) * width; };
    auto right = [&](int column) { return column == 1 ? firstWidth : firstWidth + (column - 1) * width; };
    // Half the gap on each side of a column's share of the width; the month column starts at the edge.
    auto box = [&](int column, double top, double height) {
        // In the same example column 2's box runs from 22.75 to 45.25 and column 3's starts at
        // 46.75, which leaves the full gap of 1.5 between their texts.
        return column == 1 ? QRectF(0, top, firstWidth - kGap / 2, height)
                           : QRectF(left(column) + kGap / 2, top, width - kGap, height);
    };

    Band& header = layout.pageHeader;
    // Room for two rows of headings under the frame's rule at 30.8: group captions from 31.3 to
    // 34.7, their lines at 35.0, column headings from 35.9 to 39.3 and the closing rule at 39.8.
    header.height = 40.481;
    for (const HeadingGroup& group : groups) {
        // The caption is centred over all its columns. For columns 2 to 3 of the example the span
        // goes from 22.75 to 69.25, and the line under it is drawn 1 mm shorter at either end, so
        // that lines of adjacent groups don't touch.
        const QRectF span(left(group.first) + kGap / 2, 31.3, right(group.last) - left(group.first) - kGap, 3.4);
        header.addLabel(QStringLiteral("ppLbl_Grupo%1").arg(group.first), span, group.caption)
            .withFont(kArial, 7, true)
            .align(Alignment::Center);
        header.addHorizontalLine(QStringLiteral("ppLine_Grupo%1").arg(group.first), span.left() + 1.0, 35.0,
                                 span.width() - 2.0);
    }
    // Numbers start at 1, so 0 means no such caption. It sits in the group caption row,
    // right-aligned like the heading below it, and the two read as one heading in two lines.
    if (creditoOverColumn > 0) {
        header
            .addLabel(QStringLiteral("ppLbl_CreditoApropriado"), box(creditoOverColumn, 31.3, 3.4),
                      QStringLiteral("Crédito"))
            .withFont(kArial, 7, true)
            .align(Alignment::Right);
    }
    // Separators: after the month, and around each heading group.
    std::vector<int> separators{1};
    // Right edges are enough because the first group starts at column 2, right after the month's
    // separator, and the next one starts where the previous one ends. A group that left a column
    // free before it would lack its left line.
    for (const HeadingGroup& group : groups) separators.push_back(group.last);
    for (int column : separators) {
        header.addVerticalLine(QStringLiteral("ppLine_Separador%1").arg(column), right(column), 30.8, 9.0);
    }
    header.addHorizontalLine(QStringLiteral("ppLine_Titulos"), 0, 39.8, w);

    layout.detail.height = 3.440;
    Band& summary = layout.summary;
    summary.height = 4.763;
    summary.addHorizontalLine(QStringLiteral("ppLine_TotalTopo"), 0, 0.2, w);
    summary.addHorizontalLine(QStringLiteral("ppLine_TotalBase"), 0, 4.5, w);
    for (size_t i = 0; i < columns.size(); ++i) {
        const SinteticoColumn& column = columns[i];
        const int number = static_cast<int>(i) + 1;
        const QString field = QString::fromLatin1(column.field);
        const Alignment alignment = number == 1 ? Alignment::Left : Alignment::Right;
        // The name "ppLbl_" plus the field is how LayoutWorkbook finds the heading that belongs to
        // a detail value. A heading named otherwise still prints but is lost to the workbook.
        header.addLabel(QStringLiteral("ppLbl_") + field, box(number, 35.9, 3.4), column.heading)
            .withFont(kArial, 7, true)
            .align(alignment);
        // Data text is named after its field, and a value too wide for its box shrinks down to
        // kMenorFonte, since the neighbouring column starts only one gap away.
        Item& value = layout.detail.addDataText(QStringLiteral("ppDBT_") + field, box(number, 0.2, 3.0), field)
                          .withFont(kArial, 7)
                          .align(alignment)
                          .shrinkToFit(kMenorFonte);
        if (!column.format.isEmpty()) value.format(column.format);
        // The first column carries the word TOTAL, so a sum flag on it has no effect.
        if (number == 1) {
            summary.addLabel(QStringLiteral("ppLbl_Total"), box(1, 0.9, 3.2), QStringLiteral("TOTAL"))
                .withFont(kArial, 7, true);
        } else if (column.sum) {
            // No resetBy here, unlike the type sums of analiticoLayout: the total runs over all
            // rows of the report. The format is set without a test, so a summed column should come
            // with one; a factor is a rate, not an amount to add up, and has no sum.
            summary.addSum(QStringLiteral("DBCalc_") + field, box(number, 0.9, 3.2), field)
                .withFont(kArial, 7, true)
                .align(Alignment::Right)
                .format(column.format)
                .shrinkToFit(kMenorFonte);
        }
    }
}

// One column of a grouped layout. Widths are given one by one instead of shared equally, because a
// description needs several times the room of a series or a tax code. The order in the vector is
// the printed order from left to right.
struct AnaliticoColumn {
    QString heading;
    const char* field = nullptr;
    QString format{};  // empty: default text
    // Figures and codes print at the right; a text column says Left.
    Alignment headingAlignment = Alignment::Right;
    Alignment valueAlignment = Alignment::Right;
    bool suppressed = false;  // repeated values left blank within an invoice
    bool sum = false;         // summed in the type footer
    // Takes effect only when analiticoLayout is given a list to collect the items in; otherwise
    // the column is laid out like the rest.
    bool porTipo = false;     // shown only for the "ICMS - INSUMOS" types (credit layout)
    double width = 0.0;       // room for the widest heading, value and sum; the gaps share what is left
};

// The sizes in which the two grouped layouts differ. typeFooterHeight is a band height in
// millimetres, not a font size; the sums in that band end at 5.0, so it must not be less.
struct AnaliticoFonts {
    double month;        // month header and footer captions
    double monthValues;  // the three values of the month footer
    double heading;
    double detail;
    double sums;
    double typeFooterHeight;
    QString monthFator;
};

// Month, type and invoice groups with the document lines.
void analiticoLayout(Report& layout, const char* mes, const char* tipo, const char* nota,
                     const std::vector<AnaliticoColumn>& columns, const AnaliticoFonts& fonts,
                     std::vector<Item*>* porTipo) {
    const double w = bodyWidth(layout);
    // Ends just under the frame's rule at 30.8, since the column headings of this layout go in the
    // type header and not in the page header.
    layout.pageHeader.height = 31.485;
    // Added from the outermost to the innermost: months hold types and types hold invoices. These
    // references stay in use after further groups are added, and items keep pointers to two of the
    // groups, so the layout has to keep its groups at fixed addresses.
    Group& month = layout.addGroup(QString::fromLatin1(mes), QStringLiteral("MES"));
    Group& type = layout.addGroup(QString::fromLatin1(tipo), QStringLiteral("TIPO"));
    Group& invoice = layout.addGroup(QString::fromLatin1(nota), QStringLiteral("ID_NOTA_FISCAL"));
    invoice.keepTogether = true;
    invoice.reprintHeader = false;
    // The outline shows months and types: an entry per invoice would bury them.
    invoice.outlined = false;
    // A month or type header never closes a page without the rows it introduces.
    month.keepWithFirstDetail = true;
    type.keepWithFirstDetail = true;

    month.header.height = 4.763;
    month.header.addHorizontalLine(QStringLiteral("ppLine_MesTopo"), 0, 0.2, w);
    month.header
        .addDataText(QStringLiteral("ppDBT_MesExtenso"), QRectF(0, 0.6, 100, 3.8), QStringLiteral("MES_EXTENSO"))
        .withFont(kArial, fonts.month, true);
    month.header.addHorizontalLine(QStringLiteral("ppLine_MesBase"), 0, 4.5, w);

    type.header.height = 8.731;
    // The rule for the headings' foot is at 8.5 and the headings sit between 4.6 and 8.3, under
    // the type's own caption, so they are printed anew for each type.
    type.header.dynamicHeight = true;
    type.header.addDataText(QStringLiteral("ppDBT_Tipo"), QRectF(0, 0.3, 150, 3.8), QStringLiteral("TIPO"))
        .withFont(kArial, 9, true);
    type.header.addHorizontalLine(QStringLiteral("ppLine_TipoTopo"), 0, 4.3, w);
    type.header.addHorizontalLine(QStringLiteral("ppLine_TipoBase"), 0, 8.5, w);

    type.footer.height = fonts.typeFooterHeight;
    type.footer.addHorizontalLine(QStringLiteral("ppLine_TotalTipo"), 0, 0.4, w);

    layout.detail.height = 3.440;
    double widths = 0.0;
    for (const AnaliticoColumn& column : columns) widths += column.width;
    // What the columns leave free is split evenly between them. Widths adding up to 246.5 on a
    // body of 259.5 leave 13 for the 13 gaps of 14 columns, 1 mm each. Widths beyond the body
    // would make the gap negative and the columns overlap, so widening one column takes room from
    // the gaps.
    const double gap = (w - widths) / static_cast<double>(columns.size() - 1);
    double left = 0.0;
    for (const AnaliticoColumn& column : columns) {
        // x is this column's left edge, while left already moves on to the next. With a gap of 1
        // and widths 17 and 12, the first three columns start at 0, 18 and 31. Heading, value and
        // sum share x and the width, which keeps them in line across three bands.
        const double x = left;
        left += column.width + gap;
        const QString field = QString::fromLatin1(column.field);
        // This heading is picked out by its text and set at 9 whatever the layout's heading size,
        // so rewording the caption in a column list also changes its size where the other headings
        // use 8.
        const double headingSize = column.heading == QStringLiteral("Valor ICMS") ? 9.0 : fonts.heading;
        Item& heading =
            type.header.addLabel(QStringLiteral("ppLbl_") + field, QRectF(x, 4.6, column.width, 3.7), column.heading)
                .withFont(kArial, headingSize)
                .align(column.headingAlignment);
        Item& value = layout.detail
                          .addDataText(QStringLiteral("ppDBT_") + field, QRectF(x, 0.2, column.width, 3.1), field)
                          .withFont(kArial, fonts.detail)
                          .align(column.valueAlignment)
                          .shrinkToFit(kMenorFonte);
        if (!column.format.isEmpty()) value.format(column.format);
        // The invoice group is the scope of the suppression: a document number equal to the one
        // above is left blank within an invoice but printed again when the next invoice starts.
        if (column.suppressed) value.suppress(&invoice);
        Item* sum = nullptr;
        if (column.sum) {
            // Reset by the type group, so each footer shows the total of its own type and not a
            // running total of the month.
            sum = &type.footer.addSum(QStringLiteral("DBCalc_") + field, QRectF(x, 1.1, column.width, 3.9), field)
                       .withFont(kArial, fonts.sums, true)
                       .align(Alignment::Right)
                       .format(column.format)
                       .resetBy(&type)
                       .shrinkToFit(kMenorFonte);
        }
        // Heading, value and sum are collected together, so that hiding a column leaves neither a
        // heading over nothing nor a total without its values. The list keeps plain pointers into
        // the layout, so these items must not be removed or replaced while the list is in use.
        if (porTipo && column.porTipo) {
            porTipo->push_back(&heading);
            porTipo->push_back(&value);
            if (sum) porTipo->push_back(sum);
        }
    }

    // The month's figures are read from fields and not added up from the lines, so the source must
    // carry the month's credit, factor and amount to reverse on its rows.
    Band& footer = month.footer;
    footer.height = 9.525;
    footer.addHorizontalLine(QStringLiteral("ppLine_TotalMes"), 0, 0.5, w);
    const double top = 2.2;
    const double h = 4.0;
    // Captions end and values begin one gap apart, so a caption reads as the name of the figure
    // after it. LayoutWorkbook relies on that pairing when it heads a figure's column with its
    // caption.
    auto caption = [&](const char* name, double x, double width, const QString& text) {
        footer.addLabel(QString::fromLatin1(name), QRectF(x, top, width, h), text)
            .withFont(kArial, fonts.month, true)
            .align(Alignment::Right);
    };
    auto value = [&](const QString& field, double x, double width, double size, const QString& format) {
        Item& item = footer.addDataText(QStringLiteral("ppDBT_Total") + field, QRectF(x, top, width, h), field)
                         .withFont(kArial, size, true)
                         .shrinkToFit(kMenorFonte);
        if (!format.isEmpty()) item.format(format);
    };
    // Positions in this band are fixed and don't follow the body width: the four pairs start at 0,
    // 76, 134 and 181, and the last value ends at 252.5. A narrower body would cut off or push out
    // the last figure.
    caption("ppLbl_TotalMes", 0, 28, QStringLiteral("Total Mês"));
    value(QStringLiteral("MES_EXTENSO"), 28 + kGap, 45, fonts.month, QString());
    caption("ppLbl_TotalCredito", 76, 20, QStringLiteral("Crédito"));
    value(QStringLiteral("CREDITO"), 96 + kGap, 34.5, fonts.monthValues, kValor);
    caption("ppLbl_TotalFator", 134, 14, QStringLiteral("Fator"));
    value(QStringLiteral("FATOR"), 148 + kGap, 29.5, fonts.monthValues, fonts.monthFator);
    caption("ppLbl_TotalIcmsEstornar", 181, 30, QStringLiteral("ICMS Estornar"));
    value(QStringLiteral("ICMS_ESTORNAR"), 211 + kGap, 40, fonts.monthValues, kValor);
}

// Must run before pageFrame, which works out its positions from the page's width.
void letterLandscape(Report& layout) {
    layout.page.paper = QPageSize::Letter;
    layout.page.orientation = QPageLayout::Landscape;
}

}  // namespace

// The logo and user sources are wrapped in functions so that they are asked at print time and not
// while the layouts are built; the user printed is the one current at that moment. The print hooks
// set below capture this, so they act on the object built here and must not outlive it.
EstornoLayouts::EstornoLayouts()
    : logotipo([] { return vorka::LogotipoEmpresa(); }), usuario([] { return vorka::UsuarioAtual(); }) {
    constexpr auto L = Alignment::Left;

    // One row per month, own consumption.
    {
        Report& layout = RB_RelatorioSintetico;
        layout.page.paper = QPageSize::A4;
        layout.page.orientation = QPageLayout::Portrait;
        layout.page.bottomMargin = 12.192;
        // pageFrame goes before the columns in all four blocks: it draws the upper part of the
        // page header and the whole page footer, and the column routines then set the final header
        // height. The item names given here are the ones headerItemsOf lists for this layout.
        pageFrame(layout,
                  {.title = estornoReport(Kind::OwnConsumption, Detail::Synthetic).title,
                   .titleSize = 14,
                   .captionSize = 8,
                   .codeSize = 10,
                   .image = "ppImage1",
                   .empresa = "ppLbEmpresa",
                   .ano = "ppLbl_AnoCalendario",
                   .mes = "ppLbl_Mes",
                   .usuario = "ppLbl_NomeUsuario"},
                  4.498);
        // The two heading groups after the list refer to columns by position: 2 to 3 are
        // CONSUMO_PROPRIO and FATURAMENTO, 4 to 6 are ESCRITURADO, DEVOLUCAO and CREDITO. A column
        // inserted before them shifts these numbers. The closing 0 leaves out the extra "Crédito"
        // caption.
        sinteticoColumns(layout,
                         {{.heading = QStringLiteral("Mês"), .field = "MES_EXTENSO"},
                          {.heading = QStringLiteral("Consumo Próprio"),
                           .field = "CONSUMO_PROPRIO",
                           .format = kValor,
                           .sum = true},
                          {.heading = QStringLiteral("Total Faturamento"),
                           .field = "FATURAMENTO",
                           .format = kValor,
                           .sum = true},
                          {.heading = QStringLiteral("Escriturado"),
                           .field = "ESCRITURADO",
                           .format = kValor,
                           .sum = true},
                          {.heading = QStringLiteral("Devolução"), .field = "DEVOLUCAO", .format = kValor, .sum = true},
                          {.heading = QStringLiteral("Crédito"), .field = "CREDITO", .format = kValor, .sum = true},
                          {.heading = QStringLiteral("Fator"), .field = "FATOR", .format = kFator3},
                          {.heading = QStringLiteral("ICMS a Estornar"),
                           .field = "ICMS_ESTORNAR",
                           .format = kValor,
                           .sum = true}},
                         22.0, {{QStringLiteral("Faturamento"), 2, 3}, {QStringLiteral("ICMS - INSUMOS"), 4, 6}}, 0);
        layout.beforePrint = [this] { RB_RelatorioSinteticoBeforePrint(); };
    }

    // One row per company and month, credit proportional to benefited outputs.
    {
        Report& layout = RB_RelatorioSinteticoEstornoCredito;
        layout.page.paper = QPageSize::A4;
        layout.page.orientation = QPageLayout::Landscape;
        layout.page.bottomMargin = 12.192;
        pageFrame(layout,
                  {.title = estornoReport(Kind::BenefitedOutputs, Detail::Synthetic).title,
                   .titleSize = 14,
                   .captionSize = 8,
                   .codeSize = 10,
                   .image = "ppImg_SinteticoEstornoEmpresa",
                   .empresa = "ppLbl_SinteticoEstornoEmpresa",
                   .ano = "ppLbl_SinteticoEstornoAnoCalendario",
                   .mes = "ppLbl_SinteticoEstornoMes",
                   .usuario = "ppLbl_SinteticoEstornoNomeUsuario"},
                  4.498);
        // Eleven columns, so each of the ten after the month gets a tenth of the remaining width.
        // Groups cover 2 to 5 and 6 to 8, columns 9 and 10 stand without one, and the final 11
        // puts "Crédito" above "Apropriado" in the last column.
        sinteticoColumns(layout,
                         {{.heading = QStringLiteral("Mês"), .field = "MES_EXTENSO"},
                          {.heading = QStringLiteral("Saídas Beneficiadas"),
                           .field = "SAIDA_BENEFICIADAS",
                           .format = kValor,
                           .sum = true},
                          {.heading = QStringLiteral("Média"), .field = "MEDIA_SAIDAS", .format = kValor, .sum = true},
                          {.heading = QStringLiteral("Saídas sem Retorno"),
                           .field = "SAIDA_SEM_RETORNO",
                           .format = kValor,
                           .sum = true},
                          {.heading = QStringLiteral("Média"),
                           .field = "MEDIA_SEM_RETORNO",
                           .format = kValor,
                           .sum = true},
                          {.heading = QStringLiteral("Escriturado"),
                           .field = "ESCRITURADO",
                           .format = kValor,
                           .sum = true},
                          {.heading = QStringLiteral("Devolução"), .field = "DEVOLUCAO", .format = kValor, .sum = true},
                          {.heading = QStringLiteral("Crédito"), .field = "CREDITO", .format = kValor, .sum = true},
                          {.heading = QStringLiteral("Fator"), .field = "FATOR", .format = kFator2},
                          {.heading = QStringLiteral("Estorno"), .field = "ESTORNO", .format = kValor, .sum = true},
                          {.heading = QStringLiteral("Apropriado"),
                           .field = "CREDITO_APROPRIADO",
                           .format = kValor,
                           .sum = true}},
                         22.0, {{QStringLiteral("FATURAMENTO"), 2, 5}, {QStringLiteral("ICMS - INSUMOS"), 6, 8}}, 11);
        layout.beforePrint = [this] { RB_RelatorioSinteticoEstornoCreditoBeforePrint(); };
    }

    // One row per document item, own consumption.
    {
        Report& layout = RB_RelatorioAnaliticos;
        letterLandscape(layout);
        pageFrame(layout,
                  {.title = estornoReport(Kind::OwnConsumption, Detail::Analytic).title,
                   .titleSize = 14,
                   .captionSize = 8,
                   .codeSize = 10,
                   .image = "ppImg_Empresa",
                   .empresa = "ppLbl_SinteticoEmpresa",
                   .ano = "ppLbl_SinteticoAnoCalendario",
                   .mes = "ppLbl_SinteticoMes",
                   .usuario = "ppLbl_SinteticoNomeUsuario"},
                  5.027);
        // The fourteen widths add up to 246.5 mm. The five document columns at the left are
        // suppressed within an invoice, so an invoice with several items shows them once, on its
        // first line. The nullptr at the end means no column depends on the type.
        analiticoLayout(
            layout, "ppGroup_MesExtenso", "ppGroupTipo", "ppGroupID_NOTA_FISCAL",
            {{.heading = QStringLiteral("Documento"), .field = "DOCUMENTO", .suppressed = true, .width = 17},
             {.heading = QStringLiteral("Espécie"),
              .field = "ESPECIE",
              .headingAlignment = L,
              .valueAlignment = L,
              .suppressed = true,
              .width = 12},
             {.heading = QStringLiteral("Série"), .field = "SERIE", .suppressed = true, .width = 8},
             {.heading = QStringLiteral("Emissão"), .field = "DATA_EMISSAO", .suppressed = true, .width = 15},
             {.heading = QStringLiteral("Categoria"), .field = "CATEGORIA", .suppressed = true, .width = 15},
             {.heading = QStringLiteral("Produto"), .field = "CODIGO_PRODUTO", .width = 12},
             {.heading = QStringLiteral("Descrição"),
              .field = "DESCRICAO_PRODUTO",
              .headingAlignment = L,
              .valueAlignment = L,
              .width = 65},
             {.heading = QStringLiteral("Valor Contábil"),
              .field = "VALOR_CONTABIL",
              .format = kValor,
              .sum = true,
              .width = 20.5},
             {.heading = QStringLiteral("CST"), .field = "CST_ICMS", .headingAlignment = L, .width = 7},
             {.heading = QStringLiteral("CFOP"), .field = "CFOP", .headingAlignment = L, .width = 9.5},
             {.heading = QStringLiteral("Base ICMS"),
              .field = "BASE_CALCULO_ICMS",
              .format = kValor,
              .sum = true,
              .width = 18.5},
             {.heading = QStringLiteral("Alíq ICMS"), .field = "ALIQUOTA_ICMS", .format = kFator2, .width = 15},
             {.heading = QStringLiteral("Redução"), .field = "ALIQUOTA_REDUCAO_ICMS", .format = kFator3, .width = 13.5},
             {.heading = QStringLiteral("Valor ICMS"),
              .field = "VALOR_ICMS",
              .format = kValor,
              .sum = true,
              .width = 18.5}},
            {.month = 9,
             .monthValues = 8,
             .heading = 9,
             .detail = 8,
             .sums = 9,
             .typeFooterHeight = 6.085,
             .monthFator = kFator3},
            nullptr);
        layout.beforePrint = [this] { RB_RelatorioAnaliticosBeforePrint(); };
    }

    // One row per document item or document, credit proportional to benefited outputs.
    {
        Report& layout = RB_RelatorioAnaliticosEstornoCredito;
        letterLandscape(layout);
        pageFrame(layout,
                  {.title = estornoReport(Kind::BenefitedOutputs, Detail::Analytic).title,
                   .titleSize = 13,
                   .captionSize = 7,
                   .codeSize = 9,
                   .image = "ppImg_AnaliticoEstornoEmpresa",
                   .empresa = "ppLbl_AnaliticoEstornoEmpresa",
                   .ano = "ppLbl_AnaliticoEstornoAnoCalendario",
                   .mes = "ppLbl_AnaliticoEstornoMes",
                   .usuario = "ppLbl_AnaliticoEstornoNomeUsuario"},
                  5.027);
        // The fifteen widths add up to 242 mm. Eight columns are marked porTipo and three of them
        // are summed, so colunasPorTipo_ receives 8 x 2 + 3 = 19 items. Hidden columns keep their
        // place, because positions are fixed here: for types without them the remaining values
        // stay where they were.
        analiticoLayout(layout, "ppGroup1", "ppGroup2", "ppGroup3",
                        {{.heading = QStringLiteral("Documento"),
                          .field = "DOCUMENTO",
                          .suppressed = true,
                          .width = 15},
                         {.heading = QStringLiteral("Espécie"),
                          .field = "ESPECIE",
                          .headingAlignment = L,
                          .valueAlignment = L,
                          .suppressed = true,
                          .width = 10.5},
                         {.heading = QStringLiteral("Série"), .field = "SERIE", .suppressed = true, .width = 7},
                         {.heading = QStringLiteral("Emissão"),
                          .field = "DATA_EMISSAO",
                          .suppressed = true,
                          .width = 13.5},
                         {.heading = QStringLiteral("Categoria"),
                          .field = "CATEGORIA",
                          .suppressed = true,
                          .width = 13.5},
                         {.heading = QStringLiteral("Produto"),
                          .field = "CODIGO_PRODUTO",
                          .porTipo = true,
                          .width = 11},
                         {.heading = QStringLiteral("Descrição"),
                          .field = "DESCRICAO_PRODUTO",
                          .headingAlignment = L,
                          .valueAlignment = L,
                          .porTipo = true,
                          .width = 57.5},
                         {.heading = QStringLiteral("Valor Contábil"),
                          .field = "VALOR_CONTABIL",
                          .format = kValor,
                          .sum = true,
                          .width = 18.5},
                         {.heading = QStringLiteral("CST"),
                          .field = "CST_ICMS",
                          .headingAlignment = L,
                          .porTipo = true,
                          .width = 6},
                         {.heading = QStringLiteral("CFOP"), .field = "CFOP", .headingAlignment = L, .width = 8.5},
                         {.heading = QStringLiteral("Base ICMS"),
                          .field = "BASE_CALCULO_ICMS",
                          .format = kValor,
                          .sum = true,
                          .porTipo = true,
                          .width = 17},
                         {.heading = QStringLiteral("Alíq ICMS"),
                          .field = "ALIQUOTA_ICMS",
                          .format = kFator2,
                          .porTipo = true,
                          .width = 13.5},
                         {.heading = QStringLiteral("Redução"),
                          .field = "ALIQUOTA_REDUCAO_ICMS",
                          .format = kFator3,
                          .porTipo = true,
                          .width = 12},
                         {.heading = QStringLiteral("Valor ICMS"),
                          .field = "VALOR_ICMS",
                          .format = kValor,
                          .sum = true,
                          .porTipo = true,
                          .width = 17},
                         {.heading = QStringLiteral("ICMS a Estornar"),
                          .field = "VALOR_ICMS_ESTORNAR",
                          .format = kValor,
                          .sum = true,
                          .porTipo = true,
                          .width = 21.5}},
                        {.month = 8,
                         .monthValues = 8,
                         .heading = 8,
                         .detail = 7,
                         .sums = 8,
                         .typeFooterHeight = 5.027,
                         .monthFator = kFator2},
                        &colunasPorTipo_);
        // "ppGroup2" is the name given to the type group in the call above. The hook sits on the
        // type header because the visibility has to be settled before the headings print, and it
        // then holds for the type's detail lines and its footer.
        Band& typeHeader = layout.group(QStringLiteral("ppGroup2"))->header;
        typeHeader.name = QStringLiteral("ppGroupHeaderBand5");
        typeHeader.beforePrint = [this] { ppGroupHeaderBand5BeforePrint(); };
        layout.beforePrint = [this] { RB_RelatorioAnaliticosEstornoCreditoBeforePrint(); };
    }

    // The layouts start without rows, but already with the analytic setting that bind will pass
    // again for the same report, so both calls must take it from the same table.
    for (const EstornoReport& report : estornoReports()) (this->*report.layout).setDataSource(nullptr, report.analytic);
}

// Finds the report by comparing addresses, so it has to be given one of this object's own layouts
// to pick up the analytic setting; a layout the table doesn't know is bound with false. The source
// is passed by address and must live as long as the layout reads from it.
void EstornoLayouts::bind(report::Report& layout, report::DataSource& source) {
    for (const EstornoReport& report : estornoReports()) {
        if (&(this->*report.layout) == &layout) {
            layout.setDataSource(&source, report.analytic);
            return;
        }
    }
    layout.setDataSource(&source, false);
}

// Runs from the layouts' beforePrint hooks. The texts and the user's name are fetched at each
// call, so a second print shows current values, while the logo is kept in the image item. An item
// name not in the layout breaks the lookup, hence the match with the constructor's names.
void EstornoLayouts::fillHeader(report::Report& layout, const HeaderItems& names) {
    // The logo is asked for once in the layout's life; the marker goes up before the attempt so a
    // failing logo is not tried again.
    report::Item& image = layout.item(QString::fromLatin1(names.image));
    // The test must come before the tag is set, as it is the tag that it looks at. A hidden image
    // is not marked, so its logo is still fetched if the item is made visible for a later print.
    if (needsLogo(layout)) {
        image.tag = 1;
        // A logo that can't be had must not stop the report: whatever the source throws ends here
        // and the image is left empty. A source that returns null raises nothing and leaves the
        // item's image as it was.
        try {
            if (logotipo) {
                if (std::unique_ptr<QImage> logo = logotipo()) image.image = *logo;
            }
        } catch (...) {
            image.image = QImage();
        }
    }
    // Without a headerTexts function the three captions become blank, which also keeps the
    // placeholder texts set in pageFrame off the page.
    const EstornoHeaderTexts texts = headerTexts ? headerTexts() : EstornoHeaderTexts{};
    layout.item(QString::fromLatin1(names.empresa)).caption = texts.empresa;
    layout.item(QString::fromLatin1(names.ano)).caption = texts.ano;
    layout.item(QString::fromLatin1(names.mes)).caption = texts.mes;
    layout.item(QString::fromLatin1(names.usuario)).caption = usuario ? usuario() : QString();
}

// Tells the layouts apart by address, not by content. The last return is the answer for anything
// that isn't one of the first three, so a fifth layout would silently get the names of the
// benefited-outputs analytic one until a case is added for it.
const EstornoLayouts::HeaderItems& EstornoLayouts::headerItemsOf(const report::Report& layout) const {
    static const HeaderItems sintetico{"ppImage1", "ppLbEmpresa", "ppLbl_AnoCalendario", "ppLbl_Mes",
                                       "ppLbl_NomeUsuario"};
    static const HeaderItems analiticos{"ppImg_Empresa", "ppLbl_SinteticoEmpresa", "ppLbl_SinteticoAnoCalendario",
                                        "ppLbl_SinteticoMes", "ppLbl_SinteticoNomeUsuario"};
    static const HeaderItems sinteticoEstorno{"ppImg_SinteticoEstornoEmpresa", "ppLbl_SinteticoEstornoEmpresa",
                                              "ppLbl_SinteticoEstornoAnoCalendario", "ppLbl_SinteticoEstornoMes",
                                              "ppLbl_SinteticoEstornoNomeUsuario"};
    static const HeaderItems analiticosEstorno{"ppImg_AnaliticoEstornoEmpresa", "ppLbl_AnaliticoEstornoEmpresa",
                                               "ppLbl_AnaliticoEstornoAnoCalendario", "ppLbl_AnaliticoEstornoMes",
                                               "ppLbl_AnaliticoEstornoNomeUsuario"};
    if (&layout == &RB_RelatorioSintetico) return sintetico;
    if (&layout == &RB_RelatorioAnaliticos) return analiticos;
    if (&layout == &RB_RelatorioSinteticoEstornoCredito) return sinteticoEstorno;
    return analiticosEstorno;
}

// True as long as the image is visible and no attempt has been made, whether or not an attempt
// brought a logo. It changes nothing, so a caller may ask before printing without using up the
// single attempt.
bool EstornoLayouts::needsLogo(report::Report& layout) const {
    const report::Item& image = layout.item(QString::fromLatin1(headerItemsOf(layout).image));
    return image.visible && image.tag == 0;
}

void EstornoLayouts::RB_RelatorioSinteticoBeforePrint() {
    fillHeader(RB_RelatorioSintetico, headerItemsOf(RB_RelatorioSintetico));
}

void EstornoLayouts::RB_RelatorioAnaliticosBeforePrint() {
    fillHeader(RB_RelatorioAnaliticos, headerItemsOf(RB_RelatorioAnaliticos));
}

void EstornoLayouts::RB_RelatorioSinteticoEstornoCreditoBeforePrint() {
    fillHeader(RB_RelatorioSinteticoEstornoCredito, headerItemsOf(RB_RelatorioSinteticoEstornoCredito));
}

void EstornoLayouts::RB_RelatorioAnaliticosEstornoCreditoBeforePrint() {
    fillHeader(RB_RelatorioAnaliticosEstornoCredito, headerItemsOf(RB_RelatorioAnaliticosEstornoCredito));
}

// Reads ORDER_TIPO through the layout, from the row that is current as the type header is about to
// print, which is the first row of that type.
void EstornoLayouts::ppGroupHeaderBand5BeforePrint() {
    showColumnsOfType(RB_RelatorioAnaliticosEstornoCredito.fieldValue(QStringLiteral("ORDER_TIPO")));
}

// Types with ORDER_TIPO up to 1 show the item columns, and higher ones hide them: 1 shows, 2
// hides. The setting stays on the items until the next call, so it must be made for each type,
// also to bring the columns back, and only after the previous type's footer has been written,
// since that footer's sums are switched too.
void EstornoLayouts::showColumnsOfType(const report::Value& orderTipo) {
    const bool visible = orderTipo.toDouble() <= 1;
    for (report::Item* item : colunasPorTipo_) item->visible = visible;
}

// Does for a caller that walks the rows itself what the type header's hook does in print. It takes
// the arguments of LayoutWorkbook::groupStarts plus the layout, and must be called before the
// group's header is written.
void EstornoLayouts::groupStarts(const report::Report& layout, const report::Group& group,
                                 const report::DataSource& rows) {
    // The layout is tested first because the others have no group called "ppGroup2", and the
    // lookup's result is dereferenced. Month and invoice groups of the right layout are turned
    // away by the second test, as they don't decide which columns show.
    if (&layout != &RB_RelatorioAnaliticosEstornoCredito ||
        &group.header != &layout.group(QStringLiteral("ppGroup2"))->header) {
        return;
    }
    // Taken from the rows handed in and not from the layout, so it follows the caller's current
    // row. When the source has no such column, an empty value is passed on instead of reading with
    // a negative index.
    const int orderTipo = rows.fieldIndex(QStringLiteral("ORDER_TIPO"));
    showColumnsOfType(orderTipo >= 0 ? rows.value(orderTipo) : report::Value());
}

}  // namespace vorka::reports::estorno
