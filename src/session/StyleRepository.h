#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace vorka {

// The shared look of data grids, as data. Fonts at 96 pixels per inch.
struct GridFont {
    QString family;
    int pointSize = 0;
    bool bold = false;
};

struct GridStyle {
    QString name;
    QColor background;
    std::optional<QColor> text;    // none: the grid's default text colour
    std::optional<GridFont> font;  // none: the grid's default font
};

struct GridStyleSheet {
    QString name;
    QString caption;
    QHash<QString, QString> styleOf;  // element ("Content", "Header", ...) -> style name
};

class StyleRepository {
public:
    StyleRepository();

    const std::vector<GridStyle>& styles() const { return styles_; }
    const std::vector<GridStyleSheet>& styleSheets() const { return sheets_; }
    const GridStyle* style(const QString& name) const;
    const GridStyleSheet* styleSheet(const QString& name) const;

private:
    std::vector<GridStyle> styles_;
    std::vector<GridStyleSheet> sheets_;
};

}  // namespace vorka
