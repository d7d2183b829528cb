#pragma once

#include <QString>

// The program's plain questions and notes: modal message boxes without a
// parent, with the logo as window icon, opening with the window the player
// works in. A question goes on unless the answer is No.
namespace MessageBoxes {
bool ask(const QString &text, bool withIcon = true);
void tell(const QString &text);
} // namespace MessageBoxes
