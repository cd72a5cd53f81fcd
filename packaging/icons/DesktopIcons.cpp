// Draws the program's icon for the desktop (hicolor): its own capsule picture,
// at each size given, as <folder>/<size>x<size>/tolbrane.png.
//
//   tolbrane-icons FOLDER SIZE...
#include "platform/ui/DrawnPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tolbrane-icons FOLDER SIZE...\n");
        return 2;
    }
    for (const QString& given : args.mid(1)) {
        bool ok = false;
        const int size = given.toInt(&ok);
        if (!ok || size < 16 || size > 1024) {
            std::fprintf(stderr, "tolbrane-icons: not a size: %s\n", qPrintable(given));
            return 2;
        }
        const QString folder = QDir(args.first()).filePath(QStringLiteral("%1x%1").arg(size));
        const QString file = QDir(folder).filePath(QStringLiteral("tolbrane.png"));
        if (!QDir().mkpath(folder) || !ui::drawnPictureImage(ui::Picture::Capsule, size).save(file, "PNG")) {
            std::fprintf(stderr, "tolbrane-icons: could not write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
