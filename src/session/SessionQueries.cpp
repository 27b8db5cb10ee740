#include "session/SessionQueries.h"

#include "platform/db/Query.h"
#include "platform/values/AsciiCase.h"

namespace vorka {

values::DateTime DataHoraServidor() {
    db::Query query(db::kDataBase);
    // The clock of this moment (not of the transaction's start), cut to the second, in the
    // server's own time zone whatever the session has set: the local clock is compared with it.
    query.setSql({QStringLiteral("select date_trunc('second', clock_timestamp() at time zone"),
                  QStringLiteral("  (select reset_val from pg_settings where name = 'TimeZone')) \"Data\" from dual")});
    query.open();
    const values::DateTime value = query.fieldByName(QStringLiteral("Data")).asDateTime();
    query.close();
    return value;
}

QVariant EmpresaAtual() {
    db::Query query(db::kDataBase);
    query.setSql({QStringLiteral("select pkg_vorka.get_empresa() EMPRESA from dual")});
    query.open();
    return QVariant::fromValue<qint32>(query.fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

QString UsuarioAtual() {
    db::Query query(db::kDataBase);
    // The login user: an enabled role does not change who the user is.
    query.setSql({QStringLiteral("select session_user \"USER\" from dual")});
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

std::unique_ptr<QImage> LogotipoEmpresa() {
    try {
        db::Query query(db::kDataBase);
        query.setSql({QStringLiteral("SELECT LOGOTIPO FROM VORKA_FIS.EMPRESA"),
                      QStringLiteral(" WHERE CODIGO_EMPRESA = PKG_VORKA.GET_EMPRESA()")});
        query.open();
        if (query.isEmpty()) return nullptr;
        const db::Field logo = query.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull()) return nullptr;
        auto picture = std::make_unique<QImage>();
        if (!picture->loadFromData(logo.asBytes(), "BMP")) return nullptr;
        return picture;
    } catch (...) {
        // A missing or unreadable logo only leaves the report without one.
        return nullptr;
    }
}

QString NomeEmpresaPorCodigo(double codigo) {
    if (codigo <= 0) return QStringLiteral("<Todas>");
    db::Query query(db::kDataBase);
    query.setSql({QStringLiteral("select RAZAO_SOCIAL NOME from VORKA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    query.paramByName(QStringLiteral("empresa")).setDouble(codigo);
    query.open();
    const QString name = query.isEmpty() ? QString() : query.fieldByName(QStringLiteral("NOME")).asString();
    query.close();
    return values::upperAscii(name);
}

bool TemPermissao(const QString& direito, const QString& janela) {
    db::Query query(db::kDataBase);
    query.setSql({QStringLiteral("select vorka.tem_permissao(:direito, :janela) PERMITIDO from dual")});
    query.paramByName(QStringLiteral("direito")).setText(direito);
    query.paramByName(QStringLiteral("janela")).setText(janela);
    query.open();
    return query.fieldByName(QStringLiteral("PERMITIDO")).asFloat() == 1.0;
}

}  // namespace vorka
