#pragma once
// An opened report: a template with the values given to its parameters, its
// title and comments texts, its tables' locations and, once run, its rows.
// The data query runs on the connection it is given (the session already
// open): a report never logs on by itself and never holds credentials.
#include "platform/report/RowStore.h"
#include "platform/report/Template.h"

#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace report {

// The rows the data query returned, read once in order and kept compactly (a
// long result on disk): a value becomes a QVariant again when a page or an
// export reads it.
struct DataSet {
    QStringList columns;
    std::shared_ptr<const RowStore> rows; // shared by the report's copies
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when absent
    int rowCount() const { return rows ? rows->rowCount() : 0; }
    QVariant value(int row, int column) const { return rows ? rows->value(row, column) : QVariant(); } // null outside
};

class Report {
public:
    // A rule of the program that every row the query reads passes, as it
    // comes: it may rewrite the row's values, found by the query's column
    // names (what a customer was charged for a stored line, say), so that a
    // paper prints the figure the program's one rule gives.
    using RowRule = std::function<void(const QStringList& columns, QVector<QVariant>& values)>;

    explicit Report(Template t);

    // Opens a template file (see TemplateFiles.h to find one by name).
    static std::shared_ptr<Report> open(const QString& path);

    const Template& definition() const { return template_; }
    QString name() const { return template_.baseName; }

    int parameterCount() const { return template_.parameters.size(); }
    const ParameterDef& parameter(int index) const { return template_.parameters.at(index); }

    // Gives parameter `index` its current value, converted to the declared
    // type. Raises vb::AppError (err::BadParameterValue) when the value does
    // not convert (a text that is no number for a number, no date for a date).
    void setParameterValue(int index, const QVariant& value);
    bool hasValue(int index) const { return values_.at(index).has_value(); }
    // The value given, or a null QVariant for a parameter that received none.
    QVariant value(int index) const;
    // The value of the parameter named exactly so (null when none or absent).
    QVariant value(const QString& name) const;

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    QString comments() const { return comments_; }
    void setComments(const QString& comments) { comments_ = comments; }

    // Points every table at `database`: the location keeps the part from its
    // first "." on ("Patient_Data.dbo.tbPatient" -> "Inventory.dbo.tbPatient").
    // Only the tables whose location contains `onlyContaining` move when it is
    // given. Raises vb::AppError (err::BadTableLocation) for a database name
    // that is not a plain name or a location without a ".".
    void pointTablesAt(const QString& database, const QString& onlyContaining = {});
    QString tableLocation(int index) const { return locations_.at(index); }

    // The statement the data query sends, with a '?' for every parameter
    // reference, and the values bound to them in order.
    QString statement() const;
    QVariantList boundValues() const;

    // Runs the data query on the session's connection, reading its rows
    // forward. A template without a query has one empty row, so that its
    // texts print once. Raises vb::AppError for the server's errors and
    // (err::RowsNotKept) when a long result cannot go to a temporary file.
    void run(db::Connection& connection);
    // The rule the rows pass when the query runs (none by default).
    void setRowRule(RowRule rule) { rowRule_ = std::move(rule); }
    const RowRule& rowRule() const { return rowRule_; }
    bool hasRun() const { return ran_; }
    const DataSet& data() const { return data_; }

private:
    Template template_;
    QVector<std::optional<QVariant>> values_;
    QStringList locations_;
    QString title_;
    QString comments_;
    DataSet data_;
    RowRule rowRule_;
    bool ran_ = false;
};

// Converts a value to a parameter type; raises err::BadParameterValue.
QVariant convertParameterValue(const QVariant& value, ParameterType type, const QString& parameterName);

} // namespace report
