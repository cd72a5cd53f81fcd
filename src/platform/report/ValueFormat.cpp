#include "platform/report/ValueFormat.h"

#include "platform/db/TsqlValues.h"
#include "platform/report/Document.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace report {

namespace {

// "mm/dd/yyyy hh:nn AMPM" (the runtime's date patterns) as a Qt pattern.
QString qtDatePattern(const QString& pattern)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        auto run = [&](QChar c) {
            int n = 0;
            while (i + n < pattern.size() && pattern[i + n].toLower() == c) ++n;
            return n;
        };
        const QChar c = pattern[i].toLower();
        if (pattern.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("AP");
            i += 5;
        } else if (pattern.mid(i, 4).compare(QStringLiteral("AMPM"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("AP");
            i += 4;
        } else if (c == u'y') {
            const int n = run(c);
            out += n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            i += n;
        } else if (c == u'm') {
            const int n = run(c);
            out += afterHour ? QStringLiteral("mm") : (n >= 2 ? QStringLiteral("MM") : QStringLiteral("M"));
            afterHour = false;
            i += n;
        } else if (c == u'n') {
            const int n = run(c);
            out += QStringLiteral("mm");
            i += n;
        } else if (c == u'd') {
            const int n = run(c);
            out += QString(n, u'd');
            i += n;
        } else if (c == u'h') {
            const int n = run(c);
            out += n >= 2 ? QStringLiteral("hh") : QStringLiteral("h");
            afterHour = true;
            i += n;
        } else if (c == u's') {
            const int n = run(c);
            out += n >= 2 ? QStringLiteral("ss") : QStringLiteral("s");
            i += n;
        } else {
            if (pattern[i].isLetter()) out += u'\'' + QString(pattern[i]) + u'\'';
            else out += pattern[i];
            ++i;
        }
    }
    return out;
}

bool isDatePattern(const QString& pattern)
{
    return pattern.contains(u'y', Qt::CaseInsensitive) || pattern.contains(u'd', Qt::CaseInsensitive) ||
           pattern.contains(u'h', Qt::CaseInsensitive);
}

// "#,##0.00", "#,##0", "0.00": one required integer digit, decimals all
// required, no text around.
bool isPlainNumberPattern(const QString& pattern, bool& grouped, int& decimals)
{
    static const QRegularExpression plain(QStringLiteral(R"(^(#,##)?0(\.(0{1,6}))?$)"));
    const auto m = plain.match(pattern);
    if (!m.hasMatch()) return false;
    grouped = m.capturedLength(1) > 0;
    decimals = int(m.capturedLength(3));
    return true;
}

void putDigits(QChar*& at, int value, int count)
{
    for (int i = count - 1; i >= 0; --i, value /= 10) at[i] = QChar(u'0' + value % 10);
    at += count;
}

std::optional<QDateTime> asDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return db::tsql::parseDateTime(v.toString().trimmed());
}

} // namespace

bool numericValue(const QVariant& v, double& x)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        x = v.toDouble();
        return true;
    default:
        break;
    }
    if (v.typeId() == QMetaType::QString && vb::isNumeric(v.toString())) {
        x = vb::val(v.toString());
        return true;
    }
    return false;
}

namespace {

bool isWord(const QString& pattern, QLatin1String word)
{
    return pattern.simplified().compare(word, Qt::CaseInsensitive) == 0;
}

// A quantity as stored: whole units without a point, a part of a unit to the
// places it has (to four), thousands grouped: "1,500", "2.5", "0.25". A
// pattern of whole numbers would print 2.5 units as 3 beside the amount of
// 2.5.
constexpr QStringView kQuantityPattern = u"#,##0.####";

// The pattern a template's word for a unit price or a quantity stands for.
QString wordPattern(const QString& pattern)
{
    if (isWord(pattern, QLatin1String("price")))
        return vb::kUnitPricePattern.toString();
    if (isWord(pattern, QLatin1String("quantity")))
        return kQuantityPattern.toString();
    return pattern;
}

} // namespace

