#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QVector>

namespace Ui {
class ScenesGuideWidget;
}

// The overlay that explains how to switch between the two scenes of a key map:
// a tip, and each scene's name above its shortcut key.
class ScenesGuideWidget : public QLabel
{
    Q_OBJECT
public:
    explicit ScenesGuideWidget(QWidget *parent = nullptr);
    ~ScenesGuideWidget() override;

    // Called once, right after construction and sizing: the shortcut labels are
    // filled in place, and a guide taller than wide moves the tip below.
    void setScenes(const QString &scene1Name, const QString &scene1Shortcut, const QString &scene2Name,
                   const QString &scene2Shortcut);

    // Where the scene columns are, in the guide's coordinates.
    QRect scenesRect() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // One text of the form and how it is made to fit.
    struct Fit
    {
        QLabel *label;
        QString baseSheet;
        QString oneLine; // a shortcut's text as filled in; empty for the others
        int designed;
        int size;
        bool twoLines;
    };

    void fitTexts();
    static void applyFit(Fit &fit);

    Ui::ScenesGuideWidget *ui;
    QVector<Fit> m_fits;
    bool m_formReady = false;
};
