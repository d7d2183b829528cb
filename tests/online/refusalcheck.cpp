// What the program finds and tells the player about updating the program folder
// FOLDER, for the tests that run it as an ordinary user: refusalcheck FOLDER.
// Prints the hand-over's check as "refusal N", "where PATH" and "text TEXT",
// then what a start settles there, as the program's start does, as "settled N"
// and "told TEXT".
#include "online/update/selfupdate.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString folder = QFile::decodeName(argv[1]);
    QString where;
    const SelfUpdate::Refusal refusal = SelfUpdate::replaceRefusal(folder, &where);
    const QString text = refusal == SelfUpdate::Refusal::None ? QString() : SelfUpdate::refusalText(refusal, where);
    // A start settles nothing where no update could run.
    const SelfUpdate::Settling settling =
        SelfUpdate::settlesAt(refusal) ? SelfUpdate::settleInterruptedSwap(folder) : SelfUpdate::Settling();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 2;
    out.write("refusal " + QByteArray::number(int(refusal)) + "\nwhere " + QFile::encodeName(where) + "\ntext " +
              text.toUtf8() + "\nsettled " + QByteArray::number(int(settling.settled)) + "\ntold " +
              SelfUpdate::settledText(settling, QStringLiteral("0.4.2.3")).toUtf8() + "\n");
    return 0;
}
