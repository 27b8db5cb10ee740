#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vorka::test {

// While it lives, watches for a modal window (polling, so it works inside any nested event loop)
// and calls the action once, with the first one for which ready() holds.
class ModalWatch {
public:
    ModalWatch(std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> action) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, ready, action] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !ready(modal)) return;
            timer_.stop();
            action(modal);
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

}  // namespace vorka::test
