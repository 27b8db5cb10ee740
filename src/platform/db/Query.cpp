/*
 * Runs SQL with named parameters through libpq and reads the rows back as typed values.
 * paramByName parses the text and hands out the Param to fill; open() and execSql() both go
 * through execute(), which closes the previous result, checks the bindings, finds the Database by
 * name and sends the values in the session's encoding. Rows are either held whole in result_ or,
 * for a unidirectional query, fetched one at a time into it. Field reads the current row through
 * result_, row_ and types_. A streaming query occupies its connection until finishStream has read
 * the last result.
 */
#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LibpqOwners.h"
#include "platform/db/NamedParameters.h"

#include <libpq-fe.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

namespace vorka::db {

using values::DateTime;

namespace {

// PostgreSQL type OIDs the layer reads or binds.
constexpr Oid kBoolOid = 16;
constexpr Oid kByteaOid = 17;
constexpr Oid kInt8Oid = 20;
constexpr Oid kInt2Oid = 21;
constexpr Oid kInt4Oid = 23;
constexpr Oid kOidOid = 26;
constexpr Oid kTextOid = 25;
constexpr Oid kFloat4Oid = 700;
constexpr Oid kFloat8Oid = 701;
constexpr Oid kNumericOid = 1700;
constexpr Oid kDateOid = 1082;
constexpr Oid kTimestampOid = 1114;
constexpr Oid kTimestampTzOid = 1184;

// Decides how Field reads a column. Types not listed, such as varchar or uuid, are Text, and
// asking them for a number parses their text.
Field::Type typeOf(Oid oid) {
    switch (oid) {
    case kInt2Oid:
    case kInt4Oid:
    case kInt8Oid:
    case kOidOid:
    case kFloat4Oid:
    case kFloat8Oid:
    case kNumericOid: return Field::Type::Number;
    case kDateOid:
    case kTimestampOid:
    case kTimestampTzOid: return Field::Type::DateTime;
    case kByteaOid: return Field::Type::Bytes;
    case kBoolOid: return Field::Type::Boolean;
    default: return Field::Type::Text;
    }
}

// The server's refusal of `statement` with its fields, in the connection's client encoding; or,
// when the connection broke (the backend ended, the network failed), that first: nothing more will
// run on it.
std::exception_ptr statementFailure(const PGresult* result, PGconn* conn, const ClientEncoding& encoding,
                                    const QString& statement) {
    // result may be null, as when the connection was already broken or the send failed; the
    // message is then taken from the connection.
    auto field = [result, &encoding](int code) {
        return encoding.decode(result ? PQresultErrorField(result, code) : nullptr);
    };
    QString message = field(PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty() && conn) message = encoding.decode(PQerrorMessage(conn)).trimmed();
    const bool lost = conn == nullptr || PQstatus(conn) != CONNECTION_OK;
    if (lost) {
        QString sqlState = field(PG_DIAG_SQLSTATE);
        if (sqlState.isEmpty()) sqlState = QStringLiteral("08006");  // connection_failure
        if (message.isEmpty()) message = QStringLiteral("a conexão está fechada");
        // Returned instead of thrown, so that fetchNextStreamedRow can build the error while the
        // result still exists, close the query and only then raise it.
        return std::make_exception_ptr(
            BrokenConnection(QStringLiteral("A conexão com o banco de dados foi perdida: %1").arg(message), sqlState));
    }
    ServerError::Fields fields{field(PG_DIAG_SQLSTATE),       field(PG_DIAG_MESSAGE_DETAIL),
                               field(PG_DIAG_MESSAGE_HINT),   field(PG_DIAG_CONTEXT),
                               field(PG_DIAG_TABLE_NAME),     field(PG_DIAG_COLUMN_NAME),
                               field(PG_DIAG_CONSTRAINT_NAME)};
    if (message.isEmpty()) message = QStringLiteral("Erro desconhecido do banco de dados.");
    return std::make_exception_ptr(ServerError(message, std::move(fields), statement));
}

// Writes the fewest digits that read back as the same double, so 0.1 goes out as "0.1". The
// special values are spelled out because to_chars would write "nan" and "inf". The longest finite
// result has 24 characters, well within the buffer.
QByteArray shortestDecimal(double value) {
    if (std::isnan(value)) return QByteArrayLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, static_cast<qsizetype>(end - buffer));
}

// A time of day as the session's text shows it; the fraction of a second to the nearest millisecond.
QTime timeOfDay(int hour, int minute, int second, double fraction) {
    return QTime(hour, minute, second).addMSecs(static_cast<int>(std::lround(fraction * 1000.0)));
}

DateTime dateTimeOf(int year, int month, int day, int hour, int minute, int second, double fraction) {
    return DateTime::fromDate(QDate(year, month, day), timeOfDay(hour, minute, second, fraction));
}

// The date and time of day in a text the ISO style writes ("2024-01-31 10:30:15.5"), read without a
// pattern and without a copy: what the ISO pattern below matches, read to the same numbers; false
// for any other text, left to the patterns.
bool parseIsoDateTime(const char* text, DateTime* result) {
    // Stops at the first character that is not a digit, the terminating zero included, so it does
    // not run past the text. The target is written only when all the digits were there.
    auto digits = [](const char* at, int count, int* value) {
        int read = 0;
        for (int i = 0; i < count; ++i) {
            if (at[i] < '0' || at[i] > '9') return false;
            read = read * 10 + (at[i] - '0');
        }
        *value = read;
        return true;
    };
    int yearDigits = 0;
    while (text[yearDigits] >= '0' && text[yearDigits] <= '9') ++yearDigits;
    int year = 0, month = 0, day = 0;
    // Six digits at most keep the year well inside an int; a longer year is left to the pattern.
    if (yearDigits < 4 || yearDigits > 6 || !digits(text, yearDigits, &year)) return false;
    const char* at = text + yearDigits;
    // Each test reads further only if those before it held: "2024-1" fails at the missing second
    // month digit and nothing beyond the end is touched.
    if (at[0] != '-' || !digits(at + 1, 2, &month) || at[3] != '-' || !digits(at + 4, 2, &day)) return false;
    at += 6;
    int hour = 0, minute = 0, second = 0;
    double fraction = 0.0;
    if ((at[0] == ' ' || at[0] == 'T') && digits(at + 1, 2, &hour) && at[3] == ':' && digits(at + 4, 2, &minute) &&
        at[6] == ':' && digits(at + 7, 2, &second)) {
        at += 9;
        if (at[0] == '.' && at[1] >= '0' && at[1] <= '9') {
            // "0." and the digits, read as the pattern's capture is: to the nearest double.
            char decimal[40] = {'0', '.'};
            int length = 2;
            for (++at; *at >= '0' && *at <= '9'; ++at) {
                // The buffer takes "0." and 38 digits; a longer fraction goes to the pattern
                // instead of being cut.
                if (length == sizeof decimal) return false;
                decimal[length++] = *at;
            }
            std::from_chars(decimal, decimal + length, fraction);
        }
    } else {
        // A partial time may already have filled hour: "2024-01-31 10" sets it to 10 and then
        // finds no colon. The pattern drops such a time as a whole, so this does too and gives
        // midnight.
        hour = minute = second = 0;
    }
    *result = dateTimeOf(year, month, day, hour, minute, second, fraction);
    return true;
}

// Reads a date or timestamp in whichever output style the session uses (its DateStyle);
// the time zone suffix of a timestamptz, if any, is left out: the value is the session's wall clock.
DateTime parseDateTime(const char* text, bool monthFirst) {
    // ISO text normally ends here; the patterns serve the other styles and what the quick reader
    // declines.
    if (DateTime iso; parseIsoDateTime(text, &iso)) return iso;
    const QString value = QString::fromLatin1(text);
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4,})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?)?)"));
    // The separators cover "31/01/2024", "31.01.2024" and "01-31-2024". One or two leading digits
    // keep this pattern apart from the ISO one, which needs four.
    static const QRegularExpression numeric(
        QStringLiteral(R"(^(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{4,})(?: (\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?)?)"));
    // Groups 1 and 2 are month and day, or 3 and 4 day and month; 5 to 8 hold the time with its
    // fraction, and 9 the year, which comes last.
    static const QRegularExpression postgres(QStringLiteral(
        R"(^\w{3} (?:([A-Za-z]{3}) (\d{1,2})|(\d{1,2}) ([A-Za-z]{3})) (\d{2}):(\d{2}):(\d{2})(?:\.(\d+))? (\d{4,}))"));
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    auto timeOf = [](const QString& h, const QString& m, const QString& s, const QString& fraction) {
        // The time group is optional in two of the patterns; a plain date gives midnight.
        if (h.isEmpty()) return QTime(0, 0);
        return timeOfDay(h.toInt(), m.toInt(), s.toInt(), fraction.isEmpty() ? 0.0 : ("0." + fraction).toDouble());
    };
    if (auto m = iso.match(value); m.hasMatch()) {
        return DateTime::fromDate(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                                  timeOf(m.captured(4), m.captured(5), m.captured(6), m.captured(7)));
    }
    if (auto m = postgres.match(value); m.hasMatch()) {
        // "Wed Jan 31 10:30:15 2024" or, day first, "Wed 31 Jan 10:30:15 2024".
        const bool dayFirst = m.captured(1).isEmpty();
        const QString monthName = dayFirst ? m.captured(4) : m.captured(1);
        const int day = (dayFirst ? m.captured(3) : m.captured(2)).toInt();
        return DateTime::fromDate(QDate(m.captured(9).toInt(), static_cast<int>(months.indexOf(monthName)) + 1, day),
                                  timeOf(m.captured(5), m.captured(6), m.captured(7), m.captured(8)));
    }
    if (auto m = numeric.match(value); m.hasMatch()) {
        // SQL and German styles: day first unless the session reads month first.
        int day = m.captured(1).toInt();
        int month = m.captured(2).toInt();
        // With a month-first session "01/31/2024" is first read as day 1, month 31, and the swap
        // makes it day 31, month 1.
        if (monthFirst) std::swap(day, month);
        return DateTime::fromDate(QDate(m.captured(3).toInt(), month, day),
                                  timeOf(m.captured(4), m.captured(5), m.captured(6), m.captured(7)));
    }
    // Values with no calendar form, such as the server's "infinity", end here too.
    throw ConversionError(QStringLiteral("Data em formato não reconhecido: \"%1\".").arg(value));
}

}  // namespace

