#pragma once
// "Assessment Entry": the pharmacist prices a cash purchase for the cashier.
// The customer is a walk-in buyer or a registered in-patient or out-patient
// found by number; each item typed into the grid becomes a priced line for
// that customer and the site's price rules.
//
// The form computes with its lines (AssessmentLines; the grid only shows
// them), lays itself out for its site and settings from the layout tables
// (AssessmentLayout), prices through ItemPricing and asks the database only
// through AssessmentQueries and the shared look-ups. Its members are defined
// in frmCashEntry.cpp (window, load, layout, customer, closing),
// frmCashEntry_Lines.cpp (item entry and the cell editor) and
// frmCashEntry_Customer.cpp (the patient look-up).
#include "assessment/AssessmentLayout.h"
#include "assessment/DiscountChoice.h"
#include "assessment/AssessmentLine.h"
#include "assessment/AssessmentSaving.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace hospital {
struct DrugItem;
} // namespace hospital

namespace ui {
class EntryGridEditor;
} // namespace ui

namespace assessment {

class frmCashEntry : public ui::Form {
    Q_OBJECT
public:
    frmCashEntry();
    ~frmCashEntry() override;

    // Set by the main window before showing (always false).
    bool isTransNote = false;

    // The assessment number in hand ("PH" and eight digits when slips are pre-numbered).
    QString AssessRefNum;

    // Controls (valid while loaded).
    QPointer<QGroupBox> Frame4;
    QPointer<QLabel> lblCaption;
    QPointer<QCheckBox> chkInPatient;
    QPointer<QCheckBox> chkOutPatient;
    QPointer<QCheckBox> chkEmployee;
    QPointer<QCheckBox> chkDialysis;
    QPointer<QWidget> fraMasterInfo;
    QPointer<QLineEdit> txtIdNumber;
    QPointer<QPushButton> cmdIdnum;
    QPointer<QLineEdit> txtHospNum;
    QPointer<QLabel> lblRoomClass;
    QPointer<QLabel> lblMarkUp;
    QPointer<QLabel> lblHospitalPlan;
    QPointer<QLineEdit> txtPatName;
    QPointer<QLineEdit> txtRefNum;
    QPointer<QCheckBox> chkPelmora;
    QPointer<QLineEdit> txtDoctorID;
    QPointer<QPushButton> cmdDocCode;
    QPointer<QLineEdit> txtDoctor;
    QPointer<QLineEdit> txtSCNumber;
    QPointer<QLabel> lblGSISNumber;
    QPointer<QLineEdit> txtGSISNumber;
    QPointer<QGroupBox> Frame5;
    QPointer<QLineEdit> txtKemzoCard;
    QPointer<QPushButton> cmdSearchCard;
    QPointer<QLineEdit> txtCardHolder;
    QPointer<QLabel> lblCardType;
    QPointer<QLabel> lblCardTypeID;
    QPointer<QPushButton> cmdCard;
    QPointer<QGroupBox> Frame1;
    QPointer<ui::FlexGrid> flexMSEntry;
    QPointer<QLineEdit> txtEntry;
    QPointer<QPushButton> cmdEntry;
    QPointer<ui::UpDown> UpDown;
    QPointer<QLabel> lblLegend;
    QPointer<QLabel> Label3;
    QPointer<QLabel> Label4;
    QPointer<QLabel> Label5;
    QPointer<QLabel> lblTotal;
    QPointer<QLabel> lblDiscount;
    QPointer<QGroupBox> TypeA;
    QPointer<QComboBox> cboClass;
    QPointer<QComboBox> cmbA;
    QPointer<QPushButton> cmdApplyA;
    QPointer<QCheckBox> chkTypeA;
    QPointer<QGroupBox> TypeB;
    QPointer<QRadioButton> optNone;
    QPointer<QRadioButton> optCash;
    QPointer<QRadioButton> optSeniorCitizen;
    QPointer<QRadioButton> optManu;
    QPointer<QRadioButton> optOthers;
    QPointer<QRadioButton> optEmployee;
    QPointer<QRadioButton> optManual;
    QPointer<QWidget> fraOthers;
    QPointer<QComboBox> cboOthers;
    QPointer<QComboBox> cboPercent;
    QPointer<QLineEdit> txtDscRate;
    QPointer<QPushButton> cmdComputeDisc;
    QPointer<QGroupBox> fraClass;
    QPointer<QComboBox> cboClassEmployee;
    QPointer<QGroupBox> Frame2;
    QPointer<QLineEdit> txtCheckerID;
    QPointer<QPushButton> cmdSearch;
    QPointer<QLineEdit> txtCheckerName;
    QPointer<QPushButton> cmdClearRow;
    QPointer<QPushButton> cmdClearAll;
    QPointer<QPushButton> cmdPrintPreview;
    QPointer<QPushButton> cmdPrintSave;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;
    ui::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
    ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};

    ui::EntryGridEditor* editor() const { return editor_; }
    const AssessmentLines& lines() const { return lines_; }
    const AssessmentLine& line(int row) const { return lines_.at(row); }

    // The line checks.
    bool BlankRow(int row) const { return lines_.BlankRow(row); }
    int BlankRows() const { return lines_.BlankRows(); }
    bool CanSaveRow(int row) const { return lines_.CanSaveRow(row); }
    bool canSave() const { return lines_.canSave(); }
    QString NoSaveRows() const { return lines_.NoSaveRows(); }
    QString TotalCharges() const { return lines_.TotalCharges(); }
    QString TotalDiscount() const;

    // The form's routines.
    void SetupEntryGrid();
    void ClearAll(bool blankTotal);
    void ResetCustomer();
    void DeleteRow(int row);

