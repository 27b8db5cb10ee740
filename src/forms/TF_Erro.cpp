#include "forms/TF_Erro.h"

#include "forms/FormParts.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/locale/DisplayLocale.h"
#include "platform/text/SafeText.h"
#include "platform/ui/Platform.h"
#include "session/DataModuleLibrary.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QShowEvent>
#include <QToolButton>

namespace vorka {
forms::TF_Erro* F_Erro = nullptr;
}

namespace vorka::forms {

using ui::named;

namespace {

constexpr int kWidth = 479;
constexpr int kHeight = 209;
constexpr int kBandWidth = 160;  // the blue band: the left third
const QColor kNavy(0, 0, 128);
const QColor kBandBlue(0, 102, 221);
const QColor kFrameBlue(0, 32, 96);

// The message area's lines as the memo holds them: each followed by CR LF, so a text that ends in
// a line break gives no empty last line.
QString memoLinesText(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    if (text.isEmpty()) return {};
    QStringList lines = text.split(breaks);
    if (lines.last().isEmpty()) lines.removeLast();
    QString joined;
    for (const QString& line : lines) joined += line + QStringLiteral("\r\n");
    return joined;
}

// The message as it may be shown, copied or sent to the server: no password that it might carry
// (a connection error, for example), whether written as "password=..." or by its value alone.
QString semSenhas(const QString& message) { return maskSecrets(message); }

void runBlock(const QString& statement) {
    const ui::HourglassCursor hourglass;
    db::Query query(TDataModule_Library::kDatabaseName);
    query.addSql(statement);
    query.execSql();
}

// How many inconsistencies the accounting recorded, all that its window lists.
int recordedInconsistencies() {
    const ui::HourglassCursor hourglass;
    db::Query query(TDataModule_Library::kDatabaseName);
    query.addSql(QStringLiteral("select count(*) quantos from vorka_fis.inconsistencia_contabilizacao"));
    query.open();
    return query.fieldByName(QStringLiteral("quantos")).asInteger();
}

}  // namespace

bool TF_Erro::isAccountingError(const std::exception& error) {
    // The server's own refusal as the accounting raises it; the marker inside any other message (a
    // value the user typed, repeated by the server) is no accounting error.
    const auto* refusal = dynamic_cast<const db::ServerError*>(&error);
    return refusal && refusal->sqlState() == kEstadoContabilizacao &&
           refusal->message().startsWith(kMarcaContabilizacao + u':');
}

QPixmap fundoErro() {
    QPixmap picture(kWidth, kHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRect(0, 0, kBandWidth, kHeight), kBandBlue);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(30);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 18, kBandWidth, 40), Qt::AlignCenter, QStringLiteral("VORKA"));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kFrameBlue, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(1, 1, kWidth - 2, kHeight - 2));
    return picture;
}