void ResultDeleter::operator()(PGresult* result) const noexcept { PQclear(result); }

// ---- Param ------------------------------------------------------------------------------------

void Param::setDouble(double value) {
    kind_ = Kind::Float;
    wire_ = shortestDecimal(value);
}

// The text stays a QString until wireParameters encodes it, because the client encoding is known
// only once there is a connection.
void Param::setText(const QString& value) {
    kind_ = Kind::Text;
    text_ = value;
    wire_.clear();
}

// Kept as raw bytes and sent in binary format, so no escaping is needed.
void Param::setBytes(const QByteArray& value) {
    kind_ = Kind::Bytes;
    wire_ = value;
}

// Year-first text is read by the server the same way under any DateStyle, for example "2024-01-31
// 10:30:15.500".
void Param::setDateTime(vorka::values::DateTime value) {
    kind_ = Kind::DateTime;
    wire_ = value.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
}

// Null counts as a value: requireStatement refuses a parameter still Unbound but lets this one
// through.
void Param::setNull() {
    kind_ = Kind::Null;
    wire_.clear();
}

// ---- Field ------------------------------------------------------------------------------------

const char* Field::raw() const {
    query_->requireActive();
    // Needed although result_ still exists at the end: a buffered query keeps row_ on its last
    // row, and a finished stream holds a result without rows.
    if (query_->eof_) throw UsageError(QStringLiteral("Não há registro atual na consulta."));
    if (PQgetisnull(query_->result_.get(), query_->row_, column_)) return nullptr;
    // Points into result_, so it is valid until the query closes or, when streaming, until next()
    // replaces the row.
    return PQgetvalue(query_->result_.get(), query_->row_, column_);
}

