#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QString>

// One key on the stage: the key's picture, kept centred on the key's place,
// which is stored as fractions of the stage so that the icon follows the
// stage when it is resized. Its height scales with the stage's height.
class KeyIconLabel : public QLabel
{
    Q_OBJECT
public:
    explicit KeyIconLabel(QWidget *parent = nullptr);

    void setRelativePos(QPointF pos);
    double relativeX() const { return m_relativeX; }
    double relativeY() const { return m_relativeY; }

    // Height in pixels on a stage 720 pixels high.
    void setHeightUnits(int units) { m_heightUnits = units; }
    int heightUnits() const { return m_heightUnits; }

    void setIconPixmap(const QPixmap &pixmap);
    // Loads the picture at path; a key name draws the key's badge instead.
    void setIcon(const QString &path, const QString &keyName);
    QString iconPath() const { return m_iconPath; }
    QPixmap iconPixmap() const { return m_iconPixmap; }

    // Where the icon goes on a stage of that size, by the rules of place():
    // the centre at the relative position, the height scaled from the units.
    QRect placement(const QSize &stageSize) const;

signals:
    void moveIcon(QPointF posf);
    void rightButtonDown();
    void mouseEnter();
    void mouseLeave();

public slots:
    void doStageIconReGeo(QSize currSize, QSize newSize);
    // Reports the icon's place as fractions of its parent; (-1, -1) means the
    // icon's current top-left corner, any other point is taken as the corner.
    void doMoveIcon(QPoint pos);
    void doMouseEnter();
    void doMouseLeave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_hoverStyle;
    QString m_normalStyle;
    int m_heightUnits = 48;
    QString m_iconPath;
    double m_relativeX = 0.0;
    double m_relativeY = 0.0;
    QPixmap m_iconPixmap;
};
