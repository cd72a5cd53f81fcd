#include "platform/vb/Text.h"

#include "platform/vb/AppError.h"

#include <algorithm>

namespace vb {

namespace {
void requireNonNegative(qsizetype n)
{
    if (n < 0)
        throw runtimeError(err::InvalidProcedureCall);
}
} // namespace

QString ltrim(QStringView text)
{
    qsizetype b = 0;
    while (b < text.size() && text[b] == u' ')
        ++b;
    return text.mid(b).toString();
}

QString rtrim(QStringView text)
{
    qsizetype e = text.size();
    while (e > 0 && text[e - 1] == u' ')
        --e;
    return text.left(e).toString();
}

QString trim(QStringView text)
{
    return ltrim(rtrim(text));
}

QString ucase(QStringView text) { return text.toString().toUpper(); }
QString lcase(QStringView text) { return text.toString().toLower(); }

QString left(QStringView text, qsizetype length)
{
    requireNonNegative(length);
    return text.left(std::min(length, text.size())).toString();
}

QString right(QStringView text, qsizetype length)
{
    requireNonNegative(length);
    return text.right(std::min(length, text.size())).toString();
}

QString mid(QStringView text, qsizetype start, qsizetype length)
{
    if (start < 1)
        throw runtimeError(err::InvalidProcedureCall);
    if (start > text.size())
        return {};
    const QStringView rest = text.mid(start - 1);
    return (length < 0 ? rest : rest.left(std::min(length, rest.size()))).toString();
}

qsizetype inStr(QStringView text, QStringView search, qsizetype start)
{
    if (start < 1)
        throw runtimeError(err::InvalidProcedureCall);
    if (start > text.size())
        return 0;
    if (search.isEmpty())
        return start;
    const qsizetype at = text.indexOf(search, start - 1, Qt::CaseSensitive);
    return at < 0 ? 0 : at + 1;
}

QString space(qsizetype count)
{
    requireNonNegative(count);
    return QString(count, u' ');
}

QString sentence(QStringView text)
{
    QString out = text.toString();
    const auto first = std::find_if(out.begin(), out.end(), [](QChar c) { return c.isLetter(); });
    if (first != out.end())
        *first = first->toUpper();
    return out;
}

} // namespace vb
