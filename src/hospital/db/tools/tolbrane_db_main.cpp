// tolbrane-db: creates and inspects the embedded hospital database.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "usage: tolbrane-db create|demo|generate|sql DIR ...\n";
    return 2;
}
