/*
 * Builds each message box on the stack, hands it to ScreenPlacement before it is shown, and blocks
 * in exec() until the user answers.
 */
#include "messageboxes.h"

#include "screenplacement.h"

#include <QIcon>
#include <QMessageBox>

namespace MessageBoxes {

bool ask(const QString &text, bool withIcon)
{
    QMessageBox box;
    ScreenPlacement::placeOnFirstShow(&box);
    if (withIcon)
        box.setWindowIcon(QIcon(QStringLiteral(":/assets/images/logo-trim-s-bg-white.png")));
    // The default, AutoText, would render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Escape counts as No, so dismissing the question that way returns false.
    return box.exec() != QMessageBox::No;
}

void tell(const QString &text)
{
    QMessageBox box;
    ScreenPlacement::placeOnFirstShow(&box);
    box.setWindowIcon(QIcon(QStringLiteral(":/assets/images/logo-trim-s-bg-white.png")));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace MessageBoxes
