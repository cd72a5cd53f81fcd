#pragma once
// The workstation's settings file (/etc/xdg/Tolbrane/Tolbrane.conf) of a
// test's own: XDG_CONFIG_DIRS names a scratch folder while an instance lives.
//
//   ScratchSystemSettings system;
//   system.write("[Database]\nConnectionString=\"...;PWD=s3cret\"\n");
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QTemporaryDir>

class ScratchSystemSettings {
public:
    ScratchSystemSettings();
    ~ScratchSystemSettings(); // XDG_CONFIG_DIRS as it was
    ScratchSystemSettings(const ScratchSystemSettings&) = delete;
    ScratchSystemSettings& operator=(const ScratchSystemSettings&) = delete;

    QString file() const;
    // The file holding text, with its mode (every user may read it: 0644).
    void write(const QByteArray& text, QFileDevice::Permissions mode = kEveryoneReads);
    void remove();

    static constexpr QFileDevice::Permissions kEveryoneReads =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

private:
    QTemporaryDir dir_;
    QByteArray savedDirs_;
};
