#include "entry/PostedSlipPrint.h"

#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"

#include <exception>
#include <optional>

namespace entry {

namespace {

// The reason the print failed; nothing when it printed.
std::optional<QString> tryPrint(const std::function<void()>& print)
{
    try {
        print();
        return std::nullopt;
    } catch (const vb::AppError& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}

} // namespace

bool printPostedSlip(const QString& slip, const std::function<void()>& print, const QString& document)
{
    const std::optional<QString> failure = tryPrint(print);
    return !failure || reprintFailedSlip(slip, *failure, print, document);
}

bool reprintFailedSlip(const QString& slip, const QString& reason, const std::function<void()>& print,
                       const QString& document)
{
    std::optional<QString> failure = reason;
    while (failure) {
        const int answer = vb::MsgBox(
            document + QLatin1Char(' ') + slip + QStringLiteral(" was posted, but it could not be printed:\r\n")
                + *failure
                + QStringLiteral("\r\nPrint it again? (It can also be printed later from the List of Posted "
                                 "Medicines.)"),
            vb::vbYesNo | vb::vbExclamation, QStringLiteral("MESSAGE"));
        if (answer != vb::vbYes)
            return false;
        failure = tryPrint(print);
    }
    return true;
}

} // namespace entry
