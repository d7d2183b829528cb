#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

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

private:
    Ui::ScenesGuideWidget *ui;
};
