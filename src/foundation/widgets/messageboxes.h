#pragma once

#include <QString>

// The editor's questions and results: modal message boxes without a parent,
// with the logo as window icon. A question goes on unless the answer is No.
namespace EditorMessages {
bool ask(const QString &text, bool withIcon = true);
void tell(const QString &text);
} // namespace EditorMessages
