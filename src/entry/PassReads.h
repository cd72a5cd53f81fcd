#pragma once
// What a posting pass reads once for all of its lines instead of once a line:
// the server's time, at its first posted line, and the descriptions its print
// rows carry, at its first print row. Each pass starts afresh (begin), so a
// pass retried after an error reads them again inside its own transaction.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace hospital {
class DrugObject;
struct StockCardLine;
} // namespace hospital

namespace entry {

class PassReads {
public:
    // A pass begins that posts the items of these codes.
    void begin(const QStringList& codes);
    // The server's time of the pass's lines.
    QString postedAt();
    // A line that writes a print row carries its item's description.
    void describe(hospital::StockCardLine& card, const QString& code, const hospital::DrugObject& drug);

private:
    QStringList codes_;
    QString postedAt_;
    std::optional<QHash<QString, QString>> descriptions_;
};

} // namespace entry
