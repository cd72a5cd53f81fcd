#include "platform/vb/Clock.h"

namespace vb {

namespace {

QDateTime& fixedNow()
{
    static QDateTime fixed;
    return fixed;
}

} // namespace

QDateTime Now()
{
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

void setFixedNow(const QDateTime& time)
{
    fixedNow() = time;
}

} // namespace vb