QString Field::name() const { return query_->fieldName(column_); }

Field::Type Field::type() const { return query_->types_.at(static_cast<size_t>(column_)); }

bool Field::isNull() const { return raw() == nullptr; }

QString Field::asString() const {
    const char* text = raw();
    if (!text) return {};
    // Each byte of a bytea becomes the character with that code; the client encoding plays no
    // part.
    if (type() == Type::Bytes) return QString::fromLatin1(asBytes());
    return query_->encoding_.decode(text);
}

double Field::asFloat() const {
    const char* text = raw();
    if (!text) return 0.0;
    switch (type()) {
    case Type::Number: {
        // Read in place: a copy per value cost more than the parse.
        const char* end = text + PQgetlength(query_->result_.get(), query_->row_, column_);
        double result = 0.0;
        // from_chars takes no notice of the locale, so the decimal point is read alike whatever
        // the host has set.
        if (std::from_chars(text, end, result).ec == std::errc()) return result;
        if (std::strcmp(text, "NaN") == 0) return std::nan("");
        if (std::strcmp(text, "Infinity") == 0) return HUGE_VAL;
        if (std::strcmp(text, "-Infinity") == 0) return -HUGE_VAL;
        return 0.0;
    }
    case Type::DateTime: return parseDateTime(text, query_->monthFirst_).days();
    case Type::Boolean: return text[0] == 't' ? 1.0 : 0.0;
    // Text is trimmed before the conversion, so " 12.5 " reads as 12.5, while "12,5" and an empty
    // text raise the error.
    default: {
        bool ok = false;
        const QString value = query_->encoding_.decode(text);
        const double result = value.trimmed().toDouble(&ok);
        if (!ok) throw ConversionError(QStringLiteral("\"%1\" não é um número válido.").arg(value));
        return result;
    }
    }
}

