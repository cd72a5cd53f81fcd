#pragma once
// The posted-medicine list window that the in-patient, out-patient and cash
// lists share: a search box with its look-up, the patient's labels, the
// patient's senior-citizen and own-medicines flags with the senior-citizen
// card, the grid of posted lines with their totals, the printed list, the
// drug profile and the reprint of the slip behind a line. Each list states
// what sets it apart in its PostedListDesign and in the few steps it
// overrides.
//
// Loading a list never writes to the database: the stored flags are shown
// and their discount applied, and only the user's own clicks store a flag.
// Every write and report request is keyed on the patient the last look-up
// found, not on what the search box holds since.
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "posted/PostedLine.h"
#include "posted/PostedTotals.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QMap>
#include <optional>

class QVBoxLayout;

namespace posted {

// A column's width in twips: `times` grid widths of an eleventh, plus `plus`
// (0, 0 hides the column).
struct ColumnWidth {
    int times = 0;
    int plus = 0;
};

struct PostedListDesign {
    QString name;                 // the form's name
    QString caption;
    QString searchCaption;        // the search box's label
    QMap<int, QString> patientCaptions; // lblPatInfo index -> caption beside it
    QString emptyHeader;          // the empty layout's headings
    int emptyColumns = 14;
    QVector<ColumnWidth> widths;  // by column; columns beyond are hidden
    TotalsRule totals = TotalsRule::Separate;
    bool adjustedTotal = true;    // "Total Adjusted:" shown
    bool flagBoxesShown = true;   // the senior (and own-medicines) boxes
    bool patientsMedBox = true;
    bool seniorListButton = true; // "Print List Senior Citizen Discount"
    bool drugProfileButton = true;
    bool rowTooltip = true;       // column 13 of the row under the mouse
    bool escapeAnywhere = true;   // else Esc closes only from the window itself
    bool patientTypeChoice = false;
    // The senior box writes the admission's flag whatever the patient type
    // (the cash list: an out-patient's number then matches no admission).
    bool seniorFlagOnAdmissions = false;
    bool seniorBoxReadyAtOpening = false; // enabled and captioned with the percentage at every opening
    int discountColumn = -1;      // a column showing each line's own discount to the cent (none: -1)
    qint16 listReport = 9;
    QString reprintTip;
};

class PostedList : public ui::Form {
    Q_OBJECT
public:
    // The admission or out-patient number to open with; empty opens a free
    // search. Every caller sets it before showing the list.
    QString IDNum;

    // The patient shown (nothing before a look-up found one) and the lines.
    const std::optional<ListedPatient>& patient() const { return patient_; }
    const QVector<PostedLine>& lines() const { return lines_; }
    // The text a line's column shows.
    QString shownText(int line, int col) const;

    // The amounts the totals labels show, to the cent.
    struct ShownTotals {
        vb::Money posted;
        vb::Money returned;
        vb::Money adjusted;
        vb::Money discount;
        vb::Money total;
    };
    const ShownTotals& shownTotals() const { return shown_; }

    // The window's routines and commands.
    void ClearGridList();
    void ClearAll();
    virtual void ComputeTotals();
    virtual void SCDiscounter(bool apply);
    void cmdFind_Click();
    void cdmPrintPosted_Click();
    void cmdPrintSeniorList_Click();
    virtual void cmdDrugProfile_Click() {}
    void cmdPrint_Click();
    void cmdUpdateSC_Click();
    void cmdClose_Click();
    void chkSenior_Click();
    void chkPatientsMed_Click();

    QPointer<QGroupBox> fraPatientType;
    ui::ControlArray<QRadioButton> optType{QStringLiteral("optType")};
    QPointer<QLineEdit> txtFind;
    QPointer<QToolButton> cmdFind;
    ui::ControlArray<QLabel> lblPatInfo{QStringLiteral("lblPatInfo")};
    QPointer<QCheckBox> chkSenior;
    QPointer<QCheckBox> chkPatientsMed;
    QPointer<QGroupBox> fraSC;
    QPointer<QLineEdit> txtSCID;
    QPointer<QLineEdit> txtBookletNumber;
    QPointer<QPushButton> cmdUpdateSC;
    QPointer<ui::FlexGrid> flexMSHList;
    QPointer<QLabel> lblTotalPosted;
    QPointer<QLabel> lblTotalReturn;
    QPointer<QLabel> lblAdjusted;
    QPointer<QLabel> lblDiscount;
    QPointer<QLabel> lblTotal;
    QPointer<QPushButton> cdmPrintPosted;
    QPointer<QPushButton> cmdPrintSeniorList;
    QPointer<QPushButton> cmdDrugProfile;
    QPointer<QPushButton> cmdPrint;
    QPointer<QPushButton> cmdClose;

protected:
    explicit PostedList(PostedListDesign design);

    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void Form_Unload(bool& cancel) override;

    // The patient the search box names, found through the pickers and the
    // patient components; "Patient number not found!" is this step's.
    virtual std::optional<ListedPatient> findPatient() = 0;
    virtual PostedLines loadLines(const ListedPatient& patient);
    // Whether a failed look-up asks to retry (else it shows the error).
    virtual bool retriesOnError() const { return true; }
    // Reprints the slip of an issued line.
    virtual void reprintIssued(const PostedLine& line);

    // The two look-ups the lists use.
    std::optional<ListedPatient> findAdmission();
    std::optional<ListedPatient> findVisit();

    const PostedListDesign& design() const { return design_; }
    ShownTotals& totalsShown() { return shown_; }
    void showTotalsLabels();
    // The grid shows the lines' amounts and discounts as they are now.
    void showAmounts();

private:
    void buildPatientFrame(QWidget& window, QVBoxLayout& layout);
    void buildTotals(QWidget& window, QVBoxLayout& layout);
    void buildButtons(QWidget& window, QVBoxLayout& layout);
    void connectControls();
    void setSeniorCaption(bool withPercent);
    void lookupWithRetry();
    void lookup();
    // The list shows nobody, as a fresh opening does.
    void forgetPatient();
    void showPatient(const ListedPatient& p);
    void showLines(const QStringList& headers, const QVector<int>& widths);
    QString cellText(const PostedLine& line, const db::TextRows* cells, int at, int col) const;
    QVector<int> fittedWidths(const PostedLines& lines) const;
    int designedWidth(int col) const; // twips
    void showSeniorState(bool on);
    void setGridWidths(int columns);
    int currentLineIndex() const;
    void runCommand(const std::function<void()>& command);

    PostedListDesign design_;
    std::optional<ListedPatient> patient_;
    QVector<PostedLine> lines_;
    std::shared_ptr<const db::TextRows> cells_; // the texts of the lines' cells
    ShownTotals shown_;
};

} // namespace posted
