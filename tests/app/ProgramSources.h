#pragma once
// The program's own source files, read as the sweeps read them: the string
// literals each holds (adjacent literals joined, as the compiler joins them)
// and the places where its code names something. The sweeps take their lists
// from here, so a statement or a save is held by them once it is written.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace sweeps {

struct SourceFile {
    QString path; // relative to src/, "returns/ReturnQueries.cpp"
    QString text;
};

// Every .cpp and .h under src/ that holds the program's work: the SQL layer
// of the platform (its texts are the translator's messages) and the builders
// of the embedded demo (they write the demo hospital before anyone works in
// it) are left out.
QList<SourceFile> programSources();
// Whether a file under src/ is left out, and why; empty when it is read.
QString whyLeftOut(const QString& path);

struct Literal {
    QString file;
    int line = 0; // of its first piece
    QString text; // escapes kept as written
};

// The string literals of a source, adjacent pieces joined; comments and
// character literals skipped, raw strings read whole.
QList<Literal> literalsOf(const SourceFile& source);

// The source with its comments and literals blanked (line breaks kept), so
// that a search finds only code.
QString codeOnly(const QString& text);

struct Site {
    QString file;
    int line = 0;
    QString function; // the function whose body holds it
    bool outsideBodies = false; // on a line not indented: a definition or declaration, not a call
};

// Where the code (not a comment or a literal) matches the pattern, and in
// which function: the last definition opened at the start of a line before it.
QList<Site> sitesOf(const SourceFile& source, const QString& pattern);

// The functions of the program whose bodies hold the pattern, each as
// "file:function" (a definition or declaration is not a call).
QSet<QString> functionsHolding(const QString& pattern);

} // namespace sweeps
