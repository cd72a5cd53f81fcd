#pragma once
// A business class of medicines, looked up for the employee report: by code,
// or through the business-class look-up by code or the beginning of its name.
#include <QString>

namespace company {

class clsBusinessClass {
public:
    QString Status;
    QString Code;
    QString Description;

    // True when the code is a medicine class (or the one already held, or
    // empty, which clears the record); false when it is not, or the read failed.
    bool LoadBusinessClass(const QString& code);
    // The look-up by text: one match is taken at once, otherwise the user
    // picks one; false when nothing was chosen or the choice does not load.
    bool SearchBusinessClass(const QString& text);

private:
    void clear();
};

} // namespace company
