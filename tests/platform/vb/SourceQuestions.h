#pragma once
// The questions the program asks, read from its sources: every place that
// names a button set with a choice (Yes/No, Yes/No/Cancel, OK/Cancel,
// Retry/Cancel, Abort/Retry/Ignore), the call it is handed to, and the words
// of that call's prompt as far as the sources give them (its literal texts,
// else those of the function or the variable it is made by).
#include <QList>
#include <QString>
#include <QStringList>

namespace sourcequestions {

// The function every question whose Yes loses work is asked through.
inline constexpr const char* kSeam = "askBeforeLosing";

struct Question {
    QString file;        // as added to the tree
    int line = 0;        // of the call that asks it, else of the button set
    QString asker;       // the function the button set is handed to ("" when none)
    QString prompt;      // the prompt's words; empty when the sources do not give them
    bool promptRead = false;

    bool throughSeam() const { return asker == QLatin1String(kSeam); }
};

class SourceTree {
public:
    // Every .h and .cpp under root, named by their path below it.
    static SourceTree read(const QString& root);

    void add(const QString& file, const QString& text);
    int files() const { return int(files_.size()); }
    QList<Question> questions() const;

private:
    struct File {
        QString name;
        QString code; // comments and the insides of literals blanked, positions kept
    };
    struct Literal {
        qsizetype at = 0; // where it opens
        QString words;
    };

    Question questionAt(qsizetype file, qsizetype at) const;
    QStringList wordsOf(qsizetype file, qsizetype from, qsizetype to, int depth) const;
    QStringList wordsOfFunction(const QString& name, qsizetype preferred, int depth) const;
    QStringList wordsOfVariable(qsizetype file, const QString& name, qsizetype before, int depth) const;

    QList<File> files_;
    QList<QList<Literal>> literals_; // per file
};

// True when the prompt says its Yes (or OK) loses work: discards, deletes,
// cancels, revokes, removes, sets aside or exits with work unsaved. What it
// says No or Cancel does ("NO to Exit", "Cancel: cancel nothing") is not
// what Yes does.
bool yesLosesWork(const QString& prompt);

// Why the question breaks the rule that a Yes which loses work defaults to
// keeping it, or "" when it keeps the rule.
QString faultOf(const Question& q);

} // namespace sourcequestions
