#pragma once
// The runtime's string functions where their rules differ from QString's:
// Trim removes blanks only (never tabs or line ends), positions count from 1,
// and a count beyond the text is not an error.
#include <QString>

namespace vb {

QString trim(QStringView text);
QString ltrim(QStringView text);
QString rtrim(QStringView text);

QString ucase(QStringView text);
QString lcase(QStringView text);

// Left/Right: the first/last `length` characters, the whole text when shorter.
// A negative length raises 5 (Invalid procedure call or argument).
QString left(QStringView text, qsizetype length);
QString right(QStringView text, qsizetype length);

// Mid: from the 1-based position `start`, `length` characters (the rest of
// the text when negative, the default). A start below 1 raises 5.
QString mid(QStringView text, qsizetype start, qsizetype length = -1);

// InStr: the 1-based position of `search` in `text` from `start`, 0 when
// absent; compares exactly, case included. An empty search gives `start`
// (when it lies within the text).
qsizetype inStr(QStringView text, QStringView search, qsizetype start = 1);

// Space: `count` blanks.
QString space(qsizetype count);

// A sentence of a message that begins with a name or a value put together
// ("request 6 (line 3) of OME20 is pending too."): its first letter becomes
// a capital, as every sentence a box shows begins; the rest stays as it is.
QString sentence(QStringView text);

} // namespace vb
