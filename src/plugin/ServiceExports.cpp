// The registered service contracts described as WSDL documents, for hosts and partners'
// developers: what the library registers, not a second copy of the contracts.
#include "vorka_estornos.h"

#include "platform/files/OutputFile.h"
#include "platform/soap/Registry.h"
#include "platform/soap/Wsdl.h"
#include "plugin/ExportGuard.h"

#include <QDir>
#include <memory>
#include <stdexcept>
#include <vector>

// Every document is checked and written beside its name before any is put in place: a refused
// entry (a link, a device, a FIFO, a folder) or a failed write leaves the folder as it was.
VORKA_EXPORT int vorka_write_wsdl(const char* directory) {
    int written = -1;
    const bool ok = vorka::plugin::guarded([&] {
        if (!directory || !*directory) throw std::invalid_argument("Informe a pasta dos documentos WSDL.");
        QString pathError;
        const QString path = vorka::files::faithfulPath(QByteArray(directory), &pathError);
        if (path.isEmpty()) throw std::invalid_argument(pathError.toStdString());
        const QDir dir(path);
        if (!dir.exists()) {
            throw std::invalid_argument(QStringLiteral("A pasta %1 não existe.").arg(dir.path()).toStdString());
        }
        using vorka::files::OutputFile;
        std::vector<std::unique_ptr<OutputFile>> files;
        std::vector<QByteArray> documents;
        for (const vorka::soap::InterfaceRegistration& entry : vorka::soap::registries().interfaces.interfaces()) {
            const QString name = QString::fromUtf8(entry.type->name().data(), qsizetype(entry.type->name().size()));
            documents.push_back(vorka::soap::wsdlDocument(entry, QStringLiteral("http://localhost/") + name).toUtf8());
            files.push_back(std::make_unique<OutputFile>(dir.filePath(name + QStringLiteral(".wsdl")),
                                                         OutputFile::Accepts::RegularFile));
        }
        for (const auto& file : files) {
            if (!file->open()) throw std::runtime_error(file->errorString().toStdString());
        }
        std::vector<OutputFile*> all;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!files[i]->write(documents[i].constData(), documents[i].size())) {
                throw std::runtime_error(files[i]->errorString().toStdString());
            }
            all.push_back(files[i].get());
        }
        QString error;
        if (!OutputFile::commitAll(all, &error)) throw std::runtime_error(error.toStdString());
        written = int(files.size());
    });
    return ok ? written : -1;
}
