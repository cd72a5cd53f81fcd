// Tolbrane: the hospital pharmacy workstation.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolbrane"));
    QLabel window(QStringLiteral("Tolbrane"));
    window.setWindowTitle(QStringLiteral("Tolbrane"));
    window.show();
    return app.exec();
}
