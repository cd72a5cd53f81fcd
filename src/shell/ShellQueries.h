#pragma once
// The main window's statements and those of its dialogs and watchers, behind
// named functions: the forms never talk to the connection. Values always go
// in as bound parameters; results come back typed, or as rows where a grid
// binds whatever columns the source returns.
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace shell::queries {

// ---- the patient list ----

// The E.R. list, the transcriptions and the ward returns to post: rows with
// the source's own columns, for the list grid.
db::Recordset emergencyPatients(const QString& station, const QString& search, int option, int sorted,
                                const QString& inOut);
db::Recordset transcriptions(const QString& revenueId, int option);
db::Recordset wardReturnsToPost(const QString& nodeKey);

// Marks an admission's list row "(RX)" or clears the mark.
void setRxMark(const QString& idNum, bool on);

// ---- pending-work polls ----

enum class RequestQueue { InPatient, OutPatient, Emergency };
bool hasPendingRequests(RequestQueue queue, const QString& revenueId);
// The badge's count text; nothing when the source gives no row.
std::optional<QString> pendingRequestCount(RequestQueue queue, const QString& revenueId);
bool hasPackageRequests(const QString& transDate);
double openDischargeNoticeCount();
int unpaidAssessmentsToday();
bool hasCriticalStocks();
bool hasExpiringDrugs();
// Whether the connection has met a damaged page of the hospital's files.
bool databaseDamaged();
// The admission of the first ward return to confirm; nothing when none waits.
std::optional<QString> firstReturnToConfirm();

// ---- discharge notices ----

struct DischargeNotice {
    QString patientName, roomId, idNum, dischargeNurse;
    QVariant noticeDate;
    bool cleared = false;
};
QVector<DischargeNotice> dischargeNotices();
// A request of the admission that still waits on the pharmacy, and the list
// of the request tree that shows it (a ward request's by the lists' rule of
// hospital/components/WardRequestLists.h; Emergency is the E.R. Patient list).
struct PendingRequest {
    enum class List { InPatient, OutPatient, Emergency, TakeHome };
    List list = List::InPatient;
    QString itemId, requestNumber;
};
// Whether the admission may not be cleared yet (the hospital's count of its
// pending requests), and those of them the pharmacy's lists show: the ward
// requests, and the take-home orders where the site lists them.
struct PendingCheck {
    bool pending = false;
    QVector<PendingRequest> requests;
};
PendingCheck pendingRequestsOf(const QString& idNum, bool takeHomeListed);

struct DischargeNoticePatient {
    QString lastName, firstName, middleName, hospNum, idNum, roomId, doctor, dischargeNurse, remarks;
    QVariant admDate, noticeDate, orderedDate, userId, clearDate, clearRemarks;
};
std::optional<DischargeNoticePatient> dischargeNoticePatient(const QString& idNum);
// Why a clearing was not written: the notice is gone, the admission was
// cleared since the form read it (by whom, when), or requests of it wait on
// the pharmacy again.
struct ClearingRefused {
    enum class Why { NoticeGone, ClearedMeanwhile, Pending };
    Why why = Why::NoticeGone;
    QVariant clearedBy, clearDate;
    QVector<PendingRequest> pending;
};
// Clears the admission for discharge, unless its notice is gone, it was
// cleared meanwhile or requests of it are pending (each read again inside
// the write's transaction): nothing is then written and the refusal says why.
std::optional<ClearingRefused> clearPatientForDischarge(const QString& admNo, const QString& employeeCode,
                                                        const QString& remarks, bool takeHomeListed);

// ---- the rights editor ----

struct EmployeeEntry {
    QString code, name;
};
// Employees whose code or name begins with the text, taken literally: its
// '%', '_' and '[' are no wildcards.
QVector<EmployeeEntry> searchEmployees(const QString& text);
// The nine rights in the order of the save procedure's arguments.
void saveEmployeeRights(const QString& employeeId, const std::array<bool, 9>& rights);
void saveIncomeReportRight(const QString& employeeId, bool on);
void saveCorrectedListRight(const QString& employeeId, bool on);

// ---- settings forms and small dialogs ----

struct DiscountPercentages {
    double cash = 0, employee = 0, seniorCitizen = 0, vat = 0;
};
std::optional<DiscountPercentages> discountPercentages();
void saveDiscountPercentages(const DiscountPercentages& percentages);

bool billingDocumentExists(const QString& refNum);
// Each active station as its name, 100 blanks and its id, by name.
QStringList activeStationEntries();

} // namespace shell::queries
