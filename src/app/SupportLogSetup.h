#pragma once
// The program's support log (vb/SupportLog.h), started before anything can
// fail: each line names the user signed in and the workstation, and never
// holds the database's password or the password table's key.
namespace app {

void startSupportLog();

} // namespace app
