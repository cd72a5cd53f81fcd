#pragma once
// How report cells turn values into text. A pattern is read once per column
// or placeholder, not once per printed value.
#include <QString>
#include <QVariant>

namespace report {

class ValueFormat {
public:
    // A number or date pattern ("#,##0.00", "mm/dd/yyyy"), "price": a unit
    // price as every paper prints it (platform/vb/UnitPrice.h), or "list
    // price": one to the cent beside an amount in its site's layout.
    explicit ValueFormat(const QString& pattern = {});
    QString format(const QVariant& value) const;

private:
    QString pattern_;
    QString datePattern_; // the Qt form of a date pattern; empty for other patterns
    bool isDate_ = false;
};

// A value that counts as a number in a total: a number, or a text that reads as one.
bool numericValue(const QVariant& value, double& x);

} // namespace report
