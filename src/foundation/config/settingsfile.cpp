/*
 * Picks the requested path or a scratch one, then opens it as an ini file the caller must delete.
 */
#include "settingsfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>

QSettings *openSettingsFile(const QString &path)
{
    // std::filesystem, not QFileInfo: Qt counts a device as a file.
    std::error_code error;
    // With the error code a failed lookup does not throw: it counts as not existing, so the
    // requested path is kept.
    const auto status = std::filesystem::status(QFile::encodeName(path).constData(), error);
    QString opened = path;
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        qWarning().noquote() << "config file is not a regular file, defaults are used:" << path;
        static QTemporaryDir scratch(QDir::tempPath() + "/quib-config-XXXXXX");
        opened = scratch.path() + '/' + QFileInfo(path).fileName();
    }
    auto *settings = new QSettings(opened, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}
