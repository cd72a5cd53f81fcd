#pragma once
// Every message box the program shows passes vb::MsgBox, which writes it to
// the support log here as it is shown: an error (the critical icon) or a
// warning (the exclamation mark) always, any other box as detail
// (QT_LOGGING_RULES="tolbrane.ui.info=true"). A box shown while an error is
// being handled carries the error's number and where it was raised: the
// database's or the print service's own number, where it came from them.
#include <QLoggingCategory>
#include <QString>

namespace vb {

void logShownBox(const QString& prompt, int style, const QString& title);

// While one lives, every box shown is written under its category, as a
// warning at least: each box the start-up shows is a check that stopped it
// or warned (tolbrane.startup), whatever its icon.
class BoxesLoggedUnder {
public:
    using Category = const QLoggingCategory& (*)();
    explicit BoxesLoggedUnder(Category category);
    ~BoxesLoggedUnder();
    BoxesLoggedUnder(const BoxesLoggedUnder&) = delete;
    BoxesLoggedUnder& operator=(const BoxesLoggedUnder&) = delete;

private:
    Category previous_;
};

// The error being handled now (inside a catch block): "error 1205 from
// mdlMain.AppendStockCard"; "" when none, or one without a number.
QString errorBeingHandled();

} // namespace vb
