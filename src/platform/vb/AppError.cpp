#include "platform/vb/AppError.h"

#include <exception>

namespace vb {

AppError::AppError(long number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString())
    , number_(number)
    , description_(description)
    , source_(source)
{
}

AppError AppError::withSource(const QString& source) const
{
    return AppError(number_, description_, source);
}

void rethrowWithSource(const QString& source)
{
    try {
        throw;
    } catch (const AppError& e) {
        throw e.withSource(source);
    } catch (const std::exception& e) {
        throw AppError(-1, QString::fromStdString(e.what()), source);
    }
}

} // namespace vb
