// Opening the "Relatório de Estornos" window modally until it is shown and idle, against opening
// an empty print form the same way, in the same run on the demo database (the PG* variables name
// it; run under tools/with-database). The two alternate, and the median of each is kept. A ratio
// above the target is said on a line of its own, and the exit status is then 1.
//
//   tools/with-database env QT_QPA_PLATFORM=offscreen build/bench/report_window_bench [runs]   (default 30)
#include "forms/TF_Print_Form.h"
#include "reports/estorno/TF_REstornoConsumoProprio.h"
#include "session/DataModuleLibrary.h"

#include <libpq-fe.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Milliseconds from creating the window to the first moment its modal loop is idle.
template <typename Window>
double openUntilIdle() {
    QElapsedTimer clock;
    clock.start();
    Window window;
    // The print form grants its buttons under the report window's name, as the demo does.
    window.setObjectName(QStringLiteral("F_REstornoConsumoProprio"));
    double elapsed = 0;
    QTimer::singleShot(0, &window, [&] {
        elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        window.close();
    });
    window.exec();
    return elapsed;
}

// The offscreen platform says so each time a shown window's size limits change (every window
// opened here): nothing about the work measured.
QtMessageHandler gQtHandler = nullptr;
void withoutOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()") &&
        QGuiApplication::platformName() == QLatin1String("offscreen")) {
        return;
    }
    gQtHandler(type, context, message);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    gQtHandler = qInstallMessageHandler(withoutOffscreenNoise);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    PGconn* conn = PQconnectdb("");
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "no database: %s", PQerrorMessage(conn));
        return 1;
    }
    PQclear(PQexec(conn, "select pkg_vorka.set_empresa(1)"));
    bool missed = false;
    {
        vorka::TDataModule_Library module;
        module.Database1.adoptHandle(conn);
        openUntilIdle<vorka::forms::TF_Print_Form>();  // warm both once
        openUntilIdle<vorka::reports::estorno::TF_REstornoConsumoProprio>();
        std::vector<double> base;
        std::vector<double> window;
        for (int run = 0; run < runs; ++run) {
            base.push_back(openUntilIdle<vorka::forms::TF_Print_Form>());
            window.push_back(openUntilIdle<vorka::reports::estorno::TF_REstornoConsumoProprio>());
        }
        const double b = median(base);
        const double w = median(window);
        std::printf("%-40s %10s %10s %7s\n", "opening, modal, until idle (median)", "window", "print form", "ratio");
        constexpr double kTarget = 3;
        std::printf("%-40s %8.1fms %8.1fms %6.2fx  (target <= %.0fx)\n", "F_REstornoConsumoProprio", w, b, w / b,
                    kTarget);
        if (!(w / b <= kTarget)) {
            std::printf("MISSED TARGET: F_REstornoConsumoProprio opens in %.2fx the print form's time, target %.0fx\n",
                        w / b, kTarget);
            missed = true;
        }
    }
    PQfinish(conn);
    return missed ? 1 : 0;
}
