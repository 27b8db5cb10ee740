/*
 * Builds a fixed table of grid looks in memory and answers lookups by name. The constructor first
 * fills the list of styles from a few fonts and colours, then two sheets that map a grid element
 * to the name of a style. A caller gets from element to look in two steps: styleSheet() finds the
 * sheet, whose styleOf gives a style name, and style() turns that name into colours and font.
 */
#include "session/StyleRepository.h"

#include <algorithm>

namespace vorka {
namespace {

const GridFont kVerdana8{QStringLiteral("Verdana"), 8, false};
const GridFont kTahoma10{QStringLiteral("Tahoma"), 10, false};
const GridFont kTahoma10Bold{QStringLiteral("Tahoma"), 10, true};

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kButtonFace(212, 208, 200);
const QColor kGrey(128, 128, 128);
const QColor kSteelBlue(58, 110, 165);
const QColor kNavy(10, 36, 106);

}  // namespace

StyleRepository::StyleRepository() {
    // Adds one entry per number, all with the same look: {4, 9} gives cxStyle4 and cxStyle9. The
    // calls below use each number from 1 to 23 once; with a repeated number, style() would reach
    // only one of the two entries.
    auto add = [this](std::initializer_list<int> numbers, QColor background, std::optional<QColor> text,
                      const std::optional<GridFont>& font) {
        for (int number : numbers) {
            styles_.push_back({QStringLiteral("cxStyle%1").arg(number), background, text, font});
        }
    };
    add({1, 3}, kWhite, kBlack, kVerdana8);
    add({2}, QColor(241, 240, 237), kBlack, kVerdana8);
    add({4, 9}, kButtonFace, kBlack, kVerdana8);
    add({5}, kGrey, kButtonFace, kVerdana8);
    add({6}, kSteelBlue, kWhite, kVerdana8);
    add({7}, QColor(222, 222, 188), std::nullopt, kVerdana8);
    add({8, 11}, kNavy, kWhite, kVerdana8);
    add({10}, kWhite, kNavy, kVerdana8);
    add({12, 16}, kButtonFace, kBlack, kTahoma10);
    add({13}, kWhite, kBlack, kTahoma10);
    add({14}, kButtonFace, kBlack, std::nullopt);
    add({15}, kWhite, kBlack, std::nullopt);
    add({17}, kGrey, kButtonFace, kTahoma10);
    add({18}, kSteelBlue, kWhite, kTahoma10Bold);
    add({19, 21}, kButtonFace, kBlack, kTahoma10Bold);
    add({20, 23}, kNavy, kWhite, kTahoma10);
    add({22}, kWhite, kNavy, kTahoma10);
    // The calls above are grouped by look, so the order is restored here. mid(7) drops "cxStyle"
    // and compares numbers: as text, cxStyle10 would come before cxStyle2.
    std::sort(styles_.begin(), styles_.end(),
              [](const GridStyle& a, const GridStyle& b) { return a.name.mid(7).toInt() < b.name.mid(7).toInt(); });

    // These names are not checked against styles_: a mistyped one shows up only later, as nullptr
    // from style().
    const QHash<QString, QString> gridElements{
        {QStringLiteral("Content"), QStringLiteral("cxStyle1")},
        {QStringLiteral("ContentEven"), QStringLiteral("cxStyle2")},
        {QStringLiteral("ContentOdd"), QStringLiteral("cxStyle3")},
        {QStringLiteral("Inactive"), QStringLiteral("cxStyle8")},
        {QStringLiteral("Selection"), QStringLiteral("cxStyle11")},
        {QStringLiteral("Footer"), QStringLiteral("cxStyle4")},
        {QStringLiteral("Group"), QStringLiteral("cxStyle5")},
        {QStringLiteral("GroupByBox"), QStringLiteral("cxStyle6")},
        {QStringLiteral("Header"), QStringLiteral("cxStyle7")},
        {QStringLiteral("Indicator"), QStringLiteral("cxStyle9")},
        {QStringLiteral("Preview"), QStringLiteral("cxStyle10")},
    };
    // A copy, so BandHeader is added to the second sheet only.
    QHash<QString, QString> bandedElements = gridElements;
    bandedElements.insert(QStringLiteral("BandHeader"), QStringLiteral("cxStyle12"));
    sheets_.push_back({QStringLiteral("Default"), QStringLiteral("Windows Standard"), gridElements});
    sheets_.push_back({QStringLiteral("Default2"), QStringLiteral("Windows Standard"), bandedElements});
}

// The match is exact and case-sensitive. The pointer leads into styles_, so it must not outlive
// the repository.
const GridStyle* StyleRepository::style(const QString& name) const {
    for (const GridStyle& candidate : styles_) {
        if (candidate.name == name) return &candidate;
    }
    return nullptr;
}

// Searches by name, not caption: both sheets carry the same caption.
const GridStyleSheet* StyleRepository::styleSheet(const QString& name) const {
    for (const GridStyleSheet& candidate : sheets_) {
        if (candidate.name == name) return &candidate;
    }
    return nullptr;
}

}  // namespace vorka