qint32 Field::asInteger() const {
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. A null field gives 0, so raw() in
    // the message below is not null.
    const double value = std::round(asFloat());
    // Compared before the cast: a value beyond 32 bits (or NaN) would come back as another number.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
        throw ConversionError(
            QStringLiteral("O campo \"%1\" não cabe num número inteiro: %2.").arg(name(), QString::fromUtf8(raw())));
    }
    return static_cast<qint32>(value);
}

DateTime Field::asDateTime() const {
    const char* text = raw();
    if (!text) return DateTime();
    // A numeric column is taken as a count of days, the same measure asFloat and value() give for
    // a date.
    if (type() == Type::Number) return DateTime(asFloat());
    return parseDateTime(text, query_->monthFirst_);
}

QByteArray Field::asBytes() const {
    const char* text = raw();
    if (!text) return {};
    // Other types come back as their text in UTF-8, whatever the connection's encoding is.
    if (type() != Type::Bytes) return query_->encoding_.decode(text).toUtf8();
    size_t length = 0;
    // Rows arrive in text format, so a bytea is escaped and has to be decoded. The length is taken
    // from libpq because the data may contain zero bytes.
    const LibpqMemoryPtr<unsigned char> bytes(PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length));
    if (!bytes) throw ConversionError(QStringLiteral("Não foi possível ler o campo binário \"%1\".").arg(name()));
    return QByteArray(reinterpret_cast<const char*>(bytes.get()), static_cast<qsizetype>(length));
}

bool Field::asBoolean() const {
    const char* text = raw();
    if (!text) return false;
    if (type() == Type::Boolean) return text[0] == 't';
    // Numbers are true when not zero. Text goes through the number parse, so "1" is true but the
    // word "true" raises ConversionError.
    return asFloat() != 0.0;
}

QVariant Field::value() const {
    if (isNull()) return {};
    switch (type()) {
    case Type::Number: return asFloat();
    // Dates go into the variant as a day count, not as a QDateTime; null gives an invalid
    // QVariant.
    case Type::DateTime: return asDateTime().days();
    case Type::Bytes: return asBytes();
    case Type::Boolean: return asBoolean();
    case Type::Text: break;
    }
    return asString();
}

// ---- Query ------------------------------------------------------------------------------------

Query::Query(const QString& databaseName) : databaseName_(databaseName) {}

