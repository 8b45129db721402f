/*
 * Runs SQL on Firebird through the client API, on the attachment that Qt's driver already holds. A
 * Statement is prepared once and its columns and parameters are described into buffers it owns;
 * exec() then closes the old cursor, binds the values and runs in the Transaction it is given.
 * Rows come out through next() and value(), or through fetchInto() into variants or a CompactRows
 * store. prepared() shares statements per connection name, most recently used first, and forget()
 * should run before the connection closes, so that they can still be freed in the engine.
 */
#include "core/fbnative.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QTime>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <climits>
#include <cstring>
#include <limits>
#include <list>
#include <vector>

#include <ibase.h>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace fbnative {

// attachment() hands the database handle on as a plain unsigned, so a client library with wider
// handles must not compile.
static_assert(sizeof(isc_db_handle) == sizeof(unsigned) && sizeof(isc_stmt_handle) == sizeof(unsigned),
              "the client handles are 32-bit numbers");

namespace {

// In dialect 3 a DATE carries no time of day and TIME and TIMESTAMP are types of their own, which
// the type cases below rely on.
constexpr unsigned short kDialect = 3;
// Firebird's character set numbers, as they stand in the sqlsubtype of a text column or parameter.
constexpr short kCharsetNone = 0;
constexpr short kCharsetOctets = 1;
constexpr short kCharsetAscii = 2;
constexpr short kCharsetUtf8 = 4;
// The longest text a VARCHAR message field carries.
constexpr int kMaxText = 32765;

// Firebird counts dates in days from this one: 1858-11-18 is 1, and earlier dates are negative.
const QDate kBaseDate(1858, 11, 17);

// The client API's status vector. A call returns non-zero when it fails and the vector then holds
// the reason, so calls that clean up after a failure take a Status of their own.
struct Status {
    ISC_STATUS_ARRAY v = {};
};

// The database's messages as Qt's driver joins them for QSqlError::databaseText().
QString failureText(const ISC_STATUS* status)
{
    QString msg;
    const ISC_STATUS* p = status;
    char buf[512];
    // fb_interpret moves p past each message it renders and returns 0 after the last, hence the
    // separate pointer instead of the vector itself.
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!msg.isEmpty())
            msg += QLatin1String(" - ");
        msg += QString::fromUtf8(buf);
    }
    return msg.trimmed();
}

