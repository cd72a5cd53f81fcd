#include "DemoWorkstation.h"

#include "cashsales/CashSaleGrid.h"
#include "cashsales/frmEntryCash.h"
#include "company/frmEmployee.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "support/ShownForm.h"

#include <QDir>

void DemoWorkstation::openDemo(const QString& site, const QString& folder)
{
    load(site, false, folder);
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    gHostID = QStringLiteral("WS01");
    gLocationID = QStringLiteral("20");
}

ModalDriver DemoWorkstation::listedBy(const QString& item)
{
    return ModalDriver::forDialog<hospital::PickerDialog>([this, item](hospital::PickerDialog& picker) {
        using namespace testsupport;
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(item);
        listed = listedText(picker.resultGrid(), item, QStringLiteral("Price"));
        pressEnter();
    });
}

void DemoWorkstation::commit(ui::EntryGridEditor& editor, int row, int col, const QString& text)
{
    using namespace testsupport;
    activate(editor.grid()->window());
    typeIntoCell(editor.grid(), editor.textBox(), row, col, text);
    activate(editor.grid()->window());
}

company::frmEmployee& DemoWorkstation::employeeForm()
{
    using namespace testsupport;
    auto& f = shownForInput<company::frmEmployee>();
    const ModalDriver accounts = ModalDriver::forName(
        QStringLiteral("clsCompanyList"), [](QDialog&) { chooseByKeys(QStringLiteral("DELA ROSA")); });
    clickOn(f.txtHospNum);
    typeKeys(QStringLiteral("1003B"));
    boxes.answer(vb::vbNo); // not a fringe benefit
    pressEnter();
    return f;
}

cashsales::frmEntryCash& DemoWorkstation::cashSale(const QString& firstProduct)
{
    using namespace testsupport;
    auto& f = shownForInput<cashsales::frmEntryCash>([](auto& f) {
        f.IDNum = QStringLiteral("24000103");
        f.RoomID = QStringLiteral("ICU-1");
    });
    const ModalDriver picker = ModalDriver::forDialog<hospital::PickerDialog>(
        [firstProduct](hospital::PickerDialog&) { chooseByKeys(firstProduct); });
    clickCell(f.flexMSEntry, 1, cashsales::col::kCode);
    clickOn(f.cmdEntry);
    return f;
}
