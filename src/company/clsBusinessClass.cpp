#include "company/clsBusinessClass.h"

#include "company/CompanyQueries.h"
#include "core/Globals.h"
#include "dialogs/frmLookup.h"
#include "platform/vb/AppError.h"

namespace company {

void clsBusinessClass::clear()
{
    Status.clear();
    Code.clear();
    Description.clear();
}

bool clsBusinessClass::LoadBusinessClass(const QString& code)
{
    if (code == Code)
        return true;
    if (code.isEmpty()) {
        clear();
        return true;
    }
    try {
        const std::optional<BusinessClassRow> row = medicineBusinessClass(code);
        if (!row) {
            clear();
            return false;
        }
        Code = row->code;
        Description = row->description;
        return true;
    } catch (const vb::AppError&) {
        return false;
    }
}

bool clsBusinessClass::SearchBusinessClass(const QString& text)
{
    if (!dialogs::LookupCode(dialogs::frmLookup::BusinessClass, text))
        return false;
    return LoadBusinessClass(gLookupValue.toString());
}

} // namespace company
