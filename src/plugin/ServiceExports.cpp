// The registered service contracts described as WSDL documents, for hosts and partners'
// developers: what the library registers, not a second copy of the contracts.
#include "vorka_estornos.h"

#include "platform/soap/Registry.h"
#include "platform/soap/Wsdl.h"
#include "plugin/ExportGuard.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

// Returns the number of documents written, or -1. The count is handed over only after the whole
// loop: if the third document fails, the result is -1 although the first two files are already in
// the folder.
VORKA_EXPORT int vorka_write_wsdl(const char* directory) {
    int written = -1;
    const bool ok = vorka::plugin::guarded([&] {
        if (!directory || !*directory) throw std::invalid_argument("Informe a pasta dos documentos WSDL.");
        // The path is read in the system's local encoding, not as UTF-8.
        const QDir dir(QString::fromLocal8Bit(directory));
        if (!dir.exists()) {
            throw std::invalid_argument(QStringLiteral("A pasta %1 não existe.").arg(dir.path()).toStdString());
        }
        int count = 0;
        for (const vorka::soap::InterfaceRegistration& entry : vorka::soap::registries().interfaces.interfaces()) {
            const QString name = QString::fromUtf8(entry.type->name().data(), qsizetype(entry.type->name().size()));
            const QString document = vorka::soap::wsdlDocument(entry, QStringLiteral("http://localhost/") + name);
            // QSaveFile writes to a temporary file and replaces the target at commit(), so a
            // failed write leaves an earlier document of that name intact.
            QSaveFile file(dir.filePath(name + QStringLiteral(".wsdl")));
            if (!file.open(QIODevice::WriteOnly) || file.write(document.toUtf8()) < 0 || !file.commit()) {
                throw std::runtime_error(
                    QStringLiteral("Não foi possível gravar %1: %2").arg(file.fileName(), file.errorString()).toStdString());
            }
            ++count;
        }
        written = count;
    });
    return ok ? written : -1;
}
