#include "support/ScratchSupportLog.h"

#include "platform/vb/LogPrivacy.h"
#include "platform/vb/SupportLog.h"

#include <QDir>
#include <QFile>

ScratchSupportLog::ScratchSupportLog(qint64 fileLimit)
{
    vb::SupportLogSettings settings;
    settings.folder = dir_.path();
    settings.fileLimit = fileLimit;
    settings.journal = [this](int priority, const QByteArray& line) {
        journal_.append({priority, QString::fromUtf8(line)});
    };
    vb::installSupportLog(settings);
    vb::setLogIdentity([] { return vb::LogIdentity{QStringLiteral("PH001"), QStringLiteral("WS01")}; });
}

ScratchSupportLog::~ScratchSupportLog()
{
    vb::removeSupportLog();
    vb::setLogIdentity(nullptr);
    vb::forgetWhatIsKeptOutOfLog();
}

QString ScratchSupportLog::file() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("tolbrane.log"));
}

QStringList ScratchSupportLog::lines() const
{
    QFile f(file());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList ScratchSupportLog::linesWith(const QString& category, const QStringList& fragments) const
{
    QStringList found;
    for (const QString& line : lines()) {
        if (!line.contains(QLatin1Char(' ') + category + QStringLiteral(" [")))
            continue;
        if (std::all_of(fragments.begin(), fragments.end(), [&](const QString& f) { return line.contains(f); }))
            found << line;
    }
    return found;
}

QString ScratchSupportLog::files() const
{
    QString all;
    for (const QFileInfo& f : QDir(dir_.path()).entryInfoList(QDir::Files)) {
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

QString ScratchSupportLog::everything() const
{
    QString all = files();
    for (const auto& [priority, line] : journal_)
        all += line + QLatin1Char('\n');
    return all;
}
