#include "requests/PrescriptionPrinting.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateFiles.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Conversions.h"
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
    const QString site = reports::ClientReportFolder();
    if (!site.isEmpty()) {
        const QString path = report::findTemplate(site, kTemplate);
        if (!path.isEmpty())
            return path;
    }
    return report::findTemplate(reports::ReportFolder(), kTemplate);
}
} // namespace

void SaveRequestQuantities(const ui::FlexGrid& g, const RequestColumns& c, const QString& patientId)
{
    db::Connection& conn = core::SQLConnection();
    for (int r = 1; r < g.rows(); ++r) {
        const QString status = vb::trim(g.textMatrix(r, c.dosage));
        const QString quantity = vb::trim(g.textMatrix(r, c.issued));
        const QString item = vb::trim(g.textMatrix(r, c.code));
        if (status == kCancelled || status == kDelayed || item.isEmpty() || !vb::isNumeric(quantity))
            continue;
        conn.execute(QStringLiteral("Update Station..tbNurseCommunicationFile set Quantity = ? where IDNum = ? and "
                                    "ItemID = ? and (RecordStatus = '' or RecordStatus = ' ' or RecordStatus is null)"),
                     {vb::cdbl(quantity), patientId, item});
    }
}

QString DoctorSignatureFile()
{
    // The template reads its pictures from its own folder, so the signature
    // goes beside whichever template the print will use.
    const QString templatePath = prescriptionTemplate();
    return templatePath.isEmpty() ? QString() : QFileInfo(templatePath).dir().filePath(kSignatureFile);
}

bool SaveDoctorSignature(const QString& doctorCode)
{
    const QString path = DoctorSignatureFile();
    if (path.isEmpty() || !QFileInfo(QFileInfo(path).path()).isDir())
        return false;
    QByteArray picture;
    try {
        const db::Recordset rs = core::SQLConnection().execute(
            QStringLiteral("Select top 1 DbImage from build_file..tbdbimage where IDKey = ? and FieldName = 'Doctor Sign'"),
            {vb::trim(doctorCode)});
        if (core::field::hasRow(rs))
            picture = rs.field(QStringLiteral("DbImage")).toByteArray();
    } catch (const std::exception&) {
        picture.clear();
    }
    if (picture.isEmpty()) {
        QFile::remove(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() || !file.commit()) {
        QFile::remove(path);
        return false;
    }
    return true;
}

void PrintPrescription(const PrescriptionLine& line)
{
    const QString path = prescriptionTemplate();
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
    report::fillByName(*r, values);
    r->pointTablesAt(QStringLiteral("Inventory"));
    report::printDirect(reports::PrepareDocument(*r), 1);
}

int PrintPrescriptions(const QString& patientId, const QString& doctorCode, const QString& kind)
{
    SaveDoctorSignature(doctorCode);
    db::Recordset lines = core::SQLConnection().execute(
        QStringLiteral("INVENTORY..Pharma_GetPrescription ?, ?, ?"), {patientId, doctorCode, kind});
    int printed = 0;
    auto text = [&lines](const char* name) { return vb::trim(core::field::textOr(lines.field(QString::fromLatin1(name)))); };
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        PrintPrescription({text("ItemName"), text("ItemDesc"), text("Dosage"), text("Quantity"), text("PatientName"),
                           text("Doctor"), text("PRC"), text("PTR"), text("TIN"), text("STwo"), text("isDocSign"),
                           text("Remarks")});
        ++printed;
    }
    return printed;
}

} // namespace requests
