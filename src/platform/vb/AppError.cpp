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

void AppError::raiseWithSource(const QString& source) const
{
    throw withSource(source);
}

AppError runtimeError(long number)
{
    switch (number) {
    case err::TypeMismatch: return AppError(number, QStringLiteral("Type mismatch"));
    case err::Overflow: return AppError(number, QStringLiteral("Overflow"));
    case err::DivisionByZero: return AppError(number, QStringLiteral("Division by zero"));
    case err::InvalidProcedureCall:
        return AppError(number, QStringLiteral("Invalid procedure call or argument"));
    case err::InvalidUseOfNull: return AppError(number, QStringLiteral("Invalid use of Null"));
    default: return AppError(number, QStringLiteral("Application-defined or object-defined error"));
    }
}

void rethrowWithSource(const QString& source)
{
    try {
        throw;
    } catch (const AppError& e) {
        e.raiseWithSource(source);
        throw; // not reached: the error raises itself with its source
    } catch (const std::exception& e) {
        throw AppError(-1, QString::fromStdString(e.what()), source);
    }
}

QString errorDescription(const std::exception& e)
{
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        return app->description();
    return QString::fromUtf8(e.what());
}

} // namespace vb
