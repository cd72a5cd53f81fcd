#pragma once
// Finding a template file in a report folder. The names callers use do not
// always match the letter case on disk ("OPDChargeSlip_Barcode.rpt" and
// "ChargeSlip_BarCode"), and Linux file names are case-sensitive, so a name
// is matched exactly first and then without regard to case.
#include <QString>

namespace report {

// The path of `fileName` inside `folder`; when no file of that spelling
// exists, the one whose name differs only in case. `fileName` must be a
// plain file name (no folder part); an empty result means not found.
QString findTemplate(const QString& folder, const QString& fileName);

// The same lookup for any file of a report folder (a template's pictures).
QString findReportFile(const QString& folder, const QString& fileName);

// Like findTemplate, but raises vb::AppError (err::TemplateNotFound) when
// there is no such file.
QString requireTemplate(const QString& folder, const QString& fileName);
// That error's message: the template, the folder it is not in, and who can
// put it back.
QString templateMissing(const QString& fileName, const QString& folder);

// True for a name that may be used as one path component (a site folder):
// letters, digits, '_' and '-' only.
bool isPlainFolderName(const QString& name);

} // namespace report
