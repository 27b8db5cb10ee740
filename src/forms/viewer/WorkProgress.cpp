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
    : dialog_(std::make_unique<QProgressDialog>(window)), label_(std::move(label)), total_(total) {
    dialog_->setObjectName(objectName);
    dialog_->setWindowTitle(title);
    dialog_->setCancelButtonText(QStringLiteral("Cancelar"));
    dialog_->setWindowModality(Qt::WindowModal);
    // The box is shown here, not by its own clock.
    dialog_->setMinimumDuration(INT_MAX);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setRange(0, total_);
    dialog_->setLabelText(label_(0));
    dialog_->hide();
    running_.start();
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::cancelled() const { return dialog_->wasCanceled(); }

bool WorkProgress::step(int done) {
    if (dialog_->wasCanceled()) return false;
    const bool shown = dialog_->isVisible();
    if (!shown && running_.elapsed() < showAfterMs) return true;
    if (shown && sinceEvents_.isValid() && sinceEvents_.elapsed() < eventsEveryMs) return true;
    dialog_->setLabelText(label_(done));
    if (total_ > 0) dialog_->setValue(done);
    if (!shown) {
        dialog_->show();
        dialog_->raise();
    }
    QApplication::processEvents();
    sinceEvents_.restart();
    return !dialog_->wasCanceled();
}

}  // namespace vorka::forms
