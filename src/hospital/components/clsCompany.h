#pragma once
// The company-account component (gCompany) and its picker (gCompanyList).
// An account's kind is "Y" for an ordinary account (also when the account
// carries none) or "FB" for an employee's fringe-benefit account.
#include "hospital/components/Component.h"

#include <QString>
#include <optional>

namespace hospital {

class clsCompany : public Component {
public:
    // True when the account exists (and is of the kind, when one is given);
    // CompanyCode, CompanyName and DateEmployed then describe it. False keeps
    // the previous account.
    bool search(const QString& account, const std::optional<QString>& kind = std::nullopt);
    const QString& CompanyCode() const { return code_; }
    const QString& CompanyName() const { return name_; }
    const QString& DateEmployed() const { return dateEmployed_; } // "MM/dd/yyyy", "" when not known

private:
    QString code_;
    QString name_;
    QString dateEmployed_;
};

class clsCompanyList : public Component {
public:
    // The account picker seeded with text, listing accounts of the kind when
    // one is given; the chosen account number, "" when the user cancels.
    QString ShowList(const QString& text, const std::optional<QString>& kind = std::nullopt);
};

} // namespace hospital