QPixmap iconeExclamacao() {
    QPixmap icon(48, 49);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNavy);
    painter.drawEllipse(QRectF(1, 1.5, 46, 46));
    painter.setBrush(Qt::white);
    QPainterPath bar;
    bar.moveTo(20.5, 9);
    bar.lineTo(27.5, 9);
    bar.lineTo(26, 32);
    bar.lineTo(22, 32);
    bar.closeSubpath();
    painter.drawPath(bar);
    painter.drawEllipse(QRectF(20.5, 35, 7, 7));
    return icon;
}

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent ? parent : ui::ownerWindow(), Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("F_Erro"));
    setLocale(locale::displayLocale());
    setWindowTitle(QStringLiteral("Mensagem"));
    setFont(msSansSerif8());
    fillWith(this, Qt::white);
    setFixedSize(kWidth, kHeight);

    Image1 = named(new QLabel(this), QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setPixmap(fundoErro());

    Image2 = named(new QLabel(this), QStringLiteral("Image2"));
    Image2->setGeometry(kBandWidth + 16, 12, 48, 49);
    Image2->setPixmap(iconeExclamacao());

    Memo1 = named(new QPlainTextEdit(this), QStringLiteral("Memo1"));
    Memo1->setGeometry(kBandWidth + 16, 68, kWidth - kBandWidth - 30, 100);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(msSansSerif8());
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Base, Qt::white);
    memoColours.setColor(QPalette::Text, kNavy);
    Memo1->setPalette(memoColours);
    // The first control in tab order: the message area holds the focus.
    Memo1->setFocusPolicy(Qt::StrongFocus);

    SpeedButton1 = named(new QToolButton(this), QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setGeometry(kWidth - 80, kHeight - 34, 65, 24);
    QFont bold = msSansSerif8();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette buttonColours = SpeedButton1->palette();
    buttonColours.setColor(QPalette::ButtonText, kNavy);
    SpeedButton1->setPalette(buttonColours);
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ui::runGuarded(SpeedButton1, [this] { SpeedButton1Click(SpeedButton1); }); });

    PopupMenu1 = named(new QMenu(this), QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = named(PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas")),
                                    QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = named(PopupMenu1->addAction(QStringLiteral("Fechar")), QStringLiteral("Fechar1"));
    // Enter of either key; the menu names it "Enter".
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    addAction(Fechar1);  // the menu's shortcut works while the dialog is shown
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] {
        ui::runGuarded(Copiarinformaestcnicas1, [this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
    });
    connect(Fechar1, &QAction::triggered, this,
            [this] { ui::runGuarded(Fechar1, [this] { SpeedButton1Click(Fechar1); }); });
    popupMenuAtPointer(Memo1, PopupMenu1);
}

void TF_Erro::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) centreOnScreen(this);
    QDialog::showEvent(event);
    Memo1->setFocus();
}

void TF_Erro::Translate(QObject*, const std::exception& error) noexcept {
    try {
        const QString text = QString::fromUtf8(error.what());
        const QString mensagem = semSenhas(text.isEmpty() ? QStringLiteral("Erro sem mensagem.") : text);
        if (isAccountingError(error)) {
            inconsistencias(mensagem);
        } else {
            mensagemComum(mensagem);
        }
    } catch (...) {
        // Not even the dialog could be shown; still nothing leaves the handler.
    }
}

void TF_Erro::mensagemComum(const QString& mensagem) {
    sMensagemTecnica = mensagem;
    QString sentence;
    try {
        const ui::HourglassCursor hourglass;
        db::Query query(TDataModule_Library::kDatabaseName);
        query.addSql(QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem from dual"));
        query.paramByName(QStringLiteral("1")).setText(mensagem);
        query.open();
        sentence = semSenhas(query.fieldByName(QStringLiteral("mensagem")).asString());
    } catch (...) {
        // No sentence to be had (the connection is gone, for example): the message as it came.
        sentence = mensagem;
    }
    exibe(sentence);
}

void TF_Erro::inconsistencias(const QString& mensagem) {
    try {
        runBlock(QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
        bool listed = false;
        try {
            listed = MostraInconsistencias && recordedInconsistencies() > 0;
            if (listed) MostraInconsistencias();
        } catch (...) {
            listed = false;
        }
        // Whatever the window met, the package is reset and the table emptied, after the window went.
        runBlock(QStringLiteral("do $$ begin perform pkg_inconsistencia_contabil.zera_inconsistencia(); "
                                "delete from vorka_fis.inconsistencia_contabilizacao; end $$"));
        if (listed) return;
    } catch (...) {
    }
    // Nothing to list, or the list could not be shown: the user still learns that the accounting refused.
    sMensagemTecnica = mensagem;
    exibe(mensagem);
}

void TF_Erro::exibe(const QString& texto) {
    Memo1->setPlainText(texto);
    exec();
}

void TF_Erro::SpeedButton1Click(QObject*) { done(QDialog::Accepted); }

QString TF_Erro::informacoesTecnicas() const {
    const QStringList entries{QStringLiteral("****** Mensagem Exibida ******"), memoLinesText(Memo1->toPlainText()),
                              QString(), QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    for (const QString& entry : entries) text += entry + QStringLiteral("\r\n");
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) { QGuiApplication::clipboard()->setText(informacoesTecnicas()); }

}  // namespace vorka::forms