Query::~Query() {
    // Without its hook, close() releases everything and leaves the database's list without calling
    // back into whoever set it.
    afterClose = nullptr;
    try {
        close();
    } catch (...) {
        // Releasing a result cannot be reported from a destructor.
    }
}

void Query::setSql(const QStringList& lines) {
    // Only the result goes; values already bound stay in params_, so a name the new text shares
    // with the old one keeps its value.
    close();
    sql_ = lines;
}

void Query::prepareText() {
    const QString text = sql_.join(u'\n');
    // Parsing is repeated only when the text changed, so asking for several parameters in a row
    // costs one parse.
    if (text == preparedFrom_ && !statement_.isEmpty()) return;
    const NamedParameterSql parsed = parseNamedParameters(text);
    preparedFrom_ = text;
    statement_ = parsed.text;
    parameterNames_ = parsed.names;
}

QStringList Query::paramNames() const { return parseNamedParameters(sql_.join(u'\n')).names; }

Param& Query::paramByName(const QString& name) {
    prepareText();
    const QString key = parameterKey(name);
    for (const QString& known : parameterNames_) {
        // Values are stored under the folded name, so ":Id" and ":ID" share one Param. A name
        // absent from the SQL raises an error instead of adding an entry that would not be sent.
        if (parameterKey(known) == key) return params_[key];
    }
    throw UsageError(QStringLiteral("Parâmetro \"%1\" não encontrado na consulta.").arg(name));
}

// The bound values as libpq takes them, in the statement's order ($1, $2…).
struct Query::WireParameters {
    std::vector<QByteArray> values;
    std::vector<const char*> pointers;  // into values; null for a null value
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;
};

// Called before the connection is asked for, so a forgotten value does not cause a database to
// connect.
void Query::requireStatement() const {
    if (statement_.trimmed().isEmpty()) throw UsageError(QStringLiteral("A consulta não tem comando SQL."));
    for (const QString& name : parameterNames_) {
        const auto found = params_.constFind(parameterKey(name));
        if (found == params_.constEnd() || found->kind() == Param::Kind::Unbound) {
            throw UsageError(QStringLiteral("O parâmetro \"%1\" não recebeu valor.").arg(name));
        }
    }
}

PGconn* Query::connectionOf(Database& database) const {
    PGconn* conn = database.connectionForStatement();
    // A host's connection may have broken since it was handed over; libpq would only say so after
    // trying to send.
    if (PQstatus(conn) != CONNECTION_OK) std::rethrow_exception(statementFailure(nullptr, conn, ClientEncoding(), {}));
    // libpq takes no new command until the results of the last one are read. Buffered queries do
    // not count, as their rows are already in memory. This query's own stream was ended by the
    // close() in execute.
    for (Query* other : database.dataSets_) {
        if (other->streaming_) {
            throw UsageError(QStringLiteral("A conexão \"%1\" ainda está lendo outra consulta.").arg(databaseName_));
        }
    }
    return conn;
}

Query::WireParameters Query::wireParameters() {
    WireParameters wire;
    wire.values.reserve(static_cast<size_t>(parameterNames_.size()));  // pointers point into it
    for (const QString& name : parameterNames_) {
        const Param& param = params_[parameterKey(name)];
        wire.values.push_back(
            param.kind() == Param::Kind::Text
                ? encoding_.encode(param.text_, QStringLiteral("O valor do parâmetro \"%1\"").arg(name))
                : param.wire_);
        wire.lengths.push_back(static_cast<int>(wire.values.back().size()));
        switch (param.kind()) {
        case Param::Kind::Float:
            // Typed numeric, not float8: against a numeric column 0.1 is compared as the decimal
            // 0.1, and the column is not converted to floating point.
            wire.types.push_back(kNumericOid);
            wire.formats.push_back(0);
            break;
        case Param::Kind::Text:
            wire.types.push_back(kTextOid);
            wire.formats.push_back(0);
            break;
        case Param::Kind::Bytes:
            wire.types.push_back(kByteaOid);
            wire.formats.push_back(1);
            break;
        case Param::Kind::DateTime:
            wire.types.push_back(kTimestampOid);
            wire.formats.push_back(0);
            break;
        default:
            // A null has no type of its own; 0 lets the server infer it from where the placeholder
            // stands.
            wire.types.push_back(0);
            wire.formats.push_back(0);
            break;
        }
        // A null pointer is what makes SQL NULL. An empty text still has a pointer and arrives as
        // ''.
        wire.pointers.push_back(param.kind() == Param::Kind::Null ? nullptr : wire.values.back().constData());
    }
    return wire;
}

