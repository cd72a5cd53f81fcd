#pragma once
// Revoking a cash assessment or a surcharge says what the database did: in
// one transaction its lines are read, the revoking statement is sent, and
// they are read again; the outcome is the lines it revoked, else why none
// was (gone, paid, or revoked before).
#include <QString>
#include <functional>

namespace core {

struct RevokeOutcome {
    int revoked = 0;       // lines the statement revoked
    QString nothingWhy;    // "Nothing was revoked: ..." when it revoked none
};

// what names the document in the message ("assessment", "surcharge"). A
// statement that does not leave paid lines alone is not sent for a document
// with a paid line (paidLinesLeftAlone false). Database errors are raised.
RevokeOutcome revokeCashDocument(const QString& refNum, const QString& what, bool paidLinesLeftAlone,
                                 const std::function<void()>& statement);

} // namespace core
