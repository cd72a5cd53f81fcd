#pragma once
// A number of an entry line together with the text its cell shows. The
// forms compute and post with `value`, which is always the number the text
// shows (the text read back the way the runtime reads a cell), so that what
// is posted is what the pharmacist saw; `text` is what the grid shows.
#include <QString>
#include <QStringView>

namespace entry {

struct ShownNumber {
    QString text;
    double value = 0;

    // The number in a format pattern ("######.00") or as plain number text.
    static ShownNumber formatted(double number, QStringView pattern);
    static ShownNumber plain(double number);
    // An amount as every money cell shows it: to the cent ("1440.00").
    static ShownNumber money(double number);
    // A text from the database or the editor, worth its leading number.
    static ShownNumber fromText(const QString& text);

    // Whether the text is a number at all ("", "n/a" and "XXX" are not).
    bool isNumber() const;
    bool operator==(const ShownNumber&) const = default;
};

} // namespace entry
