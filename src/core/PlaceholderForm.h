#pragma once
// A work form whose subsystem is still to come: it carries the public
// properties its caller sets and reads, and a window with its caption, so the
// command that opens it is wired. Each such form lives in its subsystem's
// folder, where the real form replaces it.
#include "platform/ui/Form.h"

#include <QString>

namespace core {

class PlaceholderForm : public ui::Form {
    Q_OBJECT
public:
    PlaceholderForm(const QString& name, const QString& caption);
    QString caption() const { return caption_; }

protected:
    void buildControls(ui::FormWindow& window) override;

private:
    QString caption_;
};

} // namespace core

// Opens the declaration of a placeholder form named cls with its window
// caption; the properties follow, then "};".
#define TOLBRANE_PLACEHOLDER_FORM(cls, caption)                                                              \
    class cls : public core::PlaceholderForm {                                                               \
    public:                                                                                                  \
        cls() : core::PlaceholderForm(QStringLiteral(#cls), QStringLiteral(caption)) {}
