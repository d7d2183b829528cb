#pragma once

#include <QByteArray>
#include <QString>

// Every reader of JSON from outside (key-map files, the web service's replies,
// files a user may edit) asks this before QJsonDocument::fromJson. An object
// that names a key twice is refused: Qt 5.15 keeps the last value and leaks an
// earlier array or object, and which of the two was meant is unknown anyway.
// Our own writer never repeats a key.
//
// The first repeated key as its second naming writes it, and where that
// starts, as a line for the log; empty when no object repeats a key. Keys compare as Qt reads them
// ("\u0061" is "a"). One pass over the text, whatever its nesting; text that
// is not JSON is left to Qt to refuse.
QString jsonRepeatedKeyError(const QByteArray &json);