    // Handlers.
    void cmdEntry_Click();
    void txtEntry_DblClick();
    void flexMSEntry_DblClick();
    void cmdClearRow_Click();
    void cmdClearAll_Click();
    void cmdClose_Click();
    void cmdDocCode_Click();
    void cmdSearch_Click();
    void cmdIdnum_Click();
    void cmdSave_Click();
    void cmdPrintSave_Click();
    // The commands' checks and save (and print), as one save each.
    void saveEntries();
    void printAndSaveEntries();
    void cmdPrintPreview_Click();
    void mnuEditSequenceNumbers_Click();
    // The card box (frmCashEntry_Cards.cpp).
    void cmdSearchCard_Click();
    void cmdCard_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void buildCustomerFrame(QWidget& window);
    void buildLinesFrame(QWidget& window);
    void buildDiscountFrames(QWidget& window);
    void buildButtons(QWidget& window);
    void connectHandlers();
    void connectCustomerBoxes();
    void applyLayout(LayoutStage stage);
    void fillDiscountLists();

    // The kind boxes and their common end.
    void chkInPatient_Click();
    void chkOutPatient_Click();
    void chkPelmora_Click();
    void chkDialysis_Click();
    void discardLinesForNewKind();
    // The grid takes the focus with its editor on the first line's code.
    void startAtFirstCode();
    // The discount as a new customer starts it: the lists' first entries,
    // site ZANTO's cash discount, the site's default option.
    void startDiscountChoice();
    void selectOption(DiscountOption option);
    bool noneOnOptionPanel() const;
    void refreshTotals();

    // Lines: show, colour and item entry's steps.
    void showLine(int row);
    void showAllLines();
    void lockEditorForColumn();
    bool cardCheckRefuses();
    // The item becomes the row's line under the code as entered: a new line
    // of its own, whatever item the row held before; a line that already
    // has a quantity is priced for it as a quantity commit prices it.
    bool enterItem(int row, const hospital::DrugItem& item, const QString& codeText);
    // An item's prices as a line of this customer takes them.
    void priceItem(AssessmentLine& line, const hospital::DrugItem& item);
    void computeLineAmounts(AssessmentLine& line, double quantity);
    // The row's quantity priced: its amounts, a fixed price's manufacturer's
    // discount, the totals, and the discount shown as chosen.
    void priceQuantity(int row);
    // The standard engine prices the lines again at every quantity commit
    // and at the save: the option panel is shown or Discount is ticked.
    bool standardEngineReprices() const;
    // After a line is priced (a quantity commit, a price override): the
    // lines get the discount the form shows as chosen.
    void recomputeDiscounts();

    // The discount choice and its engines (frmCashEntry_Discounts.cpp).
    QRadioButton* optionButton(DiscountOption option) const;
    DiscountSettings discountSettings() const;
    DiscountChoice discountChoice() const;
    void ComputeAllDiscounts();
    void RemoveDiscounts();
    void runKvtEngine();
    void DiscountGSISItems(bool member);
    void refreshCardPercents();
    void ComputeDialysisPatient();
    void optionChosen(DiscountOption option);
    void chkTypeA_Click();
    void cboClass_Click();
    void cboOthers_Click();
    void cmdApplyA_Click();
    // Whether the class panel's percent, while its discount is on, is one
    // its rule takes; a percent it refuses is said, the box given the focus.
    bool classPercentTaken();
    void cmdComputeDisc_Click();
    void connectDiscountControls();
    bool blnGSISNumberRequired = false;

    // Saving, the number shown and the slip (frmCashEntry_Save.cpp).
    bool CheckDiscountType();
    bool customerChecksPass();
    bool cardNumberMissing() const;
    bool gsisNumberMissing();
    bool prescriberRefuses(const QString& switchTable);
    bool zeroValueLineShown();
    bool lineChecksPass();
    std::optional<QString> userOfSave();
    SaveRequest saveRequest(const QString& userId, Numbering numbering);
    bool storeAssessment(const SaveRequest& request, SavedAssessment& saved);
    // The class picked was withdrawn meanwhile: it leaves its list.
    void classWithdrawn(const QString& entry, bool pharmacyList);
    // The figures the lines and totals show, to tell whether pricing again
    // changed any.
    QStringList figuresShown() const;
    // The one save of Save, Print and Print Preview: a regular save takes
    // its number from the counter, a pre-numbered one stores the lines under
    // the pre-printed slip in the slip box. Every check holds for both.
    bool SaveAssessment(bool print, Numbering numbering = Numbering::Regular);
    QString nameWithPlan() const;
    QString seniorMarker() const;
    QString selectedOptionCaption() const;
    void printSlip(const QString& templateName, bool inPatient);
    void PrintAssessmentSlip();
    void PrintInPatientAssessmentSlip();
    bool blnCardValid = true;
    // The card rules of Save and Print.
    void ValidateCardNumber();
    void validateCardForManufacturer();
    bool registrationInsteadOfSave();
    void openCardRegistration(const QString& number, const QString& typeId);
    void showCard(const QString& number, const QString& holder, const QString& typeId, const QString& typeName);
    bool PreviewMode = false;
    QString SlipDiscountName;
    void moveEditorOn();

    // The customer look-up.
    void showFoundPatient();
    void showPlanOfPatient();
    int lookUpOption() const;

    QPointer<ui::EntryGridEditor> editor_;
    AssessmentLines lines_;
    // Rows whose Code cell a removal repainted: a fixed price shows plain there.
    std::array<bool, kGridRows> repaintedPlain_{};
    LayoutSettings layout_;
    bool isLoading = false;
    // The in-patient price box is choosing None for its new customer: the
    // option's own rule for the box stands back.
    bool boxChoosesOption_ = false;
};

} // namespace assessment
