#include "reports/ReportCatalogue_Posted.h"

#include "reports/frmView.h"

namespace reports {

using report::NamedValue;

namespace {

// The list's totals, as numbers; the out-patient list has no adjusted total.
QVector<NamedValue> totals(const frmView& v, bool adjusted)
{
    QVector<NamedValue> out{{QStringLiteral("TOTALPOSTED"), v.TotalPosted},
                            {QStringLiteral("TOTALRETURNED"), v.TotalReturned},
                            {QStringLiteral("TOTALDISCOUNT"), v.TotalDiscount}};
    if (adjusted)
        out.append({QStringLiteral("TOTALADJUSTED"), v.TotalAdjusted});
    return out;
}

ReportCatalogueRow postedList(int code, const char* caption, const char* file, const char* idParameter, bool adjusted)
{
    ReportCatalogueRow r;
    r.code = code;
    r.caption = QString::fromLatin1(caption);
    r.file = QString::fromLatin1(file);
    const QString id = QString::fromLatin1(idParameter);
    r.values = [id, adjusted](const frmView& v) {
        return QVector<NamedValue>{{id, v.AdmNum}} + totals(v, adjusted) + HospitalPair();
    };
    return r;
}

} // namespace

QVector<ReportCatalogueRow> PostedListCatalogueRows()
{
    QVector<ReportCatalogueRow> rows;
    rows << postedList(9, "List of Posted Medicines (In-Patient)", "PostedByIndividual.rpt", "@STRIDNUM", true)
         << postedList(10, "List of Posted Medicines (Out-Patient)", "PostedByIndividualOP.rpt", "@STRIDNUM", false)
         << postedList(94, "List of Posted Medicines (In-Patient)", "PostedByIndividual_CASH.rpt", "@IDNUM", true);

    // The drug profile prints the age and sex its requester gives, so that
    // no other patient's reach it.
    ReportCatalogueRow profile;
    profile.code = 16;
    profile.file = QStringLiteral("PharmacyMedicationProfile.rpt");
    profile.values = [](const frmView& v) {
        return QVector<NamedValue>{{QStringLiteral("@IDNUM"), v.AdmNum},     {QStringLiteral("IDNUM"), v.AdmNum},
                                   {QStringLiteral("PATIENTNAME"), v.PatientName}, {QStringLiteral("DOCTOR"), v.Doctor},
                                   {QStringLiteral("ROOM"), v.Room},         {QStringLiteral("HOSPNUM"), v.HospNum},
                                   {QStringLiteral("STATION"), v.Station},   {QStringLiteral("AGE"), v.Age},
                                   {QStringLiteral("SEX"), v.Sex}} +
               HospitalPair();
    };
    rows << profile;
    return rows;
}

} // namespace reports
