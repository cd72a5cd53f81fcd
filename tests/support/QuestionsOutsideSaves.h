#pragma once
// No save asks anything while its transaction is held: a box or a modal
// window waits on its user, and meanwhile the save's transaction holds the
// embedded database's one writer (the server's locks), keeping every other
// workstation's save waiting on that user. Once called, every box and modal
// window shown while the program's connection is inside a transaction fails
// the test that is running (every test program calls it at its start).
namespace testsupport {

void failQuestionsInsideSaves();

} // namespace testsupport
