#pragma once
// The shell object the forms send keystrokes through: "{Tab}" moves the focus
// on, "{Home}+{End}" selects a box's text, "{PgUP}"/"{PgDn}" page a grid.
// The keys go to the widget that has the focus, as typed keys would.
#include <QString>
#include <memory>

namespace core {

class Shell {
public:
    // Key names in braces ({Tab}, {Home}, {End}, {PgUp}, {PgDn}, {Enter},
    // {Esc}, {Up}, {Down}, {Left}, {Right}, {Del}, {BS}; any letter case),
    // "+" "^" "%" for Shift, Ctrl and Alt on the next key, "~" for Enter, and
    // plain characters. An unknown key name raises vb::AppError 5.
    void SendKeys(const QString& keys);
};

} // namespace core

extern std::shared_ptr<core::Shell> gShell;
