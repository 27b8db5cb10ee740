#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace vorka::forms {

// A progress box for long work done on the GUI thread (printing the pages, writing a workbook):
// it shows over the window once the work has run for showAfterMs, modal to that window, with a
// "Cancelar" button, and from then on lets the events in every few milliseconds at step(). Work
// that ends sooner never shows it. Until it shows no event is handled, so nothing else can start
// in the window meanwhile.
class WorkProgress {
public:
    // total: the steps there are (0: not known, the bar then only shows that work goes on).
    // label: the box's text for the steps done so far.
    WorkProgress(QWidget* window, const QString& objectName, const QString& title, int total,
                 std::function<QString(int done)> label);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // done steps finished; false once the user has cancelled.
    bool step(int done);
    bool cancelled() const;

    // How long work runs before the box shows; tests set 0 so that it shows at the first step
    // whatever the machine's speed.
    static inline int showAfterMs = 500;

private:
    QWidget* window_;
    QString objectName_;
    QString title_;
    std::unique_ptr<QProgressDialog> dialog_;
    std::function<QString(int)> label_;
    int total_;
    QElapsedTimer running_;
    QElapsedTimer sinceEvents_;
};

}  // namespace vorka::forms
