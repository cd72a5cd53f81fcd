#pragma once
// The runtime's error object: a number, a description and the place that
// raised it. Routines that trap an error and pass it on give it their own
// source ("mdlMain.AppendStockCard") and keep number and description.
#include <QString>
#include <stdexcept>

namespace vb {

class AppError : public std::runtime_error {
public:
    AppError(long number, const QString& description, const QString& source = {});

    long number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }

    // The same error with another source.
    AppError withSource(const QString& source) const;
    // Raises the same error, of its own kind, with another source (a
    // refusal raised under a routine that names itself stays a refusal).
    [[noreturn]] virtual void raiseWithSource(const QString& source) const;

private:
    long number_;
    QString description_;
    QString source_;
};

// Inside a catch block: raises the error being handled again with a new
// source. Errors that are not AppError become AppError with number -1 (the
// runtime's "automation error" stands in for foreign exceptions).
[[noreturn]] void rethrowWithSource(const QString& source);

// The text a message gives for an error: an AppError's description, what any
// other exception says otherwise.
QString errorDescription(const std::exception& e);

// Well-known numbers of the old runtime.
namespace err {
constexpr long TypeMismatch = 13;
constexpr long Overflow = 6;
constexpr long DivisionByZero = 11;
constexpr long InvalidProcedureCall = 5;
constexpr long InvalidUseOfNull = 94;
constexpr long ItemNotFound = 3265;      // field name not in a recordset
constexpr long NoCurrentRecord = 3021;   // BOF or EOF is true
constexpr long Unspecified = -2147467259; // a data provider's unspecified error
}

// The error the runtime raises for a well-known number, with its own
// description ("Type mismatch", "Overflow", ...).
AppError runtimeError(long number);

} // namespace vb
