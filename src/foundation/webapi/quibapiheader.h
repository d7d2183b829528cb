#pragma once

#include <QJsonDocument>
#include <QObject>
#include <QString>

// The description of this machine and package that goes with every call to the
// vendor's web service, as base64 JSON in the X-QUIB-HEAD header.
class QUIBApiHeader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString pkgVersion MEMBER m_pkgVersion)
    Q_PROPERTY(QString pkgBuild MEMBER m_pkgBuild)
    Q_PROPERTY(QString pkgChannel MEMBER m_pkgChannel)
    Q_PROPERTY(QString uuid MEMBER m_uuid)
    Q_PROPERTY(QString cpu MEMBER m_cpu)
    Q_PROPERTY(QString resolution MEMBER m_resolution)
    Q_PROPERTY(QString mac MEMBER m_mac)
    Q_PROPERTY(int memory MEMBER m_memory)
    Q_PROPERTY(QString os MEMBER m_os)
    Q_PROPERTY(QString osbit MEMBER m_osbit)
    Q_PROPERTY(QString osVer MEMBER m_osVer)
    Q_PROPERTY(QString machineName MEMBER m_machineName)
    Q_PROPERTY(QString ip MEMBER m_ip)
    Q_PROPERTY(QString openGLVer MEMBER m_openGLVer)
    Q_PROPERTY(QString jarServerVer MEMBER m_jarServerVer)
public:
    explicit QUIBApiHeader(QObject *parent = nullptr);

    QString lan() const { return m_lan; }
    void setLan(const QString &lan) { m_lan = lan; }

    QJsonDocument toJson() const;
    QString toBase64Json() const;

private:
    QString m_pkgVersion;
    QString m_pkgBuild;
    QString m_pkgChannel;
    QString m_uuid;
    QString m_cpu;
    QString m_resolution;
    QString m_mac;
    int m_memory = -1;
    QString m_os;
    QString m_osbit;
    QString m_osVer;
    QString m_machineName;
    QString m_ip;
    QString m_openGLVer;
    QString m_jarServerVer;
    QString m_lan;
};

// A new header (the caller owns it), filled from the host information once that
// is ready; before, every text is empty and memory -1.
QUIBApiHeader *createApiHeader();
