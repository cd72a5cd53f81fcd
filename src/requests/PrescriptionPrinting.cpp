/*
 * Prints one patient's prescriptions of one doctor and kind. prescriptionsToPrint reads the rows
 * and replaces each quantity with what a matching request line issued. printPrescriptionRows then
 * saves the doctor's signature picture beside the template and prints each row directly. The
 * template is the site's own when its report folder has one, else the shared one. When no row
 * prints, a message says why and names the doctors whose prescriptions the patient does have.
 */
#include "requests/PrescriptionPrinting.h"

#include "core/ItemSearch.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateFiles.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "reports/ReportLaunch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace requests {

namespace {
const QString kTemplate = QStringLiteral("DocPrescription.rpt");
const QString kSignatureFile = QStringLiteral("DocSign.bmp");

// The site's own template, else the shared one of the report folder ("" when
// neither exists).
QString prescriptionTemplate()
{
    // An empty client folder goes straight to the shared report folder.
    const QString site = reports::ClientReportFolder();
    if (!site.isEmpty()) {
        const QString path = report::findTemplate(site, kTemplate);
        if (!path.isEmpty())
            return path;
    }
    return report::findTemplate(reports::ReportFolder(), kTemplate);
}
// Why nothing printed, and what prints the patient's prescriptions: they
// are another doctor's when the doctor in the box has none. After a
// Print/Save its slip went out and the form closes over orders no longer
// waiting, whose prescriptions nothing prints again: only whose they are is
// said.
QString nothingPrinted(const QString& what, const QString& doctor, const QStringList& doctors, bool afterSave)
{
    QString next;
    // One other doctor is named on their own and several are joined with commas; with none,
    // nothing is added.
    if (doctors.size() == 1)
        next = afterSave ? QStringLiteral(" This patient's %1 is doctor %2's.").arg(what, doctors.constFirst())
                         : QStringLiteral(" This patient's %1 is doctor %2's: put %2 in the Doctor box, then press "
                                          "Print Prescription.").arg(what, doctors.constFirst());
    else if (doctors.size() > 1)
        next = afterSave ? QStringLiteral(" This patient's %1 is another doctor's (%2).")
                               .arg(what, doctors.join(QStringLiteral(", ")))
                         : QStringLiteral(" This patient's %1 is another doctor's (%2): put one of them in the "
                                          "Doctor box, then press Print Prescription.")
                               .arg(what, doctors.join(QStringLiteral(", ")));
    const QString lead =
        afterSave ? QStringLiteral("No prescription was printed: ") : QStringLiteral("Nothing was printed: ");
    // An empty doctor code gets its own reason instead of "no prescription of doctor".
    if (doctor.isEmpty())
        return lead + QStringLiteral("no requesting doctor is given.") + next;
    return lead + QStringLiteral("this patient has no %1 of doctor %2.").arg(what, doctor) + next;
}
} // namespace

void showIssuedQuantities(QList<PrescriptionRow>& rows, const RequestLines& lines,
                          const std::function<QString(const RequestLine&)>& orderedName)
{
    // Each row can be taken by one line only, so two lines of the same item fill two rows in turn.
    QList<bool> taken(rows.size(), false);
    for (const RequestLine& line : lines) {
        // Cancelled lines and lines without a code issue nothing and take no row.
        if (line.status == LineStatus::Cancelled || vb::trim(line.code).isEmpty())
            continue;
        const QString name = orderedName(line).simplified();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Name and description are compared with whitespace collapsed and case ignored: "
            // Amoxicillin  500mg " matches a line named "amoxicillin 500mg".
            const QString prescribed = (vb::trim(rows[i].itemName) + QLatin1Char(' ') + vb::trim(rows[i].itemDesc))
                                           .simplified();
            if (taken[i] || prescribed.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            taken[i] = true;
            const QString issued = vb::trim(line.issued.text);
            // A set-aside line, or one whose issued text is not a number, still takes the row but
            // leaves the prescribed quantity.
            if (!line.isSetAside() && vb::isNumeric(issued))
                rows[i].quantity = issued;
            break;
        }
    }
}

QString DoctorSignatureFile()
{
    // The template reads its pictures from its own folder, so the signature
    // goes beside whichever template the print will use.
    const QString templatePath = prescriptionTemplate();
    // Empty when no template is found, and SaveDoctorSignature then writes nothing.
    return templatePath.isEmpty() ? QString() : QFileInfo(templatePath).dir().filePath(kSignatureFile);
}

