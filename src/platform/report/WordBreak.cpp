#include "platform/report/WordBreak.h"

#include <QTextLayout>
#include <QVector>

#include <algorithm>

namespace report {

namespace {

bool printableAscii(const QString& word)
{
    return std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
}

// The lengths of the word's lines, broken where its advances pass the width:
// each character's own advance for printable ASCII (every character a whole
// one), else the word shaped once.
QVector<qsizetype> guessedLines(const QString& word, QTextLayout& layout, double width,
                                const std::array<double, 128>& ascii, bool plain)
{
    QVector<qsizetype> lengths;
    if (plain) {
        double x = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i < word.size(); ++i) {
            const double advance = ascii[word[i].unicode()];
            if (i > start && x + advance > width) {
                lengths.append(i - start);
                start = i;
                x = 0;
            }
            x += advance;
        }
        lengths.append(word.size() - start);
        return lengths;
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lengths.append(line.textLength());
    }
    layout.endLayout();
    return lengths;
}

} // namespace

QStringList breakWord(const QString& word, const QFont& font, QPaintDevice* device, double width,
                      const std::array<double, 128>& ascii, const std::function<bool(const QString&)>& fits)
{
    const bool plain = printableAscii(word);
    // Knows where a character begins (every position of a plain word).
    QTextLayout layout(word, font, device);
    const QVector<qsizetype> guesses = guessedLines(word, layout, width, ascii, plain);
    const auto next = [&](qsizetype at) { return plain ? at + 1 : qsizetype(layout.nextCursorPosition(int(at))); };
    const auto previous = [&](qsizetype at) {
        return plain ? at - 1 : qsizetype(layout.previousCursorPosition(int(at)));
    };

    QStringList pieces;
    const qsizetype size = word.size();
    qsizetype start = 0;
    qsizetype guessed = 0; // where the guessed line under way began
    auto guess = guesses.cbegin();
    while (start < size) {
        while (guess != guesses.cend() && guessed + *guess <= start) guessed += *guess++;
        // As long as the guessed line that holds the start, at a character's end.
        qsizetype end = size;
        if (guess != guesses.cend()) {
            end = std::min(size, start + std::max<qsizetype>(1, *guess));
            if (!plain && !layout.isValidCursorPosition(int(end))) end = next(end);
        }
        const auto fitsTo = [&](qsizetype e) { return fits(word.mid(start, e - start)); };
        if (fitsTo(end)) {
            for (qsizetype longer = next(end); end < size && fitsTo(longer); longer = next(end)) end = longer;
        } else {
            for (qsizetype shorter = previous(end); shorter > start && !fitsTo(end); shorter = previous(end))
                end = shorter;
        }
        pieces.append(word.mid(start, end - start));
        start = end;
    }
    return pieces;
}

} // namespace report
