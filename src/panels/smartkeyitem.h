#pragma once

#include <QWidget>

class QLabel;

namespace Ui {
class SmartKeyItem;
}

// One candidate position of a smart key in the smart key panel: its text, a
// settings button and a delete button. The panel tells rows apart by id.
class SmartKeyItem : public QWidget
{
    Q_OBJECT
public:
    explicit SmartKeyItem(QWidget *parent = nullptr);
    ~SmartKeyItem() override;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    QLabel *text() const { return m_text; }

signals:
    void deleteItem();
    void settingButtonClick();

public slots:
    void on_settingBtn_clicked();
    void on_delBtn_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::SmartKeyItem *ui;
    QLabel *m_text = nullptr;
    int m_id = -1;
    const QString m_hoverStyle = QStringLiteral("#widget {background:rgb(245, 245, 245); border: 1px solid #5F92B2;}");
    const QString m_normalStyle = QStringLiteral("#widget {background:rgb(245, 245, 245);}");
};