bool SaveDoctorSignature(const QString& doctorCode)
{
    const QString path = DoctorSignatureFile();
    // Nothing is written unless the template's folder exists.
    if (path.isEmpty() || !QFileInfo(QFileInfo(path).path()).isDir())
        return false;
    QByteArray picture;
    try {
        picture = doctorSignature(doctorCode);
    } catch (const std::exception&) {
        // A failed read counts as having no signature.
        picture.clear();
    }
    if (picture.isEmpty()) {
        // With no signature the old file is removed, so an earlier doctor's picture does not stay
        // beside the template.
        QFile::remove(path);
        return false;
    }
    // QSaveFile replaces the target only on commit; any failed step removes the target as well.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() || !file.commit()) {
        QFile::remove(path);
        return false;
    }
    return true;
}

void PrintPrescription(const PrescriptionRow& line)
{
    const QString path = prescriptionTemplate();
    // With no template found, requireTemplate is asked for the shared one instead.
    auto r = report::Report::open(path.isEmpty() ? report::requireTemplate(reports::ReportFolder(), kTemplate) : path);
    const QVector<report::NamedValue> values{
        {QStringLiteral("ITEMNAME"), vb::trim(line.itemName)},
        {QStringLiteral("ITEMDESC"), vb::trim(line.itemDesc)},
        {QStringLiteral("DOSAGE"), vb::trim(line.dosage)},
        {QStringLiteral("QUANTITY"), vb::trim(line.quantity)},
        {QStringLiteral("PATIENTNAME"), vb::trim(line.patientName)},
        {QStringLiteral("DOCTOR"), vb::trim(line.doctor)},
        {QStringLiteral("ISDOCTOR"), vb::trim(line.isDocSign)},
        {QStringLiteral("PTR"), vb::trim(line.ptr)},
        {QStringLiteral("PRC"), vb::trim(line.prc)},
        {QStringLiteral("TIN"), vb::trim(line.tin)},
        {QStringLiteral("S2"), vb::trim(line.s2)},
        {QStringLiteral("REMARKS"), vb::trim(line.remarks)},
    };
    // Each template parameter is filled by name with its trimmed value.
    report::fillByName(*r, values);
    r->pointTablesAt(QStringLiteral("Inventory"));
    // The document is printed directly, with no viewer shown.
    report::printDirect(reports::PrepareDocument(*r), 1);
}

QList<PrescriptionRow> prescriptionsToPrint(const QString& patientId, const QString& doctorCode, const QString& kind,
                                            const RequestLines& lines)
{
    QList<PrescriptionRow> rows = prescriptionRows(patientId, doctorCode, kind);
    showIssuedQuantities(rows, lines, [](const RequestLine& line) {
        // A line that took a substitute still answers the prescription of
        // the item its request asks for.
        const QString ordered = vb::trim(line.requestedCode);
        // Without a requested code that differs from the line's code, the line's own description
        // is the name matched.
        if (ordered.isEmpty() || ordered.compare(vb::trim(line.code), Qt::CaseInsensitive) == 0)
            return line.description;
        const std::optional<hospital::DrugItem> item = core::searchItemByCode(ordered);
        // When the requested item is not found, the line's description is matched instead.
        return item ? item->DrugName + QLatin1Char(' ') + item->Description : line.description;
    });
    return rows;
}

int printPrescriptionRows(const QList<PrescriptionRow>& rows, const QString& patientId, const QString& doctorCode,
                          const QString& kind, bool afterSave)
{
    // The save's result is ignored: the rows print whether or not a signature file was written.
    SaveDoctorSignature(doctorCode);
    for (const PrescriptionRow& row : rows)
        PrintPrescription(row);
    // Returns the count of rows printed; only an empty list leads to the message.
    if (!rows.isEmpty())
        return int(rows.size());
    const QString doctor = vb::trim(doctorCode);
    const QString what =
        kind == kHomeMedicineKind ? QStringLiteral("take-home prescription") : QStringLiteral("prescription");
    // The patient's doctors for this kind are looked up only when nothing printed, to say whose
    // prescriptions exist.
    vb::MsgBox(nothingPrinted(what, doctor, prescriptionDoctors(patientId, kind), afterSave), vb::vbInformation,
               QStringLiteral("Message"));
    return 0;
}

int PrintPrescriptions(const QString& patientId, const QString& doctorCode, const QString& kind,
                       const RequestLines& lines, bool afterSave)
{
    // Reads the rows with the issued quantities, then prints them or explains why nothing printed.
    return printPrescriptionRows(prescriptionsToPrint(patientId, doctorCode, kind, lines), patientId, doctorCode, kind,
                                 afterSave);
}

} // namespace requests
