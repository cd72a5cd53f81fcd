#pragma once
// The widest values a report of the demo hospital can print in a template's
// fields. A field takes what the template's query writes for it from the
// demo: the values of the columns its expression reads, the texts it writes
// ('Returned', 'Adjusted'), or a name it composes (a medicine with its
// description, a patient's, a doctor's or a user's full name); a field the
// query selects as it is takes the demo's values of its name. A date takes
// the widest text its pattern prints; a figure the demo has no column for
// (a total, a count) the demo's widest amount or quantity, either sign.
#include "platform/report/Template.h"
#include "support/HospitalDb.h"

#include <QFont>
#include <QHash>
#include <QVariant>
#include <QVector>
#include <functional>

class WidestValues {
public:
    explicit WidestValues(const testsupport::HospitalDb& demo);

    // The value whose text, as the column prints it in `font`, is widest;
    // null when the demo holds nothing for the column.
    QVariant forColumn(const report::ColumnDef& column, const report::Template& t, const QFont& font) const;
    // The same for a field a text line prints ({$Field}) and a parameter
    // ({?NAME}), printed as they are.
    QVariant forField(const QString& field, const report::Template& t, const QFont& font) const;
    QVariant forParameter(const report::ParameterDef& parameter, const QFont& font) const;

private:
    using ColumnValues = std::function<QVector<QVariant>(const QString& qualifier, const QString& column)>;
    QVector<QVariant> candidates(const report::Template& t, const QString& field) const;
    QVector<QVariant> printedBy(const QString& expression, const ColumnValues& valuesOf) const;
    QVector<QVariant> composition(int index) const;
    QVariant widest(const QVector<QVariant>& values, const QString& pattern, const QFont& font) const;

    const testsupport::HospitalDb& demo_;
    QHash<QString, QVector<QVariant>> byName_; // a column's lower-case name -> its distinct values
    QHash<QString, QHash<QString, QVector<QVariant>>> byTable_; // table -> column -> values (lower-case names)
};