// Walks the vector in pairs of type and value. A counted string takes three slots (type, length,
// address); stepping by two there would read an address as a type. The walk does not stop at the
// first error code, so a conflict reported beneath a more general error is found too.
bool hasCode(const ISC_STATUS* s, ISC_STATUS code)
{
    for (int i = 0; i + 1 < ISC_STATUS_LENGTH && s[i] != isc_arg_end;) {
        if (s[i] == isc_arg_gds && s[i + 1] == code)
            return true;
        i += s[i] == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

bool isText(int type) { return type == SQL_TEXT || type == SQL_VARYING; }

// The Qt type a column is read in, which convert() must keep to. A negative scale makes an exact
// number a Double: the stored integer 1250 with scale -2 reads as 12.5.
QMetaType::Type qtType(int type, bool scaled)
{
    switch (type) {
    case SQL_VARYING:
    case SQL_TEXT:
        return QMetaType::QString;
    case SQL_LONG:
    case SQL_SHORT:
        return scaled ? QMetaType::Double : QMetaType::Int;
    case SQL_INT64:
        return scaled ? QMetaType::Double : QMetaType::LongLong;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType::Double;
    case SQL_TIMESTAMP:
        return QMetaType::QDateTime;
    case SQL_TYPE_TIME:
        return QMetaType::QTime;
    case SQL_TYPE_DATE:
        return QMetaType::QDate;
    case SQL_BLOB:
        return QMetaType::QByteArray;
    case SQL_BOOLEAN:
        return QMetaType::Bool;
    default:
        return QMetaType::UnknownType;
    }
}

// Firebird times count ten-thousandths of a second, Qt's milliseconds: 00:00:01.234 is 1234 ms and
// becomes 12340. The way back drops the digit below a millisecond.
ISC_TIME iscTime(QTime t) { return ISC_TIME(QTime(0, 0).msecsTo(t)) * 10; }
QTime fromIscTime(ISC_TIME t) { return QTime(0, 0).addMSecs(int(t / 10)); }

// put() and get() copy the bytes because a char buffer need not be aligned for T; a cast pointer
// would be undefined behaviour.
template <class T>
void put(QByteArray& b, const T& value)
{
    b.resize(sizeof(T));
    std::memcpy(b.data(), &value, sizeof(T));
}

template <class T>
T get(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// A detached number: shortest text that reads back as the same double, without exponent, so the
// engine converts it into an exact numeric as it converts a literal.
QString numberText(double d) { return QString::number(d, 'f', QLocale::FloatingPointShortest); }

// The client library saves the floating-point environment at every call and, when it is not the
// default one, sets the default for the engine and puts the caller's back afterwards: two costly
// switches more a call. Any inexact result (the engine's own arithmetic included) leaves the
// inexact flag raised, and from then on every fetch of a long read paid them (about 15 % of the
// CPU of fetching 100,000 rows of three columns). Calls made row by row clear the raised flags
// first; nothing in the program tests them.
void clearFpFlags()
{
#if defined(__SSE__)
    const unsigned csr = _mm_getcsr();
    // Writing the register is the costly part, so it is left alone when no flag is raised. The
    // rounding mode and the exception masks stay as they are.
    if (csr & _MM_EXCEPT_MASK)
        _mm_setcsr(csr & ~unsigned(_MM_EXCEPT_MASK));
#else
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

}  // namespace

// The handle stays Qt's and is only borrowed here. 0 stands for a connection that is invalid,
// closed or of another driver, and the callers below take it as not connected.
unsigned attachment(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen() || db.driverName() != QLatin1String("QIBASE"))
        return 0;
    const QVariant h = db.driver()->handle();
    // Qt hands its isc_db_handle over as the metatype of that typedef (unsigned int).
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return 0;
    return *static_cast<const isc_db_handle*>(h.constData());
}

// --- Transaction

Transaction::Transaction(const QSqlDatabase& db, Isolation isolation) : m_db(fbnative::attachment(db))
{
    if (!m_db) {
        m_error = QStringLiteral("The database connection is not open");
        return;
    }
    // With rec_version a read takes the last committed version of a row instead of stopping at one
    // that another transaction is changing. Both blocks wait for a row lock rather than fail at
    // once.
    static const char readCommitted[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                         isc_tpb_rec_version, isc_tpb_wait};
    static const char snapshot[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    const bool rc = isolation == Isolation::ReadCommitted;
    Status st;
    isc_db_handle h = m_db;
    isc_tr_handle tr = 0;
    // The block has no terminator, so its length goes beside it; both choices must follow the same
    // rc.
    if (isc_start_transaction(st.v, &tr, 1, &h, rc ? int(sizeof readCommitted) : int(sizeof snapshot),
                              rc ? readCommitted : snapshot))
        m_error = failureText(st.v);
    else
        m_tr = tr;
}

// Undoes whatever was not committed. After a commit or a rollback m_tr is 0 and nothing happens.
Transaction::~Transaction() { rollback(); }

bool Transaction::commit()
{
    if (!m_tr) {
        // A failed start has left its own reason, which must not be overwritten by this general
        // one.
        if (m_error.isEmpty())
            m_error = QStringLiteral("The transaction is not open");
        return false;
    }
    Status st;
    isc_tr_handle tr = m_tr;
    if (isc_commit_transaction(st.v, &tr)) {
        m_error = failureText(st.v);
        // A refused commit leaves the transaction open in the engine with its locks, so it is
        // ended here. rollback() uses its own status and leaves m_error alone.
        rollback();
        return false;
    }
    m_tr = 0;
    return true;
}

void Transaction::rollback()
{
    if (!m_tr)
        return;
    Status st;
    isc_tr_handle tr = m_tr;
    isc_rollback_transaction(st.v, &tr);
    // Cleared whatever the engine answered, so a handle of a lost connection is not used again.
    m_tr = 0;
}

// --- Statement

namespace detail {

// An XSQLDA of n variables on properly aligned memory.
class Sqlda {
public:
    // Room for one variable is enough for a first describe: it reports the true count in sqld,
    // after which the caller resizes and describes again.
    Sqlda() { resize(1); }
    // Replaces the memory, so earlier descriptions are lost and pointers from da() or var() no
    // longer hold. n is raised to at least 1, because an XSQLDA contains one variable by its
    // declaration.
    void resize(int n)
    {
        n = qMax(n, 1);
        const size_t bytes = XSQLDA_LENGTH(n);
        // Rounded up to whole units: with a 16-byte max_align_t, 100 bytes take (100 + 15) / 16 =
        // 7 units.
        m_mem = std::make_unique<std::max_align_t[]>((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
        std::memset(static_cast<void*>(m_mem.get()), 0, bytes);
        da()->version = SQLDA_VERSION1;
        da()->sqln = short(n);
    }
    XSQLDA* da() const { return reinterpret_cast<XSQLDA*>(m_mem.get()); }
    // sqld is how many variables the statement has; it can exceed sqln, the number there is room
    // for, until the descriptor is resized.
    int count() const { return da()->sqld; }
    XSQLVAR& var(int i) const { return da()->sqlvar[i]; }

private:
    std::unique_ptr<std::max_align_t[]> m_mem;
};

}  // namespace detail

using detail::Sqlda;


// State of one prepared statement. The descriptors hold raw pointers into its buffers: out points
// into outBuffer, and in points into inData and inNull. Those must not be reallocated between
// setting the pointers and the client calls that use them.
struct Statement::Data {
    QString sql;
    isc_db_handle db = 0;
    isc_stmt_handle stmt = 0;
    isc_tr_handle tr = 0;  // of the last exec (blobs are read in it)
    int type = 0;          // isc_info_sql_stmt_*
    // bind() overwrites the variables of in with the types actually sent, so the server's own
    // description is kept here and each exec starts from it.
    std::vector<XSQLVAR> params;  // as the server described them
    Sqlda in;
    std::vector<QByteArray> inData;
    std::vector<short> inNull;
    Sqlda out;
    // The output values in one buffer laid out as the engine's message (see describeOutput).
    std::unique_ptr<quint64[]> outBuffer;
    // What a row read needs of each column, kept together (an XSQLVAR spans 150 bytes, mostly names).
    struct OutColumn {
        // Points into outBuffer, as null does; describeOutput() rebuilds the columns together with
        // that buffer.
        const char* data;
        const short* null;  // null when the column cannot be null
        short type;         // sqltype without the null flag
        short len;
        bool scaled;
        double scale;       // 10^sqlscale
    };
    std::vector<OutColumn> outColumns;
    std::vector<QVariant> outNulls;   // the null value of each column's type
    // The last date-time read of each column: a local date-time costs a time-zone look-up, and
    // neighbouring rows mostly repeat it.
    struct LastStamp {
        ISC_TIMESTAMP key{0, 0};
        QVariant value;  // invalid until the first
    };
    std::vector<LastStamp> outLast;
    // The last text read of each column, its bytes and its string: a list ordered by goods repeats
    // the goods' names, units and categories on neighbouring rows, and a repeated text then shares
    // one string rather than converting and allocating it again.
    struct LastText {
        QByteArray bytes;
        QVariant value;  // invalid until the first
    };
    std::vector<LastText> outText;
    QVariant text(int column, const char* p, int len);
    // True from the exec of a select until its last row, a failed fetch or close(); fetchRow()
    // asks the engine only while it is set.
    bool cursorOpen = false;
    bool rowPending = false;  // a procedure's row, read by the exec
    QVariantList row;
    QString error;
    bool conflict = false;

    // Returns false so that callers can report and leave in one statement. The conflict flag comes
    // from the status codes, because the message text is no reliable sign of it.
    bool fail(const Status& st)
    {
        error = failureText(st.v);
        conflict = hasCode(st.v, isc_update_conflict);
        return false;
    }
    bool fail(const QString& text)
    {
        error = text;
        conflict = false;
        return false;
    }
    bool describeOutput();
    bool describeInput();
    bool bind(const QVariantList& values);
    void readRow();
    QVariant convert(int column);
    QVariant blob(ISC_QUAD id);
};

// Describes again if prepare found more columns than there was room for. Offsets are worked out in
// a first pass and pointers set in a second, since the buffer can be allocated only once its full
// size is known.
bool Statement::Data::describeOutput()
{
    Status st;
    if (out.count() > out.da()->sqln) {
        out.resize(out.count());
        if (isc_dsql_describe(st.v, &stmt, kDialect, out.da()))
            return fail(st);
    }
    const int n = out.count();
    outNulls.assign(n, QVariant());
    outLast.assign(n, LastStamp());
    outText.assign(n, LastText());
    // The values and their null marks in one buffer, each where the engine's message for these
    // columns has it (the value aligned for its type, a null mark after every value): the client
    // library then lends the engine this buffer as it is instead of copying every value of every
    // fetched row out of a message of its own (4 % of the instructions of reading 100,000 rows
    // of a dozen columns).
    std::vector<size_t> at(size_t(n) * 2);
    size_t size = 0;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = out.var(i);
        // The lowest bit of sqltype only tells that the column may be null; it has to go before
        // comparing with the type constants.
        const int type = v.sqltype & ~1;
        size_t align = 1, len = size_t(v.sqllen);
        switch (type) {
        case SQL_VARYING: align = sizeof(short); len += sizeof(short); break;
        case SQL_SHORT: align = sizeof(short); break;
        case SQL_INT64:
        case SQL_DOUBLE: align = sizeof(double); break;
        case SQL_TEXT:
        case SQL_BOOLEAN: align = 1; break;
        default: align = sizeof(ISC_LONG); break;
        }
        // Both roundings go up to a multiple of a power of two. A SMALLINT, a VARCHAR of 5 bytes
        // and a BIGINT get their values at 0, 4 and 16 and their null marks at 2, 12 and 24, which
        // makes 26 bytes.
        size = (size + align - 1) & ~(align - 1);
        at[size_t(i) * 2] = size;
        size += len;
        size = (size + sizeof(short) - 1) & ~(sizeof(short) - 1);
        at[size_t(i) * 2 + 1] = size;
        size += sizeof(short);
    }
    // Allocated in 8-byte units so that the start suits the strictest alignment used above. 26
    // bytes give (26 + 8) / 8 = 4 units, and a statement without columns still gets one.
    outBuffer = std::make_unique<quint64[]>((size + sizeof(quint64)) / sizeof(quint64));
    char* base = reinterpret_cast<char*>(outBuffer.get());
    outColumns.clear();
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = out.var(i);
        const int type = v.sqltype & ~1;
        // A null made with the column's type still tells a caller which type it stands for.
        outNulls[i] = QVariant(QMetaType(qtType(type, v.sqlscale < 0)));
        v.sqldata = base + at[size_t(i) * 2];
        v.sqlind = reinterpret_cast<short*>(base + at[size_t(i) * 2 + 1]);
        // The scale factor is computed once here rather than for each row: 1 for scale 0, 0.01 for
        // scale -2. A column that cannot be null gets no null pointer, so its mark is not looked
        // at.
        outColumns.push_back(OutColumn{v.sqldata, (v.sqltype & 1) ? v.sqlind : nullptr, short(type), v.sqllen,
                                       v.sqlscale < 0, std::pow(10.0, v.sqlscale)});
    }
    return true;
}

bool Statement::Data::describeInput()
{
    Status st;
    if (isc_dsql_describe_bind(st.v, &stmt, kDialect, in.da()))
        return fail(st);
    if (in.count() > in.da()->sqln) {
        in.resize(in.count());
        if (isc_dsql_describe_bind(st.v, &stmt, kDialect, in.da()))
            return fail(st);
    }
    const int n = in.count();
    params.assign(in.da()->sqlvar, in.da()->sqlvar + n);
    inData.assign(n, QByteArray());
    inNull.assign(n, 0);
    return true;
}

// Each value in the form the parameter takes it without loss; where the types differ the value
// goes as text and the engine converts it as it converts a literal (exact decimals, dates).
bool Statement::Data::bind(const QVariantList& values)
{
    for (int i = 0; i < int(params.size()); ++i) {
        const XSQLVAR& want = params[size_t(i)];
        const int wantType = want.sqltype & ~1;
        XSQLVAR& v = in.var(i);
        // Starts from the server's description; type, length, scale and subtype are then replaced
        // by those of the value sent, and the engine converts from there to the parameter's type.
        v = want;
        QByteArray& b = inData[size_t(i)];
        short& null = inNull[size_t(i)];
        null = 0;
        v.sqlind = &null;
        // Sends a fixed-size value in its own binary form. The bit set by | 1 marks the variable
        // as nullable, so that the engine looks at sqlind.
        auto native = [&](int type, auto value) {
            put(b, value);
            v.sqltype = short(type | 1);
            v.sqllen = short(sizeof value);
            v.sqlscale = 0;
            v.sqlsubtype = 0;
        };
        // Builds a VARCHAR: a 2-byte length and the bytes, with no terminator. On a little-endian
        // machine "ab" becomes 02 00 61 62. The limit leaves room for the length: 32765 + 2 =
        // 32767, the largest short.
        auto text = [&](const QByteArray& bytes, short charset) {
            if (bytes.size() > kMaxText)
                return false;
            const short len = short(bytes.size());
            b.resize(int(sizeof len) + bytes.size());
            std::memcpy(b.data(), &len, sizeof len);
            std::memcpy(b.data() + sizeof len, bytes.constData(), size_t(bytes.size()));
            v.sqltype = SQL_VARYING | 1;
            v.sqllen = len;
            v.sqlscale = 0;
            v.sqlsubtype = charset;
            return true;
        };
        auto utf8 = [&](const QString& s) { return text(s.toUtf8(), kCharsetUtf8); };

        const QVariant& val = values.at(i);
        const int id = val.metaType().id();
        bool ok = true;
        bool isNull = val.isNull();
        // A variant holding an invalid date or time is not null to QVariant itself. Without these
        // tests it would be sent as a day or time computed from nothing.
        if (!isNull && id == QMetaType::QDate)
            isNull = !val.toDate().isValid();
        else if (!isNull && id == QMetaType::QDateTime)
            isNull = !val.toDateTime().isValid();
        else if (!isNull && id == QMetaType::QTime)
            isNull = !val.toTime().isValid();
        if (isNull) {
            // The indicator -1 makes the engine ignore the value, so an empty VARCHAR serves for
            // each parameter type; sqldata still points at real bytes, the zero length.
            b = QByteArray(2, '\0');
            v.sqltype = SQL_VARYING | 1;
            v.sqllen = 0;
            v.sqlsubtype = kCharsetUtf8;
            v.sqlscale = 0;
            null = -1;
        } else {
            switch (id) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                // Sent as 64 bits whatever the parameter's width; the engine narrows or scales the
                // number and reports an overflow itself.
                native(SQL_INT64, ISC_INT64(val.toLongLong()));
                break;
            case QMetaType::ULongLong:
                // Above 9223372036854775807 the value would turn negative as a signed number, so
                // it goes as its digits.
                if (val.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
                    native(SQL_INT64, ISC_INT64(val.toLongLong()));
                else
                    ok = utf8(val.toString());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                // For an exact numeric the double goes as decimal text, so 0.1 arrives as 0.1 and
                // not as its binary neighbour. Infinity and NaN have no decimal text and are sent
                // as doubles for the engine to judge.
                if (wantType == SQL_DOUBLE || wantType == SQL_FLOAT)
                    native(SQL_DOUBLE, val.toDouble());
                else if (isText(wantType))
                    ok = utf8(val.toString());
                else if (std::isfinite(val.toDouble()))
                    ok = utf8(numberText(val.toDouble()));
                else
                    native(SQL_DOUBLE, val.toDouble());
                break;
            case QMetaType::Bool:
                // A text parameter gets the word true or false, a numeric one 1 or 0.
                if (wantType == SQL_BOOLEAN)
                    native(SQL_BOOLEAN, FB_BOOLEAN(val.toBool() ? FB_TRUE : FB_FALSE));
                else if (isText(wantType))
                    ok = utf8(val.toString());
                else
                    native(SQL_INT64, ISC_INT64(val.toBool() ? 1 : 0));
                break;
            case QMetaType::QDate:
                // For a TIMESTAMP parameter the date is sent as midnight of that day.
                if (wantType == SQL_TYPE_DATE)
                    native(SQL_TYPE_DATE, ISC_DATE(kBaseDate.daysTo(val.toDate())));
                else if (wantType == SQL_TIMESTAMP)
                    native(SQL_TIMESTAMP, ISC_TIMESTAMP{ISC_DATE(kBaseDate.daysTo(val.toDate())), 0});
                else
                    ok = utf8(val.toDate().toString(QStringLiteral("yyyy-MM-dd")));
                break;
            case QMetaType::QDateTime: {
                const QDateTime dt = val.toDateTime();
                // A DATE or TIME parameter also gets the full timestamp; the engine keeps the part
                // it needs.
                if (wantType == SQL_TYPE_DATE || wantType == SQL_TIMESTAMP || wantType == SQL_TYPE_TIME)
                    native(SQL_TIMESTAMP, ISC_TIMESTAMP{ISC_DATE(kBaseDate.daysTo(dt.date())), iscTime(dt.time())});
                else
                    ok = utf8(dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
                break;
            }
            case QMetaType::QTime:
                if (wantType == SQL_TYPE_TIME)
                    native(SQL_TYPE_TIME, iscTime(val.toTime()));
                else
                    ok = utf8(val.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
                break;
            case QMetaType::QByteArray: {
                // Subtype 1 is a text blob. Other blobs and OCTETS text must take the bytes
                // untouched; anything else is declared as UTF-8, so the engine may convert it to
                // the parameter's character set.
                const bool binary = (wantType == SQL_BLOB && want.sqlsubtype != 1)
                    || (isText(wantType) && want.sqlsubtype == kCharsetOctets);
                ok = text(val.toByteArray(), binary ? kCharsetOctets : kCharsetUtf8);
                break;
            }
            default:
                ok = utf8(val.toString());
                break;
            }
        }
        if (!ok)
            return fail(QStringLiteral("Parameter %1: text longer than %2 bytes").arg(i + 1).arg(kMaxText));
    }
    // Set only after all values are written: filling a QByteArray may move its memory, and a
    // pointer taken earlier would then be stale.
    for (int i = 0; i < int(params.size()); ++i)
        in.var(i).sqldata = inData[size_t(i)].data();
    return true;
}

QVariant Statement::Data::blob(ISC_QUAD id)
{
    Status st;
    isc_blob_handle h = 0;
    // Opened in the transaction of the last exec, so that transaction must still be open when the
    // row is read.
    if (isc_open_blob2(st.v, &db, &tr, &h, &id, 0, nullptr)) {
        fail(st);
        return QVariant(QMetaType(QMetaType::QByteArray));
    }
    QByteArray data;
    char buf[16384];
    for (;;) {
        unsigned short len = 0;
        const ISC_STATUS r = isc_get_segment(st.v, &h, &len, sizeof buf, buf);
        // isc_segment means the segment was longer than the buffer and its rest follows, so that
        // piece is kept and reading goes on.
        if (r && r != isc_segment)
            break;
        data.append(buf, len);
    }
    Status closing;
    isc_close_blob(closing.v, &h);
    return data;
}

// Turns one column of the fetched row into a variant. fetchInto() for CompactRows stores the same
// values in packed form, so a change to a type here has to be made there and in
// CompactRows::value() too.
QVariant Statement::Data::convert(int i)
{
    const XSQLVAR& v = out.var(i);
    if ((v.sqltype & 1) && *v.sqlind)
        return outNulls[size_t(i)];
    const char* p = v.sqldata;
    const bool scaled = v.sqlscale < 0;
    const double scale = outColumns[size_t(i)].scale;
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
        // A VARCHAR arrives as a 2-byte length followed by its bytes.
        return text(i, p + sizeof(short), get<short>(p));
    case SQL_TEXT:
        // A CHAR has no length of its own: all sqllen bytes are taken, padding blanks included.
        return text(i, p, v.sqllen);
    case SQL_SHORT:
        return scaled ? QVariant(get<short>(p) * scale) : QVariant(int(get<short>(p)));
    case SQL_LONG:
        return scaled ? QVariant(get<ISC_LONG>(p) * scale) : QVariant(int(get<ISC_LONG>(p)));
    case SQL_INT64:
        return scaled ? QVariant(double(get<ISC_INT64>(p)) * scale) : QVariant(qlonglong(get<ISC_INT64>(p)));
    case SQL_FLOAT:
        return double(get<float>(p));
    case SQL_DOUBLE:
        return get<double>(p);
    case SQL_TIMESTAMP: {
        const auto ts = get<ISC_TIMESTAMP>(p);
        LastStamp& last = outLast[size_t(i)];
        if (!last.value.isValid() || last.key.timestamp_date != ts.timestamp_date
            || last.key.timestamp_time != ts.timestamp_time) {
            last.key = ts;
            last.value = QDateTime(kBaseDate.addDays(ts.timestamp_date), fromIscTime(ts.timestamp_time));
        }
        return last.value;
    }
    case SQL_TYPE_DATE:
        return kBaseDate.addDays(get<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return fromIscTime(get<ISC_TIME>(p));
    case SQL_BOOLEAN:
        return bool(get<FB_BOOLEAN>(p));
    case SQL_BLOB:
        return blob(get<ISC_QUAD>(p));
    default:
        return QVariant();
    }
}

QVariant Statement::Data::text(int column, const char* p, int len)
{
    LastText& last = outText[size_t(column)];
    // The validity test matters for an empty first text: its zero bytes would equal the unused
    // cache entry, and an invalid variant would be returned.
    if (last.value.isValid() && last.bytes.size() == len && std::memcmp(last.bytes.constData(), p, size_t(len)) == 0)
        return last.value;
    last.bytes.resize(len);
    std::memcpy(last.bytes.data(), p, size_t(len));
    last.value = QString::fromUtf8(p, len);
    return last.value;
}

void Statement::Data::readRow()
{
    const int n = out.count();
    row.clear();
    row.reserve(n);
    for (int i = 0; i < n; ++i)
        row.append(convert(i));
}

// Allocates, prepares and describes the statement. A failure along the way frees the handle and
// leaves it 0 with the reason in the error text, so isValid() has to be checked after
// construction.
Statement::Statement(const QSqlDatabase& db, const QString& sql, Transaction* tx) : d(std::make_unique<Data>())
{
    d->sql = sql;
    d->db = fbnative::attachment(db);
    if (!d->db) {
        d->fail(QStringLiteral("The database connection is not open"));
        return;
    }
    Status st;
    if (isc_dsql_allocate_statement(st.v, &d->db, &d->stmt)) {
        d->fail(st);
        d->stmt = 0;
        return;
    }
    // The engine compiles inside a transaction, but the statement belongs to the attachment.
    isc_tr_handle tr = tx && tx->isOpen() && tx->attachment() == d->db ? tx->handle() : 0;
    isc_tr_handle own = 0;
    // Reached without a usable tx, also when tx belongs to another attachment. The statement is
    // then compiled in a short read-only transaction that is ended straight after.
    if (!tr) {
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_nowait};
        if (isc_start_transaction(st.v, &own, 1, &d->db, int(sizeof tpb), tpb)) {
            d->fail(st);
            Status freeing;
            isc_dsql_free_statement(freeing.v, &d->stmt, DSQL_drop);
            d->stmt = 0;
            return;
        }
        tr = own;
    }
    const QByteArray text = sql.toUtf8();
    char typeInfo[] = {isc_info_sql_stmt_type};
    char info[16] = {};
    // Prepare also describes the output columns, as far as the one variable there is room for. The
    // statement type is asked only when prepare succeeded.
    const bool failed = isc_dsql_prepare(st.v, &tr, &d->stmt, 0, text.constData(), kDialect, d->out.da())
        || isc_dsql_sql_info(st.v, &d->stmt, sizeof typeInfo, typeInfo, sizeof info, info);
    if (failed)
        d->fail(st);
    if (own) {
        Status ending;
        isc_commit_transaction(ending.v, &own);
    }
    if (failed) {
        Status freeing;
        isc_dsql_free_statement(freeing.v, &d->stmt, DSQL_drop);
        d->stmt = 0;
        return;
    }
    // The answer is the item code, a 2-byte length with the low byte first, then the number: the
    // length bytes 4, 0 followed by 1, 0, 0, 0 give type 1.
    if (info[0] == isc_info_sql_stmt_type) {
        const short len = short(isc_vax_integer(info + 1, 2));
        d->type = int(isc_vax_integer(info + 3, len));
    }
    if (!d->describeOutput() || !d->describeInput()) {
        Status freeing;
        isc_dsql_free_statement(freeing.v, &d->stmt, DSQL_drop);
        d->stmt = 0;
    }
}

// Dropping needs a live attachment. When that is gone, abandon() must have set the handle to 0
// first.
Statement::~Statement()
{
    if (d->stmt) {
        Status st;
        isc_dsql_free_statement(st.v, &d->stmt, DSQL_drop);
    }
}

bool Statement::isValid() const { return d->stmt != 0; }
QString Statement::sql() const { return d->sql; }
unsigned Statement::attachment() const { return d->db; }
int Statement::paramCount() const { return int(d->params.size()); }
int Statement::columnCount() const { return d->stmt ? d->out.count() : 0; }

// A procedure call that returns a row is not a select here, although it has columns.
bool Statement::isSelect() const
{
    return d->stmt && (d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd);
}

QString Statement::columnName(int column) const
{
    // column must lie between 0 and columnCount() - 1. The alias is the column's own name when the
    // statement gives no other.
    const XSQLVAR& v = d->out.var(column);
    return QString::fromLatin1(v.aliasname, v.aliasname_length).simplified();
}

QMetaType Statement::columnType(int column) const
{
    const XSQLVAR& v = d->out.var(column);
    return QMetaType(qtType(v.sqltype & ~1, v.sqlscale < 0));
}

// Firebird gives decimals as a negative scale: -2 is returned as 2.
int Statement::columnScale(int column) const { return qAbs(int(d->out.var(column).sqlscale)); }

// True when each value is null or already suits its parameter's type, range and length. A wrong
// number of values or a type without a case below gives false. Nothing is bound or run.
bool Statement::takesAsQt(const QVariantList& values) const
{
    if (values.size() != qsizetype(d->params.size()))
        return false;
    for (int i = 0; i < int(d->params.size()); ++i) {
        const XSQLVAR& want = d->params[size_t(i)];
        const int type = want.sqltype & ~1;
        const QVariant& val = values.at(i);
        if (val.isNull())
            continue;
        bool ok = false;
        switch (val.metaType().id()) {
        case QMetaType::QString: {
            // Text longer than its parameter fails either way, but Qt pads a CHAR parameter first,
            // and the message tells the padded length.
            const QString& s = *static_cast<const QString*>(val.constData());
            // The low byte is the character set; the byte above it holds the collation.
            const int charset = want.sqlsubtype & 0xff;
            int charBytes = 0;  // the most bytes a character of the parameter takes
            if (charset == kCharsetUtf8)
                charBytes = 4;
            else if (charset == kCharsetNone || charset == kCharsetAscii)
                charBytes = 1;
            // Bytes and characters are both limited. A UTF-8 parameter of 10 characters has sqllen
            // 40, so 11 plain letters fit by bytes but fail at 11 > 40 / 4. A character set not
            // listed above leaves charBytes 0 and is turned down before the division.
            ok = !s.isNull() && isText(type) && charBytes > 0 && s.toUtf8().size() <= want.sqllen
                && s.toUcs4().size() <= want.sqllen / charBytes;
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort: {
            const qlonglong n = val.toLongLong();
            // A parameter with decimals is turned down even for a whole number. The value must
            // also fit the width: 40000 passes for an INTEGER but not for a SMALLINT.
            ok = want.sqlscale == 0
                && ((type == SQL_SHORT && n >= SHRT_MIN && n <= SHRT_MAX)
                    || (type == SQL_LONG && n >= INT_MIN && n <= INT_MAX) || type == SQL_INT64);
            break;
        }
        case QMetaType::Double:
            ok = type == SQL_DOUBLE;
            break;
        case QMetaType::Bool:
            ok = type == SQL_BOOLEAN;
            break;
        case QMetaType::QDate:
            ok = val.toDate().isValid() && (type == SQL_TYPE_DATE || type == SQL_TIMESTAMP);
            break;
        case QMetaType::QDateTime:
            ok = val.toDateTime().isValid() && type == SQL_TIMESTAMP;
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

QString Statement::errorText() const { return d->error; }
bool Statement::updateConflict() const { return d->conflict; }

// For a statement whose attachment has ended: the handle is forgotten without calling the client
// library, so the destructor has nothing to drop and a later exec() fails with an error text.
void Statement::abandon()
{
    d->stmt = 0;
    d->cursorOpen = false;
    d->rowPending = false;
}

void Statement::close()
{
    d->rowPending = false;
    if (!d->cursorOpen)
        return;
    d->cursorOpen = false;
    // The cursor is gone already when its transaction ended; that answer means nothing.
    Status st;
    // DSQL_close ends only the cursor; the statement stays prepared for the next exec().
    isc_dsql_free_statement(st.v, &d->stmt, DSQL_close);
}

// Checks its arguments before calling the client library, and clears the last error, conflict and
// row first so that they cannot be mistaken for this run's. The transaction has to stay open while
// rows are fetched and blobs are read.
bool Statement::exec(Transaction& tx, const QVariantList& params)
{
    d->error.clear();
    d->conflict = false;
    d->row.clear();
    if (!d->stmt)
        return d->fail(QStringLiteral("The statement is not prepared"));
    if (!tx.isOpen())
        return d->fail(QStringLiteral("The transaction is not open"));
    if (tx.attachment() != d->db)
        return d->fail(QStringLiteral("The statement was prepared on another database connection"));
    if (params.size() != qsizetype(d->params.size()))
        return d->fail(QStringLiteral("The statement takes %1 values, %2 were given").arg(d->params.size()).arg(params.size()));
    // Rows left unread from the last run are given up here, as the engine refuses to open a cursor
    // that is still open.
    close();
    if (!d->bind(params))
        return false;
    d->tr = tx.handle();
    const XSQLDA* in = d->params.empty() ? nullptr : d->in.da();
    Status st;
    // A procedure delivers its one row with the execute itself and has no cursor. rowPending makes
    // next() hand that row out once; fetchInto() reads from cursors only and returns false here.
    if (d->type == isc_info_sql_stmt_exec_procedure && d->out.count() > 0) {
        if (isc_dsql_execute2(st.v, &d->tr, &d->stmt, kDialect, in, d->out.da()))
            return d->fail(st);
        d->rowPending = true;
        return true;
    }
    if (isc_dsql_execute(st.v, &d->tr, &d->stmt, kDialect, in))
        return d->fail(st);
    // Only a select leaves a cursor to fetch from and close; after other statements next() returns
    // false at once.
    d->cursorOpen = d->out.count() > 0
        && (d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd);
    return true;
}

// Serves the stored procedure row first, else fetches from the cursor. At the end or on an error
// the row is left empty, so value() does not show the last one again.
bool Statement::next()
{
    if (d->rowPending) {
        d->rowPending = false;
        d->readRow();
        return true;
    }
    d->row.clear();
    if (!fetchRow())
        return false;
    d->readRow();
    return true;
}

bool Statement::fetchRow()
{
    if (!d->cursorOpen)
        return false;
    Status st;
    clearFpFlags();
    const ISC_STATUS r = isc_dsql_fetch(st.v, &d->stmt, kDialect, d->out.da());
    if (r) {
        // 100 is the client library's answer for no more rows, not an error. Both cases return
        // false; a caller tells them apart by errorText(), which stays empty at a plain end.
        if (r != 100)
            d->fail(st);
        // Releases the cursor as soon as the rows are done; a further call then returns false
        // without asking the engine.
        close();
        return false;
    }
    return true;
}

// An index outside the row, or no row at all, gives an invalid variant.
QVariant Statement::value(int column) const { return d->row.value(column); }

// The caller's array must hold columnCount() variants. The row goes there only, so value() does
// not see it.
bool Statement::fetchInto(QVariant* row)
{
    if (!fetchRow())
        return false;
    const int n = d->out.count();
    for (int i = 0; i < n; ++i)
        row[i] = d->convert(i);
    return true;
}

// Appends the next row to the store at 64 bits a value plus a null byte. The first row fixes the
// column kinds and typed nulls, so a store must be filled from statements with the same columns.
bool Statement::fetchInto(CompactRows& rows)
{
    if (!fetchRow())
        return false;
    const int n = d->out.count();
    if (rows.m_kinds.empty()) {
        for (int i = 0; i < n; ++i) {
            const bool scaled = d->outColumns[size_t(i)].scaled;
            CompactRows::Kind k = CompactRows::Other;
            switch (d->outColumns[size_t(i)].type) {
            case SQL_VARYING:
            case SQL_TEXT: k = CompactRows::Text; break;
            case SQL_SHORT:
            case SQL_LONG: k = scaled ? CompactRows::Double : CompactRows::Int; break;
            case SQL_INT64: k = scaled ? CompactRows::Double : CompactRows::LongLong; break;
            case SQL_FLOAT:
            case SQL_DOUBLE: k = CompactRows::Double; break;
            case SQL_TIMESTAMP: k = CompactRows::Stamp; break;
            case SQL_TYPE_DATE: k = CompactRows::Date; break;
            case SQL_TYPE_TIME: k = CompactRows::Time; break;
            case SQL_BOOLEAN: k = CompactRows::Bool; break;
            default: break;
            }
            rows.m_kinds.push_back(k);
            rows.m_null.push_back(d->outNulls[size_t(i)]);
        }
        rows.m_last.assign(size_t(n), nullptr);
    }
    quint8* nulls = nullptr;
    quint64* values = rows.append(nulls);
    const Data::OutColumn* c = d->outColumns.data();
    for (int i = 0; i < n; ++i, ++c) {
        // The value slot of a null stays unwritten, and the block was not cleared either; readers
        // must test the null byte first, as value() and number() do.
        nulls[i] = c->null && *c->null;
        if (nulls[i])
            continue;
        const char* p = c->data;
        const double scale = c->scale;
        quint64& at = values[i];
        // the values as convert() gives them
        switch (c->type) {
        case SQL_VARYING:
            // The slot holds the address of the text in the arena. Chunks are not moved or
            // resized, so the address stays good as the store grows.
            at = quintptr(rows.keepText(i, p + sizeof(short), get<short>(p)));
            break;
        case SQL_TEXT:
            at = quintptr(rows.keepText(i, p, c->len));
            break;
        case SQL_SHORT:
            // Widened through qint64 to keep the sign, so -5 comes back as -5. A scaled number is
            // stored as the bit pattern of its double.
            at = c->scaled ? std::bit_cast<quint64>(get<short>(p) * scale) : quint64(qint64(get<short>(p)));
            break;
        case SQL_LONG:
            at = c->scaled ? std::bit_cast<quint64>(get<ISC_LONG>(p) * scale) : quint64(qint64(get<ISC_LONG>(p)));
            break;
        case SQL_INT64:
            at = c->scaled ? std::bit_cast<quint64>(double(get<ISC_INT64>(p)) * scale) : quint64(get<ISC_INT64>(p));
            break;
        case SQL_FLOAT:
            at = std::bit_cast<quint64>(double(get<float>(p)));
            break;
        case SQL_DOUBLE:
            at = std::bit_cast<quint64>(get<double>(p));
            break;
        case SQL_TIMESTAMP: {
            const auto ts = get<ISC_TIMESTAMP>(p);
            // The day goes into the upper 32 bits and the time into the lower: day 1 at 00:00:01
            // is 4294967296 + 10000 = 4294977296. value() reads the upper half as signed, so days
            // before the base date survive.
            at = (quint64(quint32(ts.timestamp_date)) << 32) | quint64(ts.timestamp_time);
            break;
        }
        case SQL_TYPE_DATE:
            at = quint64(qint64(get<ISC_DATE>(p)));
            break;
        case SQL_TYPE_TIME:
            at = quint64(get<ISC_TIME>(p));
            break;
        case SQL_BOOLEAN:
            at = get<FB_BOOLEAN>(p) ? 1 : 0;
            break;
        default:
            // Blobs and the remaining types are kept as variants in m_others. The slot gets the
            // index the variant is about to take, so it is read before the push.
            at = quint64(rows.m_others.size());
            rows.m_others.push_back(d->convert(i));
            break;
        }
    }
    // Counted last, because append() finds the row's place from m_rows; raising it earlier would
    // make a half-written row part of the store.
    ++rows.m_rows;
    return true;
}

// --- CompactRows

namespace {
// Text arena chunks: a 100,000-row list of a dozen columns keeps a few megabytes.
constexpr size_t kArenaChunk = size_t(1) << 20;
}  // namespace

// Gives the places for the next row's values and null bytes, starting new blocks when the last
// ones are full. The mask works as a remainder only while kBlockRows is a power of two: with 1024,
// row 2050 would be at index 2 of the third block.
quint64* CompactRows::append(quint8*& nulls)
{
    const size_t n = m_kinds.size();
    const size_t at = size_t(m_rows & (kBlockRows - 1));
    if (at == 0) {
        // written row by row: not cleared first
        m_values.emplace_back(new quint64[size_t(kBlockRows) * n]);
        m_nulls.emplace_back(new quint8[size_t(kBlockRows) * n]);
    }
    nulls = m_nulls.back().get() + at * n;
    return m_values.back().get() + at * n;
}

// Stores a text as its length and bytes and returns its address. It is compared only with the last
// text kept for the same column, so repeats on neighbouring rows share one copy while scattered
// ones are stored again.
const char* CompactRows::keepText(int column, const char* p, int len)
{
    const char*& last = m_last[size_t(column)];
    if (last && get<quint32>(last) == quint32(len) && std::memcmp(last + sizeof(quint32), p, size_t(len)) == 0)
        return last;
    // a length, the bytes, and the next text's length aligned
    const size_t need = (sizeof(quint32) + size_t(len) + alignof(quint32) - 1) & ~(alignof(quint32) - 1);
    // A text of 5 bytes needs 4 + 5 = 9, rounded up to 12. When the chunk has less left, that rest
    // stays unused and a new one begins, made larger than usual if the text alone exceeds it.
    if (m_left < need) {
        const size_t bytes = qMax(kArenaChunk, need);
        m_arena.emplace_back(new char[bytes]);
        m_at = m_arena.back().get();
        m_left = bytes;
    }
    char* kept = m_at;
    const quint32 n = quint32(len);
    std::memcpy(kept, &n, sizeof n);
    std::memcpy(kept + sizeof n, p, size_t(len));
    m_at += need;
    m_left -= need;
    last = kept;
    return kept;
}

// Undoes the packing of fetchInto() according to the column's kind. Strings and date-times are
// built anew at each call, unlike in convert(), which shares repeated ones.
QVariant CompactRows::value(int row, int column) const
{
    if (isNull(row, column))
        return m_null[size_t(column)];
    const quint64 v = valuesAt(row)[column];
    switch (m_kinds[size_t(column)]) {
    case Int:
        return int(qint64(v));
    case LongLong:
        return qlonglong(v);
    case Double:
        return std::bit_cast<double>(v);
    case Bool:
        return v != 0;
    case Date:
        return kBaseDate.addDays(qint32(v));
    case Time:
        return fromIscTime(ISC_TIME(v));
    case Stamp:
        return QDateTime(kBaseDate.addDays(qint32(v >> 32)), fromIscTime(ISC_TIME(v & 0xffffffffu)));
    case Text: {
        const char* p = reinterpret_cast<const char*>(quintptr(v));
        return QString::fromUtf8(p + sizeof(quint32), qsizetype(get<quint32>(p)));
    }
    case Other:
        return m_others[size_t(v)];
    }
    return {};
}

// Reads a number without building a variant. A null or a column that is not numeric gives false
// and leaves out untouched. Whole numbers beyond 2^53 are rounded to the nearest double.
bool CompactRows::number(int row, int column, double& out) const
{
    if (isNull(row, column))
        return false;
    const quint64 v = valuesAt(row)[column];
    switch (m_kinds[size_t(column)]) {
    case Int:
    case LongLong:
        out = double(qint64(v));
        return true;
    case Double:
        out = std::bit_cast<double>(v);
        return true;
    default:
        return false;
    }
}

// --- The per-connection cache

namespace {

// The statements of one connection name and the attachment they were prepared on. bySql holds
// iterators into lru, which a std::list keeps valid when other entries move or go; the two must be
// changed together.
struct ConnectionCache {
    unsigned db = 0;
    using Entry = std::pair<QString, std::shared_ptr<Statement>>;
    std::list<Entry> lru;  // most recently used first
    QHash<QString, std::list<Entry>::iterator> bySql;

    // The attachment is gone: its statements went with it.
    void abandon()
    {
        // Statements that others still hold are marked as well, so their destructors do not touch
        // a handle that no longer exists.
        for (Entry& e : lru)
            e.second->abandon();
        lru.clear();
        bySql.clear();
    }
    void clear()
    {
        // A statement nobody else holds is dropped in the engine at this point, so the attachment
        // must still be open.
        lru.clear();
        bySql.clear();
    }
};

// Guards the caches only. A statement that has been handed out is used without this lock.
QMutex& cacheMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, ConnectionCache>& caches()
{
    static QHash<QString, ConnectionCache> c;
    return c;
}

}  // namespace

// Finds a statement by the exact SQL text or prepares it; tx matters only when it is compiled now.
// Everyone asking for the same text on a connection shares one statement, so an exec() by one
// closes a cursor that another is still reading.
std::shared_ptr<Statement> prepared(const QSqlDatabase& db, const QString& sql, QString& error, Transaction* tx)
{
    const unsigned handle = fbnative::attachment(db);
    if (!handle) {
        error = QStringLiteral("The database connection is not open");
        return {};
    }
    QMutexLocker lock(&cacheMutex());
    ConnectionCache& c = caches()[db.connectionName()];
    // A different handle means the name was closed and opened again, so the statements belong to a
    // lost attachment and may only be forgotten. A new entry has handle 0 and an empty list and
    // passes through here as well.
    if (c.db != handle) {
        c.abandon();
        c.db = handle;
    }
    const auto found = c.bySql.constFind(sql);
    if (found != c.bySql.constEnd()) {
        // Moves the entry to the front without copying it, so the iterator kept in bySql still
        // points to it.
        c.lru.splice(c.lru.begin(), c.lru, *found);
        return c.lru.front().second;
    }
    auto st = std::make_shared<Statement>(db, sql, tx);
    if (!st->isValid()) {
        // A statement that failed is not cached, so the next call with this text tries again.
        error = st->errorText();
        return {};
    }
    c.lru.emplace_front(sql, st);
    c.bySql.insert(sql, c.lru.begin());
    // Drops the least recently used ones. The map entry goes first, as its key is read from the
    // list's last element; a statement still in use lives on through its shared_ptr.
    while (int(c.lru.size()) > kCacheSize) {
        c.bySql.remove(c.lru.back().first);
        c.lru.pop_back();
    }
    return st;
}

void forget(const QString& connectionName)
{
    QMutexLocker lock(&cacheMutex());
    auto it = caches().find(connectionName);
    if (it == caches().end())
        return;
    // Freed on the attachment while it is open; after it closed, only forgotten.
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    // The false above keeps Qt from opening the connection just for this look. The handles are
    // compared because the name may have been reopened since, and the old statements must not be
    // freed on a new attachment.
    if (fbnative::attachment(db) == it->db)
        it->clear();
    else
        it->abandon();
    caches().erase(it);
}

int cachedCount(const QString& connectionName)
{
    QMutexLocker lock(&cacheMutex());
    const auto it = caches().constFind(connectionName);
    return it == caches().constEnd() ? 0 : int(it->lru.size());
}

}  // namespace fbnative