ValueFormat::ValueFormat(const QString& pattern)
    : pattern_(wordPattern(pattern)),
      isDate_(!pattern_.isEmpty() && isDatePattern(pattern_)),
      quantity_(isWord(pattern, QLatin1String("quantity")))
{
    if (isDate_) datePattern_ = qtDatePattern(pattern_);
    if (datePattern_ == u"MM/dd/yyyy") direct_ = Direct::MonthDayYear;
    else if (!isDate_ && isPlainNumberPattern(pattern_, grouped_, decimals_)) direct_ = Direct::Number;
}

// The digits of a plain number pattern, rounded half away from zero on the
// number's 15 significant digits as the shared formatter rounds. Where those
// digits and the binary value could round apart (a value within a few units
// of the 15th digit of a half), and for numbers too large for exact integer
// digits, the shared formatter writes it.
QString ValueFormat::formatNumber(double x) const
{
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const double scaled = std::abs(x) * kScale[decimals_];
    if (!(scaled < 1e15)) return vb::format(x, pattern_);
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::abs(fraction - 0.5) <= scaled * 1e-14) return vb::format(x, pattern_);
    unsigned long long n = (unsigned long long)whole + (fraction > 0.5 ? 1 : 0);
    const bool negative = x < 0 && n != 0;
    char digits[24];
    int count = 0;
    do {
        digits[count++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0 || count <= decimals_);
    const int integerDigits = count - decimals_;
    QString out(qsizetype(negative) + integerDigits + (grouped_ ? (integerDigits - 1) / 3 : 0) +
                    (decimals_ > 0 ? decimals_ + 1 : 0),
                Qt::Uninitialized);
    QChar* at = out.data();
    if (negative) *at++ = u'-';
    for (int i = count - 1; i >= 0; --i) {
        *at++ = QChar(u'0' + (digits[i] - '0'));
        if (i == decimals_ && decimals_ > 0) *at++ = u'.';
        else if (grouped_ && i > decimals_ && (i - decimals_) % 3 == 0) *at++ = u',';
    }
    return out;
}

std::optional<QString> ValueFormat::formatDate(QDate d) const
{
    if (direct_ != Direct::MonthDayYear || !d.isValid()) return std::nullopt;
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 1 || year > 9999) return std::nullopt;
    QString out(10, Qt::Uninitialized);
    QChar* at = out.data();
    putDigits(at, month, 2);
    *at++ = u'/';
    putDigits(at, day, 2);
    *at++ = u'/';
    putDigits(at, year, 4);
    return out;
}

std::optional<QString> ValueFormat::formatFigure(double x) const
{
    if (direct_ != Direct::Number) return std::nullopt;
    return formatNumber(x);
}

QString ValueFormat::format(const QVariant& value) const
{
    if (!value.isValid() || value.isNull()) return {};
    if (direct_ == Direct::MonthDayYear &&
        (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)) {
        const QDate d = value.typeId() == QMetaType::QDate ? *static_cast<const QDate*>(value.constData())
                                                           : static_cast<const QDateTime*>(value.constData())->date();
        if (auto text = formatDate(d)) return *std::move(text);
    }
    if (isDate_) {
        if (const auto dt = asDateTime(value)) return dt->toString(datePattern_);
        return value.toString();
    }
    double x = 0;
    if (direct_ == Direct::Number && numericValue(value, x)) return formatNumber(x);
    if (quantity_ && numericValue(value, x)) {
        QString text = vb::format(x, pattern_);
        if (text.endsWith(u'.')) text.chop(1);
        return text;
    }
    if (!pattern_.isEmpty() && numericValue(value, x)) return vb::format(x, pattern_);
    switch (value.typeId()) {
    case QMetaType::QString: return *static_cast<const QString*>(value.constData());
    case QMetaType::Double: case QMetaType::Float: return vb::cstr(value.toDouble());
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("MM/dd/yyyy"))
                                        : dt.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    }
    default: break;
    }
    if (value.metaType().id() == qMetaTypeId<qint16>()) return QString::number(value.value<qint16>());
    return value.toString();
}

QString formatValue(const QVariant& value, const QString& pattern)
{
    return ValueFormat(pattern).format(value);
}

} // namespace report
