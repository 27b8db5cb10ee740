#pragma once

#include <QByteArray>
#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QFont;
class QPainter;

namespace vorka::report {

// One line of text shaped as drawText would draw it: its glyph runs with the baseline at 0 and its
// advance. False (nothing shaped) for a text drawText prints otherwise: a line break or a tab, an
// underlined, struck or overlined font.
bool shapeLine(const QString& text, const QFont& font, QPaintDevice* device, QList<QGlyphRun>* runs, double* advance);

// The fonts pages are played in, each resolved once for all the pages that share them (a screen's
// pages). Fonts belong to the thread that made them: one thread's pages share them.
class PageFonts {
public:
    PageFonts();
    ~PageFonts();
    PageFonts(const PageFonts&) = delete;
    PageFonts& operator=(const PageFonts&) = delete;
    struct Resolved;
    std::unique_ptr<Resolved> resolved;
};

// A page as the screen keeps it, to be played again on a screen, a printer or a PDF. Its texts are
// kept with their glyphs as they were shaped when the page was laid out, so playing a page shapes
// nothing, and with their characters, for finding them and for a PDF's text. A recording of Qt's
// own picture format (the pages of archives written before) is played by Qt's picture player.
class RecordedPage {
public:
    struct Text {
        QString text;
        QRectF box;  // in the page's units
    };

    RecordedPage() = default;
    // A recording as recorded() gives it, or a picture's; checked by checkPageRecording when it
    // comes from outside. Its fonts are resolved in `fonts` when given, else each time it plays.
    explicit RecordedPage(QByteArray recording, std::shared_ptr<PageFonts> fonts = {});

    bool isNull() const { return recording_.isEmpty(); }
    const QByteArray& recording() const { return recording_; }
    // Dots per inch of the page's units.
    int resolution() const;
    // Plays the page on a painter, scaled from the page's resolution to the painter's device's.
    void play(QPainter& painter) const;
    // Every text the page prints, in the order drawn.
    std::vector<Text> texts() const;

private:
    QByteArray recording_;
    std::shared_ptr<PageFonts> fonts_;
    std::shared_ptr<const class QPicture> picture_;  // a picture's recording
};

// Our recording (not a picture's) and one its player accepts whole; false with *why (Portuguese).
bool checkRecordedPage(const QByteArray& recording, QString* why);

// Records what a painter draws on it as a RecordedPage. The report hands over its texts already
// shaped through drawText(); a text drawn with the painter's own drawText is kept with its
// characters and shaped when it is played.
class PageRecorder : public QPaintDevice {
public:
    // Units of `dotsPerInch`; the device's size is the paper's (`size` in its units).
    PageRecorder(int dotsPerInch, QSize size);
    ~PageRecorder() override;

    QPaintEngine* paintEngine() const override;
    // Starts a new page (the painter not yet begun on it).
    void clear();
    // The page recorded so far; the painter ended on it.
    QByteArray recorded() const;

    // A text shaped by shapeLine drawn at `baseline` with the painter's font and pen.
    void drawText(const QPainter& painter, QPointF baseline, const QString& text, const QList<QGlyphRun>& runs,
                  double advance);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
    int dpi_;
    QSize size_;
};

}  // namespace vorka::report
