#pragma once
// "Key=Value;Key=Value" connection strings: keys are case-insensitive, values
// may be wrapped in braces or quotes (and then hold ';').
#include <QList>
#include <QPair>
#include <QString>

namespace db {

class ConnectionString {
public:
    explicit ConnectionString(const QString& text);

    bool has(const QString& key) const;
    // The value of the first of the given keys present, else fallback.
    QString value(const QString& key, const QString& fallback = {}) const;
    QString value(std::initializer_list<QString> keys, const QString& fallback = {}) const;

    // Pairs as written, in order.
    const QList<QPair<QString, QString>>& pairs() const { return pairs_; }

    // The string without the given keys (values rewritten in braces when needed).
    QString without(std::initializer_list<QString> keys) const;

    // The text with every password value replaced by "****", for logs and captions.
    static QString masked(const QString& text);

private:
    QList<QPair<QString, QString>> pairs_;
};

} // namespace db