ResultPtr Query::execute(bool forRows) {
    // Comes first because a stream this query still holds would make connectionOf refuse the
    // connection.
    close();
    prepareText();
    requireStatement();
    Database* database = Database::find(databaseName_);
    if (!database) throw UsageError(QStringLiteral("Banco de dados \"%1\" não encontrado.").arg(databaseName_));
    PGconn* conn = connectionOf(*database);
    // Read again on each run, since the host may change the setting between statements.
    encoding_ = ClientEncoding::of(conn);
    const WireParameters wire = wireParameters();
    const char* dateStyle = PQparameterStatus(conn, "DateStyle");
    // The setting reads like "SQL, MDY" or "ISO, DMY"; only its order part matters here.
    monthFirst_ = dateStyle && QByteArray(dateStyle).contains("MDY");
    const QByteArray statement = encoding_.encode(statement_, QStringLiteral("O comando SQL"));
    const int count = static_cast<int>(wire.values.size());

    const QByteArray name = keepPrepared_ ? preparedName(*database, conn, statement, wire.types) : QByteArray();
    // execSql passes false, so its statement is run whole even on a unidirectional query.
    if (forRows && unidirectional_) {
        const int sent = keepPrepared_
                             ? PQsendQueryPrepared(conn, name.constData(), count, wire.pointers.data(),
                                                   wire.lengths.data(), wire.formats.data(), 0)
                             : PQsendQueryParams(conn, statement.constData(), count, wire.types.data(),
                                                 wire.pointers.data(), wire.lengths.data(), wire.formats.data(), 0);
        if (!sent) std::rethrow_exception(statementFailure(nullptr, conn, encoding_, statement_));
        // Has to follow the send directly, before any result is fetched; otherwise libpq would
        // collect the whole set in memory.
        PQsetSingleRowMode(conn);
        database_ = database;
        // From here until finishStream, connectionOf refuses other statements on this connection.
        streaming_ = true;
        database->attach(this);
        return nullptr;
    }
    ResultPtr result(keepPrepared_ ? PQexecPrepared(conn, name.constData(), count, wire.pointers.data(),
                                                    wire.lengths.data(), wire.formats.data(), 0)
                                   : PQexecParams(conn, statement.constData(), count, wire.types.data(),
                                                  wire.pointers.data(), wire.lengths.data(), wire.formats.data(), 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        std::rethrow_exception(statementFailure(result.get(), conn, encoding_, statement_));
    }
    database_ = database;
    return result;
}

QByteArray Query::preparedName(Database& database, PGconn* conn, const QByteArray& statement,
                               const std::vector<unsigned int>& types) {
    // Parameter types belong to the key because they are fixed at PQprepare: the same text with a
    // number and a text ends in "1700,25,", and with a null in first place in "0,25,", which is a
    // separate statement. SQL passed to libpq cannot contain the zero byte that divides the two
    // parts.
    QByteArray key = statement;
    key.append('\0');
    for (const Oid type : types) key.append(QByteArray::number(type)).append(',');
    preparedKey_ = key;
    // Given-up names go only while no transaction is open: a failing DEALLOCATE would abort the host's.
    if (!database.retired_.isEmpty() && PQtransactionStatus(conn) == PQTRANS_IDLE) {
        for (const QByteArray& retired : std::as_const(database.retired_)) {
            PQclear(PQexec(conn, ("deallocate " + retired).constData()));
        }
        database.retired_.clear();
    }
    // The server plans a prepared statement's first five runs for their own values, then may settle on
    // one plan for any values, which for the reports' statements is many times slower (it cannot see
    // the year's partitions nor the month's share of them). A statement that has run five times is
    // therefore prepared afresh: every run is planned for its values, and only the parsing is saved.
    constexpr int kRunsPlannedForTheirValues = 5;
    if (const auto found = database.prepared_.find(key); found != database.prepared_.end()) {
        // The run that prepared the statement counted as 1, so reuse brings the count to 2, 3, 4
        // and 5. The sixth run sees 6, retires the name and prepares again.
        if (++found->runs <= kRunsPlannedForTheirValues) return found->name;
        database.retired_.append(found->name);
        database.prepared_.erase(found);
    }
    // A random part keeps clear of statements a library loaded before left on the host's connection.
    static const QByteArray kLoad = QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    // The counter gives a statement prepared afresh a new name, as the old one may still exist on
    // the server. Lower-case letters, digits and underscores let DEALLOCATE use it unquoted.
    const QByteArray name = "vorka_" + kLoad + "_" + QByteArray::number(++database.preparedCount_);
    const ResultPtr result(
        PQprepare(conn, name.constData(), statement.constData(), static_cast<int>(types.size()), types.data()));
    // Raised before the insert below, so a statement the server refuses is not remembered as
    // prepared.
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        std::rethrow_exception(statementFailure(result.get(), conn, encoding_, statement_));
    }
    database.prepared_.insert(key, {name, 1});
    return name;
}

