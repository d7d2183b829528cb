#pragma once

#include <QString>

// Loads the embedded translation ":/i18n/quib_zovo_pc_<code>" and installs it
// on the application, replacing one installed before. False (and nothing
// installed) when no translation of that code loads.
bool installTranslation(const QString &code);
