#pragma once
// The pharmacy's shift start times and the server's time of day, read
// together by GetShiftTime.
#include <memory>

namespace session {

class clsShift {
public:
    int FourthMin = 0, FourthHour = 0;
    int ServerMin = 0, ServerHour = 0;
    // Loads the other members from Inventory.dbo.Pharma_GetShift; without a
    // row the defaults 7:00, 15:00 and 23:00 and the workstation's clock are
    // taken and the result is false. Errors are raised again with the source
    // "clsShift.GetShiftTime".
    bool GetShiftTime();
    int ThirdMin = 0, ThirdHour = 0;
    int SecondMin = 0, SecondHour = 0;
    int FirstMin = 0, FirstHour = 0;
};

// The one shared instance, created on first use.
clsShift& gShift();
// Lets go of it (the main window's unload).
void releaseShift();

} // namespace session
