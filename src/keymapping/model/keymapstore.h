#pragma once

#include <QByteArray>
#include <QString>

// Where each game's key maps live below the key-mapping folder:
//   <package>/default.json                       shipped or placed by hand, read only
//   <package>/<model>/cloud.json                 last download from the web service
//   <package>/<model>/cloud_updatetime.txt       its update time, decimal
//   <package>/<model>/user.json                  the user's own, written by the editor
// The key map in force is the first non-empty text of user, cloud, default.
// Package and model names come from the phone, so a name that is not one plain
// path component ("..", separators, NUL) gives no path at all.

// Longest key-map file we read or store; real ones are a few kilobytes.
inline constexpr qint64 kMaxKeyMapFileBytes = 16 * 1024 * 1024;

QString getKeyMappingBasePath();
QString getAppKeyMappingBasePath(QString package);
QString getAppKeyMappingPath(QString model, QString package);
QString getUserKeyMappingPath(QString model, QString package, bool evenIfMissing);
QString getCloudKeyMappingPath(QString model, QString package, bool onlyIfExists);
QString getCloudUpdateTimePath(QString model, QString package);

QString readKeyMappingFile(QString path);
QString readUserKeyMapping(QString model, QString package);
QString readCloudKeyMapping(QString model, QString package);
QString readDefaultKeyMapping(QString package);
QString readKeyMapping(QString model, QString package);
int readCloudUpdateTime(QString model, QString package);

// Stores a downloaded key map, then its update time; each file is replaced
// atomically, and the time is written only once the key map is stored. False
// when either could not be stored.
bool syncKeyMappingFile(QString model, QString package, int updateTime, QByteArray content);
