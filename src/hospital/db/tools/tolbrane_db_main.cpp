// tolbrane-db: creates, fills and queries the embedded hospital database.
#include "hospital/db/DbTool.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The program's settings (the password key) are read under its name.
    QCoreApplication::setApplicationName(QStringLiteral("Tolbrane"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return hospital::runDbTool(QCoreApplication::arguments().mid(1), out, err);
}
