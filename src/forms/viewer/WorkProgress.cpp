#include "forms/viewer/WorkProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <climits>

namespace vorka::forms {

namespace {
// Events between steps: often enough for the box to answer at once, seldom enough to cost little.
constexpr qint64 eventsEveryMs = 30;
}  // namespace

WorkProgress::WorkProgress(QWidget* window, const QString& objectName, const QString& title, int total,
                           std::function<QString(int)> label)
    : window_(window), objectName_(objectName), title_(title), label_(std::move(label)), total_(total) {
    running_.start();
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::cancelled() const { return dialog_ && dialog_->wasCanceled(); }

bool WorkProgress::step(int done) {
    if (cancelled()) return false;
    if (!dialog_) {
        if (running_.elapsed() < showAfterMs) return true;
        // Made only now: most work ends before it would show.
        dialog_ = std::make_unique<QProgressDialog>(window_);
        dialog_->setObjectName(objectName_);
        dialog_->setWindowTitle(title_);
        dialog_->setCancelButtonText(QStringLiteral("Cancelar"));
        dialog_->setWindowModality(Qt::WindowModal);
        // The box is shown here, not by its own clock.
        dialog_->setMinimumDuration(INT_MAX);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->setRange(0, total_);
    } else if (sinceEvents_.elapsed() < eventsEveryMs) {
        return true;
    }
    dialog_->setLabelText(label_(done));
    if (total_ > 0) dialog_->setValue(done);
    if (!dialog_->isVisible()) {
        dialog_->show();
        dialog_->raise();
    }
    QApplication::processEvents();
    sinceEvents_.restart();
    return !dialog_->wasCanceled();
}

}  // namespace vorka::forms
