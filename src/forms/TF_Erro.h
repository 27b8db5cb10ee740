#pragma once

#include <QDialog>
#include <QString>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace vorka::forms {

// The error dialog: one for the library's life. Translate, the application-wide handler, asks the
// database for the sentence to show for an error's message and keeps the raw text, which the popup
// menu copies; an error of the database's online accounting ("CTB_ONLINE") lists its
// inconsistencies instead, or shows its message when none was recorded.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    // The raw message of the last error shown (any password masked); empty until the first one.
    QString sMensagemTecnica;

    // Shows the accounting inconsistency window when it has rows, and releases it. It lives with the
    // accounting reports, so the library hands it over when it creates the dialog.
    std::function<void()> MostraInconsistencias;

    // The application-wide handler. Returns when the user has closed the dialog or the
    // inconsistencies have been handled; nothing it meets escapes it.
    void Translate(QObject* sender, const std::exception& error) noexcept;

    void SpeedButton1Click(QObject* sender);
    void Copiarinformaestcnicas1Click(QObject* sender);

    // What "Copiar informações técnicas" puts on the clipboard.
    QString informacoesTecnicas() const;

    // The online accounting's error as the database raises it: SQLSTATE P0001 (raise_exception)
    // with a primary message that begins "CTB_ONLINE:".
    static inline const QString kMarcaContabilizacao = QStringLiteral("CTB_ONLINE");
    static inline const QString kEstadoContabilizacao = QStringLiteral("P0001");
    static bool isAccountingError(const std::exception& error);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mensagemComum(const QString& mensagem);
    void inconsistencias(const QString& mensagem);
    void exibe(const QString& texto);
};

// The background picture (479 x 209) and the exclamation icon (48 x 49), drawn by the library.
QPixmap fundoErro();
QPixmap iconeExclamacao();

}  // namespace vorka::forms

namespace vorka {
// Created when the library loads, released by LibExit.
extern forms::TF_Erro* F_Erro;
}  // namespace vorka
