#pragma once
// A control's own text and background colours, set on its palette. A style
// sheet gives the same look but costs each control a style of its own, a
// parse and a polish at every showing of its form; a form of many coloured
// captions opens noticeably faster this way.
#include <QColor>

class QWidget;

namespace ui {

// The colour the control's text is drawn in.
void setTextColor(QWidget* widget, const QColor& color);

// The colour the control's whole box is filled with behind its text.
void setBackColor(QWidget* widget, const QColor& color);

} // namespace ui
