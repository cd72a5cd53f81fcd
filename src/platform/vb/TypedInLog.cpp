#include "platform/vb/TypedInLog.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace vb {

namespace {

struct Typed {
    QString text;
    QString box;
};

QList<Typed>& quoted()
{
    static QList<Typed> texts;
    return texts;
}

// A box by the name its window gives it: a date or a list box, not the line
// edit inside it.
QString boxName(const QWidget* box)
{
    if (!box)
        return QStringLiteral("a box");
    const QWidget* named = box;
    if (QWidget* outer = box->parentWidget();
        outer && (qobject_cast<QAbstractSpinBox*>(outer) || qobject_cast<QComboBox*>(outer)))
        named = outer;
    return named->objectName().isEmpty() ? QString::fromLatin1(named->metaObject()->className()) : named->objectName();
}

// A box's text of one or two characters (a quantity of 2, a flag of "Y")
// holds nothing private, and masked it would mask every such figure of every
// line written while it stands.
constexpr qsizetype kShortestMasked = 3;

// What the user typed into each box of every window shown, as it holds it
// now: a box counts while the keys changed it since the program last set
// its text (Qt's modified mark, which the program's own changes of what is
// typed keep: a date typed part by part, letters typed made capitals). A
// text the program set and nobody changed is no one's typing.
QList<Typed> typedInBoxes()
{
    QList<Typed> found;
    const auto add = [&](const QString& text, const QWidget* box) {
        if (const QString whole = text.trimmed(); whole.size() >= kShortestMasked)
            found.append({whole, boxName(box)});
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            if (!box->isReadOnly() && box->isModified())
                add(box->text(), box);
        for (QTextEdit* box : window->findChildren<QTextEdit*>())
            if (!box->isReadOnly() && box->document()->isModified())
                add(box->toPlainText(), box);
        for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
            if (!box->isReadOnly() && box->document()->isModified())
                add(box->toPlainText(), box);
    }
    return found;
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// Where text stands whole in line (not as a piece of a longer word or
// number), in any letter case: each place's start.
QList<qsizetype> wholePlaces(const QString& line, const QString& text)
{
    QList<qsizetype> places;
    for (qsizetype at = 0; (at = line.indexOf(text, at, Qt::CaseInsensitive)) >= 0; ++at) {
        const qsizetype end = at + text.size();
        const bool startsWhole = at == 0 || !isWordPart(text.front()) || !isWordPart(line.at(at - 1));
        const bool endsWhole = end == line.size() || !isWordPart(text.back()) || !isWordPart(line.at(end));
        if (startsWhole && endsWhole)
            places << at;
    }
    return places;
}

struct Masked {
    qsizetype start;
    qsizetype end;
    QString box;
};

} // namespace

QuotedInput::QuotedInput(const QString& text, const QWidget* box)
    : QuotedInput(QStringList{text}, box)
{
}

QuotedInput::QuotedInput(const QStringList& texts, const QWidget* box)
    : count_(texts.size())
{
    for (const QString& text : texts)
        quoted().append({text.trimmed(), boxName(box)});
}

QuotedInput::~QuotedInput()
{
    quoted().resize(quoted().size() - count_);
}

QString withoutTypedText(const QString& line)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return line;
    QList<Typed> typed = quoted() + typedInBoxes();
    // The longest first: a text inside another goes with it.
    std::stable_sort(typed.begin(), typed.end(), [](const Typed& a, const Typed& b) { return a.text.size() > b.text.size(); });
    QList<Masked> masks;
    for (const Typed& t : std::as_const(typed)) {
        if (t.text.isEmpty())
            continue;
        for (const qsizetype at : wholePlaces(line, t.text)) {
            const qsizetype end = at + t.text.size();
            const bool apart = std::none_of(masks.cbegin(), masks.cend(),
                                            [&](const Masked& m) { return at < m.end && m.start < end; });
            if (apart)
                masks.append({at, end, t.box});
        }
    }
    if (masks.isEmpty())
        return line;
    std::sort(masks.begin(), masks.end(), [](const Masked& a, const Masked& b) { return a.start < b.start; });
    QString out;
    qsizetype from = 0;
    for (const Masked& m : std::as_const(masks)) {
        out += QStringView(line).mid(from, m.start - from);
        out += QStringLiteral("[typed in %1]").arg(m.box);
        from = m.end;
    }
    out += QStringView(line).mid(from);
    return out;
}

} // namespace vb
