#pragma once
// Small helpers the entry forms lay their windows out with: positions in
// twips, controls named as the form names them, captions and bordered value
// labels, and boxes whose typed letters become capitals.
#include "platform/vb/Twips.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace entry {

inline int px(double twips)
{
    return vb::twipsToPixels(twips);
}

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A caption at (x, y) twips, w wide, on the line of a box placed at y.
inline QLabel* captionLabel(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(x), px(y + 30), px(w), px(255));
    return l;
}

// A value as the header labels show it: one blank before the text.
inline QString withBlank(const QString& text)
{
    return QStringLiteral(" ") + text;
}

// A bordered, bold label showing a value, one box high.
inline QLabel* valueBox(QLabel* l, int x, int y, int w)
{
    l->setFrameShape(QFrame::Box);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setGeometry(px(x), px(y), px(w), px(315));
    return l;
}

// A caption and its value box on one line: the value starts where the
// caption's width ends.
inline QLabel* captionedValue(QWidget* parent, const QString& caption, QLabel* value, int x, int y, int captionWidth,
                              int valueWidth)
{
    captionLabel(parent, caption, x, y, captionWidth);
    return valueBox(value, x + captionWidth, y, valueWidth);
}

// A look-up box with its caption (the box's buddy) before it and its "..."
// button right after it.
struct LookUpBox {
    QLineEdit* box = nullptr;
    QPushButton* button = nullptr;
};
inline LookUpBox lookUpBox(QWidget* parent, const QString& caption, const char* boxName, const char* buttonName,
                           int x, int y, int captionWidth, int boxWidth = 1500)
{
    LookUpBox out{named(new QLineEdit(parent), boxName), named(new QPushButton(QStringLiteral("..."), parent),
                                                                     buttonName)};
    captionLabel(parent, caption, x, y, captionWidth)->setBuddy(out.box);
    out.box->setGeometry(px(x + captionWidth), px(y), px(boxWidth), px(315));
    out.button->setAutoDefault(false);
    out.button->setGeometry(px(x + captionWidth + boxWidth + 20), px(y), px(330), px(315));
    return out;
}

// Letters typed into the box become capitals; what is typed stays typed
// (the support log keeps it out).
inline void upperCaseTyping(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        if (text == text.toUpper())
            return;
        const int at = box->cursorPosition();
        box->setText(text.toUpper());
        box->setModified(true);
        box->setCursorPosition(at);
    });
}

} // namespace entry