// A kept statement the session no longer has (the host ran DEALLOCATE ALL or DISCARD ALL) is
// forgotten; true when it may be prepared and run again at once, outside a transaction.
bool Query::lostPrepared(const ServerError& error) {
    if (!keepPrepared_ || error.sqlState() != QLatin1String("26000")) return false;  // invalid_sql_statement_name
    Database* database = Database::find(databaseName_);
    if (!database || !database->handle()) return false;
    database->prepared_.remove(preparedKey_);
    // Inside a transaction the error has already aborted it and a second try would fail as well;
    // the caller gets the error, and the next run prepares anew.
    return PQtransactionStatus(database->handle()) == PQTRANS_IDLE;
}

void Query::open() {
    try {
        openOnce();
    } catch (const ServerError& error) {
        if (!lostPrepared(error)) throw;
        // One more try and no loop: a second failure reaches the caller. Rows fetched later by
        // next() do not pass here, so a query is not restarted halfway.
        openOnce();
    }
}

void Query::openOnce() {
    ResultPtr result = execute(true);
    rowsRead_ = 0;
    if (unidirectional_) {
        // The first row is fetched at once, so eof() is right as soon as open() returns; errors in
        // running the statement also surface here.
        fetchNextStreamedRow();
        return;
    }
    // The statement has already run by now: an UPDATE without RETURNING has taken effect although
    // this raises an error.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        database_ = nullptr;
        throw UsageError(QStringLiteral("O comando não retornou registros."));
    }
    result_ = std::move(result);
    types_.clear();
    for (int c = 0; c < PQnfields(result_.get()); ++c) types_.push_back(typeOf(PQftype(result_.get(), c)));
    row_ = 0;
    eof_ = PQntuples(result_.get()) == 0;
    rowsRead_ = eof_ ? 0 : 1;
    database_->attach(this);
}

void Query::execSql() {
    ResultPtr result;
    try {
        result = execute(false);
    } catch (const ServerError& error) {
        if (!lostPrepared(error)) throw;
        result = execute(false);
    }
    const char* affected = PQcmdTuples(result.get());
    // The count is text, "3" for an update of three rows and empty for a command such as CREATE
    // TABLE, which leaves 0.
    rowsAffected_ = (affected && *affected) ? QByteArray(affected).toLongLong() : 0;
    database_ = nullptr;
}

