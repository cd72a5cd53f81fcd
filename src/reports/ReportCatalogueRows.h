#pragma once
// What the catalogue's row files build their rows with: a value by name, a
// row with its caption, template and values, and the two dates of a range,
// as the requester wrote them or rewritten as days.
#include "reports/ReportCatalogue.h"

namespace reports {

using CatalogueValues = QVector<report::NamedValue>;

report::NamedValue named(const char* name, const QVariant& value);
// An amount of money, handed to the template as the number it is.
report::NamedValue named(const char* name, vb::Money amount);

ReportCatalogueRow row(int code, const char* caption, const char* file,
                       std::function<CatalogueValues(const frmView&)> values);

// StartDate and EndDate as the requester wrote them (an end may carry
// " 23:59:59.99").
CatalogueValues rangeAsSet(const frmView& v, const char* startName = "@STARTDATE", const char* endName = "@ENDDATE");
// StartDate and EndDate rewritten as days (RewrittenDay).
CatalogueValues rangeRewritten(const frmView& v, const char* startName = "@STARTDATE",
                               const char* endName = "@ENDDATE");

} // namespace reports
