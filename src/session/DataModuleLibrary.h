#pragma once

#include "platform/db/Database.h"
#include "session/LanguageDispatcher.h"
#include "session/Localizer.h"
#include "session/PictureList.h"
#include "session/StyleRepository.h"

#include <QObject>
#include <QString>

namespace vorka {

// The one non-visual container every database access of the library goes through. It owns the
// connection "Data_Base", the language dispatcher, the grid localizer and the shared grid looks.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    static inline const QString& kDatabaseName = db::kDataBase;
    static inline const QString kLocalizationFile = QStringLiteral("traducaodevexpress.ini");
    static inline const QString kHandOverPrefix = QStringLiteral("*BDE*");

    // Creating the module runs DataModuleCreate; an unreadable localization file raises here.
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    LanguageDispatcher siLangDispatcher_Main;
    db::Database Database1{kDatabaseName};
    PictureList imageListVeiculos{30, QSize(256, 150)};
    PictureList ImageListCheckListVeiculos{30, QSize(256, 150)};
    PictureList ImageListPneus{2, QSize(48, 70)};
    Localizer cxLocalizer;
    StyleRepository Main_StyleRepository;

    void DataModuleCreate(QObject* sender);
    // The session bootstrap; runs right after Database1 connects by itself.
    void Database1AfterConnect(QObject* sender);
    void SetEmpresa(double codigo_empresa);

    // Reads the "*BDE*" rows the host left in the session table, in n_value order, one key=value
    // line per row, and deletes those rows. The lines are never joined into one text: a value
    // holding a line break stays one parameter. Refused (UsageError, nothing read or deleted) on a
    // connection inside a transaction: the host's rollback would bring the rows back.
    QStringList LerParametrosSessao();
    // One hand-over row as its parameter line: the name without every "*BDE*" (exact case), "=",
    // the value as it is.
    static QString handOverLine(QString name, const QString& value);

    // The configured parameter list, used when Database1 connects by itself.
    static QStringList configuredParameters();

    // Where the localization file is looked for: the host executable's folder.
    static QString localizationFilePath();
};

// Created when the library loads, released by LibExit.
extern TDataModule_Library* DataModule_Library;

}  // namespace vorka