void Query::fetchNextStreamedRow() {
    PGconn* conn = database_->handle();
    // Each row comes as its own PGRES_SINGLE_TUPLE result, and one PGRES_TUPLES_OK result without
    // rows closes the set.
    ResultPtr next(PQgetResult(conn));
    const ExecStatusType status = next ? PQresultStatus(next.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
        result_ = std::move(next);
        // Taken from whichever result comes first; for an empty set that is the closing one, which
        // still describes the columns.
        if (types_.empty()) {
            for (int c = 0; c < PQnfields(result_.get()); ++c) types_.push_back(typeOf(PQftype(result_.get(), c)));
        }
        row_ = 0;
        eof_ = status == PGRES_TUPLES_OK;
        if (eof_) {
            // libpq is ready for the next command only after PQgetResult has returned null;
            // result_ stays, so field names can still be read.
            finishStream(false);
        } else {
            ++rowsRead_;
        }
        return;
    }
    // Read once the stream is over: a session the server ends sends its FATAL error before it
    // closes, and only then does libpq know the connection is gone.
    finishStream(false);
    const std::exception_ptr failure = statementFailure(next.get(), conn, encoding_, statement_);
    next.reset();
    close();
    std::rethrow_exception(failure);
}

void Query::finishStream(bool cancel) {
    if (!streaming_) return;
    PGconn* conn = database_ ? database_->handle() : nullptr;
    if (conn) {
        // Only a stream abandoned midway is cancelled, to spare reading all its remaining rows.
        // One read to its end has streaming_ false already and returns above.
        if (cancel) {
            if (const CancelPtr request{PQgetCancel(conn)}) {
                char ignored[256];
                PQcancel(request.get(), ignored, sizeof ignored);
            }
        }
        // Frees each remaining row, and the error a cancelled statement reports, until null marks
        // the end.
        while (ResultPtr rest{PQgetResult(conn)}) {
        }
    }
    streaming_ = false;
}

void Query::close() {
    // Taken before the state is torn down; closing a query that was not active does not call the
    // hook.
    const bool wasActive = active();
    finishStream(true);
    result_.reset();
    types_.clear();
    eof_ = true;
    row_ = 0;
    detachFromDatabase();
    // Last of all, so the hook sees a query that is closed and detached.
    if (wasActive && afterClose) afterClose();
}

void Query::detachFromDatabase() {
    if (database_) database_->detachDataSet(this);
    database_ = nullptr;
}

void Query::requireActive() const {
    if (!result_) throw UsageError(QStringLiteral("A consulta não está aberta."));
}

bool Query::eof() const { return eof_; }

// At the end of a set with rows eof_ is true as well; rowsRead_ tells that apart from a set that
// had none.
bool Query::isEmpty() const { return !result_ || (rowsRead_ == 0 && eof_); }

void Query::next() {
    requireActive();
    if (eof_) return;
    if (streaming_) {
        fetchNextStreamedRow();
        return;
    }
    // With three rows row_ goes 0, 1, 2; the next call leaves it at 2 and sets eof_.
    if (row_ + 1 >= PQntuples(result_.get())) {
        eof_ = true;
        return;
    }
    ++row_;
    ++rowsRead_;
}

void Query::first() {
    requireActive();
    if (unidirectional_) throw UsageError(QStringLiteral("Uma consulta unidirecional não volta ao início."));
    // rowsRead_ is left alone, so it may exceed the number of rows after a second pass; for a
    // buffered query only its being zero matters.
    row_ = 0;
    eof_ = PQntuples(result_.get()) == 0;
}

int Query::recordCount() const {
    if (!result_) return 0;
    // While streaming this is the number of rows read so far, which is the total only once eof()
    // is true.
    return unidirectional_ ? rowsRead_ : PQntuples(result_.get());
}

int Query::fieldCount() const { return result_ ? PQnfields(result_.get()) : 0; }

QString Query::fieldName(int column) const {
    requireActive();
    return encoding_.decode(PQfname(result_.get(), column));
}

int Query::fieldIndex(const QString& name) const {
    if (!result_) return -1;
    for (int c = 0; c < PQnfields(result_.get()); ++c) {
        // When a join returns two columns of the same name, the leftmost is found.
        if (encoding_.decode(PQfname(result_.get(), c)).compare(name, Qt::CaseInsensitive) == 0) return c;
    }
    return -1;
}

Field Query::fieldByName(const QString& name) const {
    requireActive();
    const int column = fieldIndex(name);
    if (column < 0) throw UsageError(QStringLiteral("Campo \"%1\" não encontrado na consulta.").arg(name));
    // The Field holds this query and a column number, not a value: it follows next() to each new
    // row and must not outlive the query.
    return Field(this, column);
}

}  // namespace vorka::db
