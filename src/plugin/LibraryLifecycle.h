#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace vorka {
class TDataModule_Library;
}

namespace vorka::plugin {

// The library's application object: owner of every window and of the data module the library
// creates, so that whatever is still alive when the library unloads goes with it.
QObject* application();

// The hidden owner window of the library's top-level windows; made on first use.
QWidget* ensureOwnerWindow();

// What went wrong while the library loaded; empty when it loaded properly.
const QString& loadError();

// The data module, or an error when the library did not load properly or LibExit ran.
TDataModule_Library& dataModule();

// DBSync: the error dialog's Translate becomes the application-wide handler of errors.
void installErrorHandler();

// Qt's own texts (platform dialogs, buttons) in the active language, unless the host translates.
void useLanguage(int language);

void releaseLibraryObjects();  // LibExit

}  // namespace vorka::plugin
