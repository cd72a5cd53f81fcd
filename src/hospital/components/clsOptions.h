#pragma once
// The options component: the communication list's refresh rate in minutes
// and the senior-citizen discount percent, stored in the pharmacy's options
// table.
#include "hospital/components/Component.h"

namespace hospital {

class clsOptions : public Component {
public:
    static constexpr int kDefaultCommunicationTimer = 5;

    // Loads the stored options. An option never stored takes its default: the
    // refresh rate kDefaultCommunicationTimer, the senior percent that of the
    // pharmacy's discount types (0 when there is none).
    void GetOptions();

    int CommunicationTimer() const { return communicationTimer_; }
    int SeniorCitizenDiscount() const { return seniorCitizenDiscount_; }

    // Stores both values at once (both or neither); a later GetOptions
    // returns them. The arguments are not changed.
    void UpdateOptions(int& communicationTimer, int& seniorCitizenDiscount);

private:
    int communicationTimer_ = kDefaultCommunicationTimer;
    int seniorCitizenDiscount_ = 0;
};

} // namespace hospital
