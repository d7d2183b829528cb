#pragma once

#include <QWidget>

// Base of the key property panels. A panel is made for one thing of the key
// map, loaded once by its own setData, and ends with settingSaved (its values
// are in the key map) or settingClose (left without writing). The host deletes
// it afterwards, never inside one of these signals.
class PropertySetting : public QWidget
{
    Q_OBJECT
public:
    explicit PropertySetting(QWidget *parent = nullptr);

signals:
    void settingSaved();
    void settingClose();
};
