#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace vorka::ui {
namespace {

QTranslator* gTranslator = nullptr;  // the library's, while installed

// A host that translates has either given its application a translator to own, or already has
// Qt's texts translated. (Qt lists no installed translators, so these are what can be seen.)
bool hostTranslates() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app->findChildren<QTranslator*>().isEmpty()) return true;
    const char* const probes[][2] = {{"QPlatformTheme", "Cancel"},
                                     {"QPlatformTheme", "&Yes"},
                                     {"QFileDialog", "&Open"}};
    for (const auto& probe : probes) {
        if (QCoreApplication::translate(probe[0], probe[1]) != QString::fromLatin1(probe[1])) return true;
    }
    return false;
}

}  // namespace

void useQtTranslations(const QString& locale) {
    releaseQtTranslations();
    if (!QCoreApplication::instance() || locale.isEmpty() || hostTranslates()) return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return;  // not installed: Qt's texts stay as written
    }
    QCoreApplication::installTranslator(translator.get());
    gTranslator = translator.release();
}

void releaseQtTranslations() {
    if (!gTranslator) return;
    if (QCoreApplication::instance()) QCoreApplication::removeTranslator(gTranslator);
    delete gTranslator;
    gTranslator = nullptr;
}

bool qtTranslationsInstalled() { return gTranslator != nullptr; }

}  // namespace vorka::ui
