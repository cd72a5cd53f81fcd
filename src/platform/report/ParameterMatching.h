#pragma once
// Filling a report's parameters from the values a caller knows: by position
// (the template's own order) or by name under one of three comparison rules.
#include <QString>
#include <QVariant>
#include <QVector>

namespace report {

class Report;

enum class NameRule {
    TrimmedUpper, // the template's name without outer blanks, upper-cased, equals the caller's name
    Exact,        // names equal as written: case and blanks count
    UpperOnly,    // the template's name upper-cased (blanks kept) equals the caller's name
};

struct NamedValue {
    QString name; // as the caller writes it (upper case for the upper-case rules)
    QVariant value;
};

bool nameMatches(const QString& templateName, const QString& callerName, NameRule rule);

// Walks the template's parameters in order and gives each the value of the
// first caller name that matches it. Parameters no name matches get nothing;
// caller names the template lacks are ignored. Returns how many were set.
int fillByName(Report& report, const QVector<NamedValue>& values, NameRule rule = NameRule::TrimmedUpper);

// Gives parameter i the value at index i; parameters beyond the values get
// nothing and values beyond the parameters are unused.
int fillByPosition(Report& report, const QVariantList& values);

} // namespace report
