#pragma once

#include <QByteArray>
#include <QString>

namespace QuibTest {

// The reference for our ciphers: the openssl command line, AES-CBC without
// padding over the text's bytes followed by 1 to 16 NULs. Returns lowercase hex,
// or a text starting "openssl" that says what failed.
QString opensslZeroPadEncrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &plain);

} // namespace QuibTest
